#include "media/playback.h"

#include <cstring>
#include <memory>

#include "frame/adapter_context.h"
#include "frame/sdk_time.h"
#include "frame/traced_call.h"
#include "media/job_callbacks.h"
#include "media/progress.h"
#include "media/record_search.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

constexpr uint32_t kPlaybackFormat = 2;
constexpr uint32_t kSeekReserved = 0xFFFFFFFFu;

using Registration = JobRegistration<frame::ORBA_PLAYBACKCB>;
constexpr JobsOfContext<frame::ORBA_PLAYBACKCB> kPlaybacks = &frame::AdapterContext::playbacks;

}  // namespace

void playbackPosition(int64_t, uint32_t total, uint32_t played, uint64_t user) {
    SDK_PLAYBACK_POSITION record{jobId(user), playbackPercent(total, played)};
    deliverJobReport(kPlaybacks, user, kPositionReport, SDK_KIND_PLAYBACK_POSITION, &record);
}

int32_t playbackData(int64_t, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t user) {
    if (dataType != QXNETSDK_DATA_STREAM) return 1;
    SDK_PLAYBACK_DATA record{jobId(user), kPlaybackFormat, 0, 0, data, length};
    deliverJobReport(kPlaybacks, user, kDataReport, SDK_KIND_PLAYBACK_DATA, &record);
    return 1;
}

int64_t startPlayback(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                      const SDK_TIME* start, const SDK_TIME* end, uint64_t window,
                      const frame::JobCallbacks& callbacks) {
    if (!start || !end) return SDK_E_OPEN_PLAYBACK;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_E_OPEN_PLAYBACK;
    selectStream(login, streamType);
    // A playback already running under this identifier keeps its callbacks.
    Registration registration(kPlaybacks, id, callbacks);
    const QXNETSDK_TIME from = frame::toLibraryTime(*start);
    const QXNETSDK_TIME to = frame::toLibraryTime(*end);
    const int64_t handle =
        registration.finish(traced<&QXNETSDK_PlayBackByTimeEx>(
                                login, static_cast<int32_t>(channel), &from, &to, window,
                                &playbackPosition, jobUser(id), &playbackData, jobUser(id)),
                            SDK_E_OPEN_PLAYBACK);
    if (handle <= 0) return handle;
    auto memento = std::make_shared<frame::PlaybackMemento>();
    memento->playbackHandle = handle;
    memento->playbackId = id;
    memento->login = login;
    memento->channel = channel;
    memento->start = *start;
    memento->end = *end;
    memento->window = static_cast<int64_t>(window);
    memento->callbacks = callbacks;
    context->playbackMementos.insert(id, std::move(memento));
    return handle;
}

int64_t pausePlayback(int64_t handle, uint8_t pause) {
    return traced<&QXNETSDK_PausePlayBack>(handle, pause) ? SDK_OK : SDK_E_PAUSE_PLAYBACK;
}

int64_t seekPlayback(int64_t id, int64_t handle, uint64_t target, uint64_t reserved) {
    if (target == 0 || reserved != 0) return handle;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_E_SEEK_PLAYBACK;
    const auto memento = context->playbackMementos.find(id);
    if (!memento) return SDK_E_SEEK_PLAYBACK;
    const int64_t startEpoch = frame::epochOfLocalTime(frame::toLibraryTime(memento->start));
    const auto offset = static_cast<uint32_t>(static_cast<int64_t>(target) - startEpoch);
    return traced<&QXNETSDK_SeekPlayBack>(handle, offset, kSeekReserved)
               ? handle
               : int64_t{SDK_E_SEEK_PLAYBACK};
}

int64_t scalePlayback(int64_t id, int64_t handle, uint64_t a, uint64_t b) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    const auto memento = context->playbackMementos.find(id);
    if (!memento) return SDK_FAILED;
    const Speed from{static_cast<uint64_t>(memento->speedA),
                     static_cast<uint64_t>(memento->speedB)};
    const Speed to = requestedSpeed(a, b);
    if (to == from) return SDK_OK;
    const SpeedSteps steps = speedSteps(from, to);
    // The same call once per step, on purpose: the library moves the speed one step a call.
    for (int i = 0; i < steps.count; ++i) {
        if (steps.faster)
            traced<&QXNETSDK_FastPlayBack>(handle);
        else
            traced<&QXNETSDK_SlowPlayBack>(handle);
    }
    auto changed = std::make_shared<frame::PlaybackMemento>(*memento);
    changed->speedA = static_cast<int64_t>(to.a);
    changed->speedB = static_cast<int64_t>(to.b);
    context->playbackMementos.insert(id, std::move(changed));
    return SDK_OK;
}

int64_t smartPlayback(int64_t id, const SDK_TIME* start, const SDK_TIME* end, uint64_t region,
                      uint8_t flag) {
    if (!start || !end) return 0;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return 0;
    const auto memento = context->playbackMementos.find(id);
    if (!memento) return 0;
    QXNETSDK_SMART_PLAYBACK request{};
    std::memcpy(request.region, &region, sizeof request.region);
    request.start = frame::toLibraryTime(*start);
    request.end = frame::toLibraryTime(*end);
    request.wholeRegion = flag == 0 ? 1 : 0;
    return traced<&QXNETSDK_SmartSearchPlayBack>(memento->playbackHandle, &request) ? 1 : 0;
}

int64_t stopPlayback(int64_t handle, int64_t id) {
    const QXBOOL stopped = traced<&QXNETSDK_StopPlayBack>(handle);
    if (const frame::ContextRef context = frame::acquireContext()) {
        context->playbacks.eraseAndWait(id);
        context->playbackMementos.erase(id);
    }
    return stopped ? SDK_OK : SDK_E_CLOSE_PLAYBACK;
}

}  // namespace keldan::media
