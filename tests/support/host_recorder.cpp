#include "host_recorder.h"

namespace keldan::test {

namespace {

Collector<DisconnectNotice>& disconnectNotices() {
    static Collector<DisconnectNotice> notices;
    return notices;
}

}  // namespace

size_t recordSizeOfKind(int64_t kind) {
    switch (kind) {
        case SDK_KIND_LIVE_DATA:
            return sizeof(SDK_LIVE_DATA);
        case SDK_KIND_PLAYBACK_DATA:
            return sizeof(SDK_PLAYBACK_DATA);
        case SDK_KIND_PLAYBACK_POSITION:
            return sizeof(SDK_PLAYBACK_POSITION);
        case SDK_KIND_DOWNLOAD_DATA:
            return sizeof(SDK_DOWNLOAD_DATA);
        case SDK_KIND_DOWNLOAD_POSITION:
            return sizeof(SDK_DOWNLOAD_POSITION);
        case SDK_KIND_ALARM_STATE:
            return sizeof(SDK_ALARM_STATE);
        case SDK_KIND_EVENT:
            return sizeof(SDK_EVENT_INFO);
        case SDK_KIND_EVENT_PICTURES:
            return sizeof(SDK_EVENT_PICTURES);
        case SDK_KIND_UPGRADE_PROGRESS:
            return sizeof(SDK_UPGRADE_PROGRESS);
        case SDK_KIND_SNAPSHOT:
            return sizeof(SDK_SNAP_PICTURE);
        case SDK_KIND_REGISTRATION:
            return sizeof(DEVSDK_RevRegist);
        default:
            return 0;
    }
}

void HostRecorder::onMessage(int64_t kind, void* record, uint64_t user) {
    // The user value is the recorder's address, so the recorder must outlive every delivery.
    reinterpret_cast<HostRecorder*>(user)->record(kind, record);
}

void HostRecorder::record(int64_t kind, const void* record) {
    HostCall call;
    call.kind = kind;
    call.user = user();
    if (record) {
        const uint8_t* bytes = static_cast<const uint8_t*>(record);
        call.record.assign(bytes, bytes + recordSizeOfKind(kind));
    }
    if (kind == SDK_KIND_EVENT_PICTURES && record) {
        const auto* pictures = static_cast<const SDK_EVENT_PICTURES*>(record);
        for (uint32_t i = 0; i < pictures->count && i < SDK_MAX_EVENT_PICTURES; ++i) {
            const SDK_EVENT_PICTURE& picture = pictures->pictures[i];
            call.pictures.emplace_back(picture.data, picture.data + picture.size);
        }
    }
    if (kind == SDK_KIND_SNAPSHOT && record) {
        const auto* snapshot = static_cast<const SDK_SNAP_PICTURE*>(record);
        if (snapshot->picture)
            call.pictures.emplace_back(snapshot->picture, snapshot->picture + snapshot->size);
    }
    calls_.add(std::move(call));  // notes the delivering thread
}

std::vector<HostCall> HostRecorder::callsOfKind(int64_t kind) const {
    std::vector<HostCall> result;
    // calls() takes the lock and returns a copy, so the lock must not be held here.
    for (const HostCall& call : calls()) {
        if (call.kind == kind) result.push_back(call);
    }
    return result;
}

void DisconnectRecorder::onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback,
                                      uint64_t user) {
    disconnectNotices().add(DisconnectNotice{hostDeviceId, callback, user});
}

std::vector<DisconnectNotice> DisconnectRecorder::notices() {
    return disconnectNotices().all();
}

void DisconnectRecorder::clear() {
    disconnectNotices().clear();
    disconnectNotices().then(nullptr);
}

void DisconnectRecorder::setAction(std::function<void(const DisconnectNotice&)> action) {
    disconnectNotices().then(std::move(action));
}

}  // namespace keldan::test
