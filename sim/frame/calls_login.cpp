// Logins: a device is found by its address and port, or, for a device that called in, by the
// identifier it registered with; then its credentials are checked.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::simulator;

namespace {

// The field may fill all N characters without a NUL, so the search stops at N: a four-character
// field holding "abcd" equals "abcd" but not "abc". A null text matches nothing, not even an empty
// field.
template <size_t N>
bool sameText(const char (&field)[N], const char* text) {
    const std::string_view stored(field,
                                  static_cast<size_t>(std::find(field, field + N, '\0') - field));
    return text && stored == text;
}

// The result points into sim.devices, so the caller must hold sim.lock for as long as it uses it.
// In registered mode the address and port play no part in the search.
qxsim::Device* findDevice(qxsim::Simulator& sim, const char* address, uint16_t port, int32_t mode,
                          const char* identifier) {
    if (mode != QXNETSDK_LOGIN_REGISTERED) return address ? sim.deviceAt(address, port) : nullptr;
    // A device whose description carries the identifier is still not found until that identifier
    // is in registeredIds.
    if (!identifier || !*identifier || !sim.registeredIds.count(identifier)) return nullptr;
    for (auto& [id, device] : sim.devices) {
        if (sameText(device.description.registrationId, identifier)) return &device;
    }
    return nullptr;
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_LoginEx(const char* address, uint16_t port, const char* userName,
                                      const char* password, int32_t mode, const char* extra,
                                      QXNETSDK_LOGIN_REPLY* reply, int32_t* error) {
    Call call("QXNETSDK_LoginEx", {port, mode}, {address, userName, password, extra});
    // A scripted call ends before the lock and the argument checks, so neither reply nor error is
    // written.
    if (call.scripted()) return call.scriptedResult();
    // Each refusal tells its code twice: in the caller's error, if given, and as the thread's last
    // error.
    auto refuse = [&](uint32_t code) {
        if (error) *error = static_cast<int32_t>(code);
        return call.fail(code);
    };
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!sim.initialised) return refuse(QXNETSDK_ERROR_NOT_INITIALISED);
    if (!address || !userName || !password || !reply) return refuse(QXNETSDK_ERROR_PARAMETER);
    qxsim::Device* device = findDevice(sim, address, port, mode, extra);
    if (!device) return refuse(QXNETSDK_ERROR_CONNECT);
    if (!sameText(device->description.userName, userName)) return refuse(QXNETSDK_ERROR_NO_USER);
    if (!sameText(device->description.password, password)) return refuse(QXNETSDK_ERROR_PASSWORD);

    // A set reply replaces the whole record, so its counts may differ from the device's
    // description.
    if (device->loginReply) {
        *reply = *device->loginReply;
    } else {
        std::memset(reply, 0, sizeof *reply);
        std::memcpy(reply->serial, device->description.serial, sizeof reply->serial);
        reply->alarmInputs = device->description.alarmInputs;
        reply->secondCount = device->description.secondCount;
        reply->thirdCount = device->description.thirdCount;
        reply->deviceType = device->description.deviceType;
        reply->channels = device->description.channels;
    }
    if (error) *error = 0;
    // Only pointers are kept here; succeed() may rewrite the caller's record through them, so this
    // must follow the filling.
    call.reply(reply, sizeof *reply);
    for (uint8_t* count :
         {&reply->alarmInputs, &reply->secondCount, &reply->thirdCount, &reply->channels})
        call.replyCount(count);

    // The session is made after the last check, so a refused login leaves none behind. It keeps
    // the device's id, by which QXSIM_RemoveDevice finds it.
    qxsim::Session session;
    session.login = qxsim::newHandle();
    session.device = device->id;
    session.address = address;
    session.port = port;
    sim.sessions[session.login] = session;
    return call.succeed(session.login);
}

QXNETSDK_API QXBOOL QXNETSDK_Logout(int64_t login) {
    Call call("QXNETSDK_Logout", {login});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // Logging out the same handle twice fails the second time, as the first erased the session.
    if (sim.sessions.erase(login) == 0) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    return succeeded(call);
}

}  // extern "C"
