// Exported entries of start and stop, login and reverse registration.
#include "exports/export.h"
#include "frame/guarded.h"
#include "frame/message_callback.h"
#include "frame/remote_devices.h"
#include "frame/reverse_registration.h"
#include "lifecycle/lifecycle.h"

using keldan::guarded;
namespace frame = keldan::frame;
namespace lifecycle = keldan::lifecycle;

// The second argument is the host's own value; the adapter has no use for it.
KELDAN_EXPORT int64_t SDK_Init(SDK_DISCONNECT_CALLBACK disconnect, uint64_t) {
    return guarded(__func__, SDK_FAILED, [&] { return lifecycle::initAdapter(disconnect); });
}

KELDAN_EXPORT int64_t SDK_CleanUp(void) {
    return guarded(__func__, SDK_FAILED, [] { return lifecycle::cleanUpAdapter(); });
}

KELDAN_EXPORT int64_t SDK_SetMessCallback(int64_t login, SDK_MESSAGE_CALLBACK callback,
                                          uint64_t user) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return frame::setMessageCallback(login, callback, user); });
}

KELDAN_EXPORT int64_t SDK_Login(int64_t hostDeviceId, const SDK_LOGIN_INFO* login,
                                SDK_LOGIN_DEVICE* device) {
    return guarded(__func__, SDK_E_LOGIN_FAILED,
                   [&] { return lifecycle::login(hostDeviceId, login, device); });
}

KELDAN_EXPORT int64_t SDK_Logout(int64_t login) {
    return guarded(__func__, login, SDK_E_LOGOUT, [&] { return lifecycle::logout(login); });
}

KELDAN_EXPORT int64_t SDK_StartReverseServer(const char* address, uint64_t port,
                                             SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    return guarded(__func__, SDK_FAILED,
                   [&] { return frame::startReverseServer(address, port, callback, user); });
}

KELDAN_EXPORT int64_t SDK_StopReverseServer(void) {
    return guarded(__func__, SDK_OK, [] { return frame::stopReverseServer(); });
}

KELDAN_EXPORT int64_t SDK_SVR_GetRemoteDeviceInfo(int64_t login, uint64_t,
                                                  SDK_REMOTE_DEVICE_LIST* list) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return frame::remoteDeviceInfo(login, list); });
}

KELDAN_EXPORT int64_t SDK_SVR_GetRemoteDeviceWebPort(int64_t login, uint64_t, const char* address,
                                                     uint32_t* port, uint8_t* enabled) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return frame::remoteDeviceWebPort(login, address, port, enabled); });
}
