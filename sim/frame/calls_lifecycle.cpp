// Start and stop of the library, its last error and its process-wide callbacks.
#include "sim/events/event_schedule.h"
#include "sim/frame/journal.h"
#include "sim/frame/registration_server.h"
#include "sim/frame/simulator.h"
#include "sim/media/media_jobs.h"

using qxsim::Call;
using qxsim::simulator;

namespace {

template <class Function>
int64_t address(Function function) {
    return reinterpret_cast<int64_t>(function);
}

// Files a process-wide callback of the library.
template <class Function>
QXBOOL registerCallback(const char* name, qxsim::Registered<Function> qxsim::Callbacks::*slot,
                        Function callback, uint64_t user) {
    Call call(name, {address(callback), static_cast<int64_t>(user)});
    if (call.scripted()) return static_cast<QXBOOL>(call.scriptedResult());
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.callbacks.*slot = qxsim::Registered<Function>{callback, user};
    return static_cast<QXBOOL>(call.succeed(1));
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_Init(QXNETSDK_DISCONNECT_CALLBACK disconnect, uint64_t user) {
    Call call("QXNETSDK_Init", {address(disconnect), static_cast<int64_t>(user)});
    if (call.scripted()) return static_cast<QXBOOL>(call.scriptedResult());
    qxsim::joinRetiredThreads();
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.callbacks.disconnect = qxsim::Registered<QXNETSDK_DISCONNECT_CALLBACK>{disconnect, user};
    if (!sim.initialised) {
        sim.thread = std::make_shared<qxsim::LibraryThread>();
        sim.initialised = true;
    }
    return static_cast<QXBOOL>(call.succeed(1));
}

QXNETSDK_API QXBOOL QXNETSDK_Cleanup(void) {
    Call call("QXNETSDK_Cleanup", {});
    if (call.scripted()) return static_cast<QXBOOL>(call.scriptedResult());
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
    return static_cast<QXBOOL>(call.succeed(1));
}

QXNETSDK_API uint32_t QXNETSDK_GetLastError(void) {
    const uint32_t error = qxsim::lastError();
    Call call("QXNETSDK_GetLastError", {});
    if (call.scripted()) return static_cast<uint32_t>(call.scriptedResult());
    return static_cast<uint32_t>(call.succeed(error));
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
