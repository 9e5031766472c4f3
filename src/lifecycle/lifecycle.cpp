#include "lifecycle/lifecycle.h"

#include <string_view>

#include "decoder/plans.h"
#include "decoder/screens.h"
#include "decoder/tours.h"
#include "events/alarm_thread.h"
#include "events/device_messages.h"
#include "events/event_stream.h"
#include "events/listen.h"
#include "events/snapshots.h"
#include "frame/adapter_context.h"
#include "frame/deliveries.h"
#include "frame/device_info.h"
#include "frame/login.h"
#include "frame/reverse_registration.h"
#include "frame/startup.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::lifecycle {

namespace {

struct InitStep {
    std::string_view name;
    bool (*start)();  // false: the adapter cannot run
};

struct CleanUpStep {
    std::string_view name;
    void (*stop)();
};

struct LoginStep {
    std::string_view name;
    bool (*concerns)(int64_t deviceType);
    void (*run)(int64_t login);
};

struct LogoutStep {
    std::string_view name;
    void (*run)(int64_t login);
};

// The library's process-wide callbacks, registered right after it starts.
bool registerMessageCallbacks() {
    traced<&QXNETSDK_SetDVRMessCallBack>(&events::OnDeviceMessage, 0);
    traced<&QXNETSDK_SetDVRMessCallBackEx1>(&events::IgnoreDeviceMessage, 0);
    return true;
}

bool registerSnapCallback() {
    traced<&QXNETSDK_SetSnapRevCallBack>(&events::OnSnapPicture, 0);
    return true;
}

// What each subsystem does at init, at login, at logout and at cleanup, in this order; a new
// family adds its line here. Why the order is what it is:
// - Init follows the frame's start (module pinned, context published, library started with the
//   disconnect trampoline, the host's disconnect callback stored): the library's callbacks find a
//   context from their first call. The process-wide callbacks are registered right after the
//   library has started; the HTTP client is up before any event stream can start; the alarm worker
//   comes last. A step that fails takes everything down again, so that the next SDK_Init
//   starts from scratch.
// - Cleanup first stops the workers that call the library themselves, so that none calls it
//   after its stop: the decoder's plan schedulers (which apply plans and so start tours), then
//   the tours; each list sets every stop flag before it joins. Then the library stops, after
//   which no library callback arrives any more, and the rest follows. The reverse-registration
//   endpoint and what called in go first; then listening, whose event streams are stopped and
//   every stream thread joined, and only then the HTTP client, whose global teardown must not
//   run while a stream thread uses it; then the snapshot requests and the alarm worker, which
//   nothing feeds any more. The context is retired after the list: with every worker stopped,
//   the registries are emptied and the deliveries still running are waited for, so no host
//   callback runs afterwards.
// - Login steps run once the device is logged in and its record filed, each only for the
//   device types it concerns: a decoder's screens are read again before running tours move to
//   the new handle, each under its own lock, never both at once.
// - Logout steps run for any non-negative handle and before the library logs the device out,
//   so that the adapter's entries are gone even when the library refuses: the decoder's plan
//   scheduler stops while its login still works, the login's snapshot requests are forgotten,
//   its device record and message holder are erased and their deliveries waited for, and only
//   then its event stream is stopped, with no host callback left to run while it is joined.
constexpr InitStep kInitSteps[] = {
    {"device message callbacks", registerMessageCallbacks},
    {"snapshot callback", registerSnapCallback},
    {"HTTP client", events::startHttpClient},
    {"alarm worker", events::startAlarmWorker},
};

constexpr LoginStep kLoginSteps[] = {
    {"decoder screens", frame::isDecoder, decoder::RefreshDecoderScreens},
    {"decoder tours", frame::isDecoder, decoder::RebindTours},
};

constexpr LogoutStep kLogoutSteps[] = {
    {"decoder plan scheduler", decoder::RemovePlanScheduler},
    {"snapshot requests", events::forgetSnapRequests},
    {"device record and message holder", frame::forgetLogin},
    {"event stream", events::stopEventStream},
};

constexpr CleanUpStep kBeforeLibraryStopSteps[] = {
    {"decoder plan schedulers", decoder::StopAllPlanSchedulers},
    {"decoder tours", decoder::StopAllTours},
};

constexpr CleanUpStep kCleanUpSteps[] = {
    {"reverse-registration endpoint", frame::closeReverseEndpoint},
    {"registered devices", frame::clearRegistrations},
    {"listening and event streams", events::stopAllListening},
    {"HTTP client", events::stopHttpClient},
    {"snapshot requests", events::forgetAllSnapRequests},
    {"alarm worker", events::stopAlarmWorker},
};

}  // namespace

int64_t initAdapter(SDK_DISCONNECT_CALLBACK disconnect) {
    // From inside a host callback the library and the workers would be set up again under
    // the thread that is delivering; the host gets a refusal instead.
    if (frame::insideDelivery()) return SDK_FAILED;
    if (!frame::startFrame(disconnect)) return SDK_FAILED;
    for (const InitStep& step : kInitSteps) {
        if (step.start()) continue;
        cleanUpAdapter();
        return SDK_FAILED;
    }
    return SDK_OK;
}

int64_t cleanUpAdapter() {
    // A host callback runs on a library or adapter thread that cleanup would have to stop and
    // wait for: refused, and nothing is changed.
    if (frame::insideDelivery()) return SDK_FAILED;
    for (const CleanUpStep& step : kBeforeLibraryStopSteps)
        step.stop();
    frame::stopDeviceLibrary();
    for (const CleanUpStep& step : kCleanUpSteps)
        step.stop();
    frame::retireContext();
    return SDK_OK;
}

int64_t login(int64_t hostDeviceId, const SDK_LOGIN_INFO* info, SDK_LOGIN_DEVICE* device) {
    const frame::DeviceLogin loggedIn = frame::loginDevice(hostDeviceId, info, device);
    if (!loggedIn.succeeded()) return loggedIn.result;
    for (const LoginStep& step : kLoginSteps) {
        if (step.concerns(loggedIn.deviceType)) step.run(loggedIn.result);
    }
    return loggedIn.result;
}

int64_t logout(int64_t login) {
    if (login < 0) return SDK_E_LOGOUT;
    for (const LogoutStep& step : kLogoutSteps)
        step.run(login);
    return frame::logoutDevice(login);
}

}  // namespace keldan::lifecycle
