#include "media/live_view.h"

#include <memory>
#include <tuple>

#include "frame/adapter_context.h"
#include "frame/last_error.h"
#include "frame/traced_call.h"
#include "media/media_tables.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

constexpr uint32_t kSmoothPolicy = 2;
constexpr int32_t kPolicyWaitMs = 3000;
constexpr uint32_t kLiveFormat = 2;

}  // namespace

// The library's user value is ignored; the one given to the host comes from the holder.
void liveData(int64_t live, uint32_t dataType, const uint8_t* data, uint32_t length, uint64_t) {
    if (dataType != QXNETSDK_DATA_STREAM || live < 0) return;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    frame::Delivery delivery;
    const auto target =
        context->live.deliver(live, delivery, [](const frame::ORBA_REALDATACB& holder) {
            return std::tuple{holder.dataCallback, holder.user, holder.streamId};
        });
    if (!target) return;
    const auto [callback, user, streamId] = *target;
    // A stream may be opened with a null callback; its chunks end here.
    if (!callback) return;
    SDK_LIVE_DATA record{sizeof(SDK_LIVE_DATA), streamId, kLiveFormat, 0, 0, data, length};
    callback(SDK_KIND_LIVE_DATA, &record, user);
}

int64_t startLive(int64_t login, int64_t streamId, int64_t channel, int64_t streamType,
                  uint64_t user, SDK_MESSAGE_CALLBACK data) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_E_OPEN_LIVE;
    const uint32_t playType = playTypeOf(streamType);
    const int64_t live =
        traced<&QXNETSDK_RealPlayEx>(login, static_cast<int32_t>(channel), nullptr, playType);
    if (live <= 0) {
        frame::consumeLastError();
        return SDK_E_OPEN_LIVE;
    }
    auto holder = std::make_shared<frame::ORBA_REALDATACB>();
    holder->dataCallback = data;
    holder->user = user;
    holder->streamId = streamId;
    context->live.insert(live, std::move(holder));
    if (!traced<&QXNETSDK_SetRealDataCallBack>(live, &liveData, user)) {
        // Without a handle the host could never close the stream: close it here.
        traced<&QXNETSDK_StopRealPlay>(live);
        context->live.eraseAndWait(live);
        return SDK_E_ATTACH_LIVE;
    }
    traced<&QXNETSDK_MakeKeyFrame>(login, static_cast<int32_t>(channel), playType);
    const QXNETSDK_BUFFER_POLICY policy{sizeof(QXNETSDK_BUFFER_POLICY), playType, kSmoothPolicy};
    traced<&QXNETSDK_SetRealplayBufferPolicy>(live, &policy, kPolicyWaitMs);
    return live;
}

int64_t stopLive(int64_t live) {
    const QXBOOL stopped = traced<&QXNETSDK_StopRealPlay>(live);
    if (const frame::ContextRef context = frame::acquireContext()) context->live.eraseAndWait(live);
    return stopped ? SDK_OK : SDK_E_CLOSE_LIVE;
}

}  // namespace keldan::media
