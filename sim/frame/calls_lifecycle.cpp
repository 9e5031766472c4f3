// Start and stop of the library, its last error and its process-wide callbacks.
#include "sim/events/event_schedule.h"
#include "sim/frame/journal.h"
#include "sim/frame/registration_server.h"
#include "sim/frame/simulator.h"
#include "sim/media/media_jobs.h"

using qxsim::Call;
using qxsim::simulator;

namespace {

// Files a process-wide callback of the library.
template <class Function>
QXBOOL registerCallback(const char* name, qxsim::Registered<Function> qxsim::Callbacks::*slot,
                        Function callback, uint64_t user) {
    Call call(name, {qxsim::addressOf(callback), static_cast<int64_t>(user)});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.callbacks.*slot = qxsim::Registered<Function>{callback, user};
    return succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_Init(QXNETSDK_DISCONNECT_CALLBACK disconnect, uint64_t user) {
    Call call("QXNETSDK_Init", {qxsim::addressOf(disconnect), static_cast<int64_t>(user)});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::joinRetiredThreads();
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.callbacks.disconnect = qxsim::Registered<QXNETSDK_DISCONNECT_CALLBACK>{disconnect, user};
    if (!sim.initialised) {
        sim.thread = std::make_shared<qxsim::LibraryThread>();
        sim.initialised = true;
    }
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_Cleanup(void) {
    Call call("QXNETSDK_Cleanup", {});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::stopAllRegistrationServers();
    qxsim::Simulator& sim = simulator();
    std::shared_ptr<qxsim::LibraryThread> thread;
    bool waits;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        sim.initialised = false;
        sim.sessions.clear();
        sim.registeredIds.clear();
        sim.callbacks = qxsim::Callbacks{};
        thread = std::move(sim.thread);
        waits = sim.cleanupWaits;
    }
    qxsim::closeEventSchedules(waits);
    qxsim::closeMedia(waits);  // picture subscriptions among them
    if (thread) {
        thread->stop(waits);
        if (!waits) {
            std::lock_guard<std::mutex> guard(sim.lock);
            sim.retiredThreads.push_back(std::move(thread));
        }
    }
    return succeeded(call);
}

QXNETSDK_API uint32_t QXNETSDK_GetLastError(void) {
    const uint32_t error = qxsim::lastError();
    Call call("QXNETSDK_GetLastError", {});
    if (call.scripted()) return qxsim::scriptedResult<uint32_t>(call);
    return succeeded<uint32_t>(call, error);
}

QXNETSDK_API QXBOOL QXNETSDK_SetDVRMessCallBack(QXNETSDK_MESSAGE_CALLBACK callback, uint64_t user) {
    return registerCallback("QXNETSDK_SetDVRMessCallBack", &qxsim::Callbacks::message, callback,
                            user);
}

QXNETSDK_API QXBOOL QXNETSDK_SetDVRMessCallBackEx1(QXNETSDK_MESSAGE_CALLBACK callback,
                                                   uint64_t user) {
    return registerCallback("QXNETSDK_SetDVRMessCallBackEx1", &qxsim::Callbacks::messageEx1,
                            callback, user);
}

QXNETSDK_API QXBOOL QXNETSDK_SetSnapRevCallBack(QXNETSDK_SNAP_CALLBACK callback, uint64_t user) {
    return registerCallback("QXNETSDK_SetSnapRevCallBack", &qxsim::Callbacks::snap, callback, user);
}

}  // extern "C"
