// Control API: the fleet, device actions and scripting.
#include <string>
#include <utility>

#include "sim/decoder/decoder_state.h"
#include "sim/devices/device_upkeep.h"
#include "sim/events/device_messages.h"
#include "sim/events/event_schedule.h"
#include "sim/events/event_server.h"
#include "sim/frame/journal.h"
#include "sim/frame/library_time.h"
#include "sim/frame/registration_server.h"
#include "sim/frame/scripts.h"
#include "sim/frame/sent_counts.h"
#include "sim/frame/simulator.h"
#include "sim/frame/torture.h"
#include "sim/media/media_jobs.h"

using qxsim::simulator;

extern "C" {

// Returns 0 for a null description or when a device already answers at the address and port. The
// check, the new device and its address entry share one hold of the lock, so two callers can't
// both take the same address.
QXNETSDK_API int64_t QXSIM_AddDevice(const QXSIM_DEVICE* description) {
    if (!description) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    const std::string address = qxsim::addressText(*description);
    if (sim.deviceAt(address, description->port)) return 0;
    qxsim::Device device;
    device.id = qxsim::newHandle();
    device.description = *description;
    device.media.catalogueEnd = qxsim::calendarNow();
    qxsim::seedUpkeep(device);
    qxsim::seedDecoder(device.decoder, device.description);
    const int64_t id = device.id;
    sim.devices[id] = std::move(device);
    // The key must be built from addressText and the port exactly as QXSIM_RemoveDevice builds it,
    // or the entry would outlive the device.
    sim.addresses[{address, description->port}] = id;
    return id;
}

QXNETSDK_API QXBOOL QXSIM_SetLoginReply(int64_t device, const QXNETSDK_LOGIN_REPLY* reply) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    // A null reply goes back to the one QXNETSDK_LoginEx builds from the description.
    if (reply)
        found->second.loginReply = *reply;
    else
        found->second.loginReply.reset();
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_RemoveDevice(int64_t device) {
    // Called before the lock is taken, because stopping a schedule can mean joining its thread,
    // and that thread may itself need the lock.
    qxsim::stopEventSchedule(device);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // Sessions refer to the device by id, so they go with it; their handles then fail in
    // QXNETSDK_Logout as invalid.
    std::erase_if(sim.sessions, [&](const auto& entry) { return entry.second.device == device; });
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    // The key is read from the device's own description, so this has to come before the device is
    // erased.
    sim.addresses.erase(
        {qxsim::addressText(found->second.description), found->second.description.port});
    sim.devices.erase(found);
    return 1;
}

QXNETSDK_API int64_t QXSIM_DeviceOfLogin(int64_t login) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    const qxsim::Session* session = sim.session(login);
    return session ? session->device : 0;
}

// Counts sessions still held, including those whose connection was dropped, since
// QXSIM_DropConnection keeps the session. An unknown device gives 0.
QXNETSDK_API int32_t QXSIM_LoginCount(int64_t device) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    int32_t count = 0;
    for (const auto& [login, session] : sim.sessions)
        count += session.device == device;
    return count;
}

// Servers, connections, schedules, media and threads are closed first, without the lock held here.
// Then the shared state is emptied under the lock, and last come scripts, torture, journal and
// sent counts.
QXNETSDK_API void QXSIM_Reset(void) {
    qxsim::stopAllRegistrationServers();
    qxsim::stopAllEventServers();
    qxsim::closeAllConnections();
    qxsim::closeEventSchedules(true);
    qxsim::closeMedia(true);
    qxsim::joinRetiredThreads();
    qxsim::EventState events;  // let go of with the lock released: a schedule joins its thread
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        sim.devices.clear();
        sim.addresses.clear();
        sim.sessions.clear();
        sim.registeredIds.clear();
        sim.cleanupWaits = true;
        sim.media = qxsim::MediaState{};
        sim.logs = qxsim::LogState{};
        // The swap moves the old event state into the outer variable, which is destroyed when the
        // function returns, well after the guard's scope has ended.
        std::swap(events, sim.events);
    }
    qxsim::scripts().clear();
    qxsim::torture().reset(false);
    qxsim::journal().clear();
    // Clearing drops the entries but not the limit, so a limit set earlier has to be put back
    // separately.
    qxsim::journal().setLimit(QXSIM_JOURNAL_DEFAULT_LIMIT);
    qxsim::resetSentCounts();
}

// The number stored and the number reported are independent: 2 records can be stored with 5
// reported. With stored at 0 the pointer may be null, and the list is emptied.
QXNETSDK_API QXBOOL QXSIM_SetRemoteDevices(int64_t device, const QXNETSDK_REMOTE_DEVICE* devices,
                                           uint32_t stored, int32_t reported) {
    if (stored > 0 && !devices) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.remoteDevices.assign(devices, devices + stored);
    found->second.reportedRemoteDevices = reported;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_SetRemoteWebPort(int64_t device, const char* address, uint32_t port,
                                           uint32_t enabled) {
    if (!address) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    // A second call for the same address replaces the earlier port and flag.
    found->second.webPorts[address] = QXNETSDK_WEB_PORT{sizeof(QXNETSDK_WEB_PORT), port, enabled};
    return 1;
}

// Marks the session as disconnected but keeps it, so the login can still be looked up and logged
// out. Returns 1 even when no callback is registered.
QXNETSDK_API QXBOOL QXSIM_DropConnection(int64_t login, int32_t wait) {
    qxsim::Simulator& sim = simulator();
    qxsim::Registered<QXNETSDK_DISCONNECT_CALLBACK> callback;
    std::pair<std::string, int32_t> peer;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        qxsim::Session* session = sim.session(login);
        if (!session) return 0;
        session->connected = false;
        // The callback and peer are copied under the lock and used after it is released, so the
        // callback can call functions that take the lock, such as QXNETSDK_Logout.
        callback = sim.callbacks.disconnect;
        peer = sim.peerOf(login);
    }
    if (!callback.function) return 1;
    // The task captures by value: without wait it may run after this function has returned and its
    // locals are gone.
    return qxsim::runOnLibraryThread(
        [=] { callback.function(login, peer.first.c_str(), peer.second, callback.user); },
        wait != 0);
}

QXNETSDK_API int32_t QXSIM_RaiseMessage(int64_t login, int32_t type, const void* buffer,
                                        uint32_t length, int32_t wait) {
    return qxsim::raiseMessage(login, type, buffer, length, wait != 0);
}

QXNETSDK_API void QXSIM_SetCleanupWaits(int32_t waits) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.cleanupWaits = waits != 0;
}

QXNETSDK_API void QXSIM_ScriptResult(const char* function, int64_t result, uint32_t lastError,
                                     int32_t times) {
    // A null function name is ignored, as it is in QXSIM_FailCall.
    if (function) qxsim::scripts().scriptResult(function, result, lastError, times);
}

QXNETSDK_API void QXSIM_FailCall(const char* function, int32_t nth, uint32_t lastError) {
    if (function) qxsim::scripts().failCall(function, nth, lastError);
}

QXNETSDK_API void QXSIM_ClearScripts(void) {
    qxsim::scripts().clear();
}

}  // extern "C"
