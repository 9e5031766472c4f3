#include "decoder/windows.h"

#include <string>

#include "decoder/host_values.h"
#include "decoder/screens.h"
#include "frame/last_error.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr int32_t kWindowWaitMs = 1000;

}  // namespace

int64_t openWindow(int64_t login, const char* screen, const HostRectangle& rect, uint64_t* window,
                   uint64_t* second) {
    if (!screen || !window || !second) return SDK_FAILED;
    // An unknown screen is asked for as channel -1: the device's answer decides.
    SplitOpenRequest request{};
    request.size = sizeof request;
    request.channel = LookupScreenChannel(hostScreenId(screen));
    request.left = lowBits(rect.left);
    request.top = lowBits(rect.top);
    request.right = lowBits(rect.right);
    request.bottom = lowBits(rect.bottom);
    SplitOpenReply reply{};
    reply.size = sizeof reply;
    if (!traced<&QXNETSDK_OpenSplitWindow>(login, &request, &reply, kWindowWaitMs)) {
        frame::consumeLastError();
        return SDK_FAILED;
    }
    *window = reply.window;
    *second = reply.value;
    return SDK_OK;
}

int64_t closeWindow(int64_t login, const char* screen, uint32_t window) {
    if (!screen) return SDK_FAILED;
    const std::string id(hostScreenId(screen));
    SplitCloseWindowRequest request{};
    request.size = sizeof request;
    request.channel = LookupScreenChannel(id);
    request.window = window;
    request.screenId = id.c_str();
    SplitCloseWindowReply reply{};
    reply.size = sizeof reply;
    traced<&QXNETSDK_CloseSplitWindow>(login, &request, &reply, kWindowWaitMs);
    return SDK_OK;
}

int64_t moveWindow(int64_t login, const char* screen, uint32_t window, const HostRectangle& rect) {
    if (!screen) return SDK_FAILED;
    SplitMoveRequest request{};
    request.size = sizeof request;
    request.channel = LookupScreenChannel(hostScreenId(screen));
    request.window = window;
    request.left = lowBits(rect.left);
    request.top = lowBits(rect.top);
    request.right = lowBits(rect.right);
    request.bottom = lowBits(rect.bottom);
    SplitSizeReply reply{sizeof reply};
    traced<&QXNETSDK_SetSplitWindowRect>(login, &request, &reply, kWindowWaitMs);
    return SDK_OK;
}

}  // namespace keldan::decoder
