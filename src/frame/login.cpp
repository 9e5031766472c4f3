#include "frame/login.h"

#include <array>
#include <memory>
#include <utility>

#include "frame/adapter_context.h"
#include "frame/reverse_registration.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

namespace {

struct LoginErrorMapping {
    uint32_t libraryError;
    int64_t result;
};

// Library errors may share a result: too many connections and too many sessions both give
// SDK_E_LOGIN_BUSY. The array takes its length from its rows, so a new row needs no count.
constexpr std::array kLoginErrors{
    LoginErrorMapping{QXNETSDK_ERROR_PASSWORD, SDK_E_LOGIN_PASSWORD},
    LoginErrorMapping{QXNETSDK_ERROR_NO_RIGHT, SDK_E_LOGIN_NO_RIGHT},
    LoginErrorMapping{QXNETSDK_ERROR_CONNECT, SDK_E_LOGIN_UNREACHABLE},
    LoginErrorMapping{QXNETSDK_ERROR_SEND, SDK_E_LOGIN_SEND},
    LoginErrorMapping{QXNETSDK_ERROR_TIMEOUT, SDK_E_LOGIN_TIMEOUT},
    LoginErrorMapping{QXNETSDK_ERROR_LOCKED, SDK_E_LOGIN_LOCKED},
    LoginErrorMapping{QXNETSDK_ERROR_VERSION, SDK_E_LOGIN_VERSION},
    LoginErrorMapping{QXNETSDK_ERROR_MAX_CONNECTIONS, SDK_E_LOGIN_BUSY},
    LoginErrorMapping{QXNETSDK_ERROR_MAX_SESSIONS, SDK_E_LOGIN_BUSY},
    LoginErrorMapping{QXNETSDK_ERROR_NO_USER, SDK_E_LOGIN_NO_USER},
};

// Texts handed to the library, each cut to its field and NUL-terminated.
struct Credentials {
    char address[64] = {};
    char userName[128] = {};
    char password[128] = {};
};

void fillDevice(SDK_LOGIN_DEVICE& device, const QXNETSDK_LOGIN_REPLY& reply) {
    copyText(device.serial, reply.serial);
    device.alarmInputs = reply.alarmInputs;
    device.secondCount = reply.secondCount;
    device.thirdCount = reply.thirdCount;
    device.deviceType = reply.deviceType;
    device.channels = reply.channels;
    device.reserved = 0;
}

// The texts come from the cut credentials, not from the host's info, so the record holds what the
// library was given. Fields not set here keep their defaults.
std::shared_ptr<AX_DeviceInfo> deviceRecord(int64_t hostDeviceId, int64_t handle,
                                            const SDK_LOGIN_INFO& info,
                                            const Credentials& credentials,
                                            const QXNETSDK_LOGIN_REPLY& reply) {
    auto device = std::make_shared<AX_DeviceInfo>();
    device->hostDeviceId = hostDeviceId;
    device->login = handle;
    copyText(device->address, credentials.address);
    copyText(device->userName, credentials.userName);
    copyText(device->password, credentials.password);
    device->port = info.port;
    device->alarmInputs = reply.alarmInputs;
    device->secondCount = reply.secondCount;
    device->thirdCount = reply.thirdCount;
    device->channels = reply.channels;
    device->deviceType = reply.deviceType;
    return device;
}

}  // namespace

int64_t loginFailure(uint32_t libraryError) {
    for (const LoginErrorMapping& mapping : kLoginErrors) {
        if (mapping.libraryError == libraryError) return mapping.result;
    }
    return SDK_E_LOGIN_FAILED;
}

DeviceLogin loginDevice(int64_t hostDeviceId, const SDK_LOGIN_INFO* info,
                        SDK_LOGIN_DEVICE* device) {
    if (!info || info->port < 0) return {SDK_E_INVALID_ARGUMENT};
    ContextRef context = acquireContext();
    if (!context) return {SDK_FAILED};

    Credentials credentials;
    copyText(credentials.address, info->address);
    copyText(credentials.userName, info->userName);
    copyText(credentials.password, info->password);

    QXNETSDK_LOGIN_REPLY reply{};
    int32_t error = 0;
    int64_t handle;
    if (info->port > 0) {
        handle = traced<&QXNETSDK_LoginEx>(credentials.address, static_cast<uint16_t>(info->port),
                                           credentials.userName, credentials.password,
                                           QXNETSDK_LOGIN_BY_ADDRESS, nullptr, &reply, &error);
    } else {
        const std::optional<RegisteredEndpoint> endpoint =
            findRegistration(textOf(credentials.address));
        if (!endpoint) return {SDK_E_LOGIN_FAILED};
        handle = traced<&QXNETSDK_LoginEx>(
            endpoint->address.c_str(), endpoint->port, credentials.userName, credentials.password,
            QXNETSDK_LOGIN_REGISTERED, credentials.address, &reply, &error);
    }
    if (handle <= 0) return {loginFailure(QXNETSDK_GetLastError())};

    if (device) fillDevice(*device, reply);
    auto record = deviceRecord(hostDeviceId, handle, *info, credentials, reply);
    const int64_t deviceType = record->deviceType;
    context->devices.insert(handle, std::move(record));
    return {handle, deviceType};
}

void forgetLogin(int64_t login) {
    if (ContextRef context = acquireContext()) {
        context->devices.erase(login);
        context->messages.eraseAndWait(login);
    }
}

int64_t logoutDevice(int64_t login) {
    return traced<&QXNETSDK_Logout>(login) ? SDK_OK : SDK_E_LOGOUT;
}

}  // namespace keldan::frame
