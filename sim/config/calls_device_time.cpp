// The device's clock: read and set as its local date and time.
#include "sim/config/config_calls.h"
#include "sim/config/device_time.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_QueryDeviceTime(int64_t login, QXNETSDK_TIME* time, int32_t waitMs) {
    Call call("QXNETSDK_QueryDeviceTime", {login, waitMs});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!time) return failed(call, QXNETSDK_ERROR_PARAMETER);
    *time = qxsim::configOf(sim, login).clock.read();
    call.reply(time, sizeof *time);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SetupDeviceTime(int64_t login, const QXNETSDK_TIME* time) {
    Call call("QXNETSDK_SetupDeviceTime", {login});
    call.keepRecord(time, time ? sizeof *time : 0);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!time || !qxsim::validDeviceTime(*time)) return failed(call, QXNETSDK_ERROR_PARAMETER);
    qxsim::configOf(sim, login).clock.set = *time;
    return succeeded(call);
}

}  // extern "C"
