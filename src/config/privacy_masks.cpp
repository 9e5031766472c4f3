#include "config/privacy_masks.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "config/config_records.h"
#include "config/queries.h"
#include "frame/traced_call.h"

namespace keldan::config {

namespace {

constexpr int32_t kVideoInCapsWaitMs = 1000;
// How masks are written: polygons of four points, filled with the device's full value.
constexpr int32_t kPolygonRegion = 2;
constexpr int32_t kRectanglePoints = 4;
constexpr int32_t kFullFill = 255;

using MaskList = QXNETSDK_PRIVACY_MASK_LIST;

// The device's masks; an empty list when the device does not answer.
std::unique_ptr<MaskList> readMaskList(const ConfigTarget& target) {
    auto list = std::make_unique<MaskList>();
    list->size = sizeof(MaskList);
    const QXNETSDK_PRIVACY_MASK_QUERY request{sizeof request, libraryChannel(target.channel), 0,
                                              QXNETSDK_PRIVACY_MASKS};
    if (!traced<&QXNETSDK_GetPrivacyMasking>(target.login, &request, list.get(),
                                             target.readWaitMs())) {
        *list = MaskList{};
        list->size = sizeof(MaskList);
    }
    return list;
}

bool masksSupported(const ConfigTarget& target) {
    ByteRecord request(QXNETSDK_VIDEO_IN_CAPS_REQUEST_SIZE);
    request.set<uint32_t>(0, request.size());
    request.set<int32_t>(4, libraryChannel(target.channel));
    request.set<int32_t>(12, 1);
    ByteRecord reply(QXNETSDK_VIDEO_IN_CAPS_SIZE);
    reply.set<uint32_t>(0, reply.size());
    return queryDeviceInfo(target.login, QXNETSDK_QUERY_VIDEO_IN_CAPS, request, reply,
                           kVideoInCapsWaitMs) &&
           reply.i32(QXNETSDK_VIDEO_IN_CAPS_MASKS) != 0;
}

// The device's switch of all masks; 0 when the device does not answer.
int32_t masksSwitch(const ConfigTarget& target) {
    const QXNETSDK_PRIVACY_CHANNEL request{sizeof request, libraryChannel(target.channel)};
    QXNETSDK_PRIVACY_ENABLED reply{sizeof reply, 0};
    if (!traced<&QXNETSDK_GetPrivacyMaskingEnable>(target.login, &request, &reply,
                                                   target.readWaitMs()))
        return 0;
    return reply.enabled;
}

void readMask(const QXNETSDK_PRIVACY_MASK& mask, SDK_PRIVACY_MASK& host) {
    host.enabled = mask.enabled;
    host.regionType = mask.regionType;
    // The device's point count is clamped before it bounds the copy into host.points.
    const size_t points = clampCount(mask.pointCount, SDK_MAX_MASK_POINTS);
    host.pointCount = static_cast<int32_t>(points);
    for (size_t p = 0; p < points; ++p)
        host.points[p] = SDK_MASK_POINT{mask.points[p].x, mask.points[p].y};
    // The rectangle around the outline, so that writing back what was read keeps the mask.
    if (points == 0) return;
    // Starts from the first point and widens: (10, 40), (60, 20) and (30, 90) give left 10, right
    // 60, top 20 and bottom 90. Without points the rectangle is left untouched.
    host.left = host.right = host.points[0].x;
    host.top = host.bottom = host.points[0].y;
    for (size_t p = 1; p < points; ++p) {
        host.left = std::min(host.left, host.points[p].x);
        host.right = std::max(host.right, host.points[p].x);
        host.top = std::min(host.top, host.points[p].y);
        host.bottom = std::max(host.bottom, host.points[p].y);
    }
}

bool switchMasks(const ConfigTarget& target, bool on) {
    const QXNETSDK_PRIVACY_VALUE request{sizeof request, libraryChannel(target.channel),
                                         on ? 1 : 0};
    QXNETSDK_PRIVACY_REPLY out{sizeof out};
    return traced<&QXNETSDK_SetPrivacyMaskingEnable>(target.login, &request, &out,
                                                     target.writeWaitMs()) != 0;
}

bool writeRectangle(const ConfigTarget& target, int32_t index, const SDK_PRIVACY_MASK& host) {
    QXNETSDK_PRIVACY_MASK mask{};
    mask.enabled = 1;
    mask.regionType = kPolygonRegion;
    mask.points[0] = {host.left, host.top};
    mask.points[1] = {host.right, host.top};
    mask.points[2] = {host.right, host.bottom};
    mask.points[3] = {host.left, host.bottom};
    mask.pointCount = kRectanglePoints;
    mask.fillValue = kFullFill;
    auto request = std::make_unique<QXNETSDK_PRIVACY_MASK_WRITE>();
    request->size = sizeof(QXNETSDK_PRIVACY_MASK_WRITE);
    request->channel = libraryChannel(target.channel);
    request->index = index;
    std::memcpy(request->mask, &mask, sizeof request->mask);
    QXNETSDK_PRIVACY_REPLY out{sizeof out};
    return traced<&QXNETSDK_SetPrivacyMasking>(target.login, request.get(), &out,
                                               target.writeWaitMs()) != 0;
}

bool deleteMask(const ConfigTarget& target, int32_t index) {
    const QXNETSDK_PRIVACY_VALUE request{sizeof request, libraryChannel(target.channel), index};
    QXNETSDK_PRIVACY_REPLY out{sizeof out};
    return traced<&QXNETSDK_DeletePrivacyMasking>(target.login, &request, &out,
                                                  target.writeWaitMs()) != 0;
}

}  // namespace

void readPrivacyMasks(const ConfigTarget& target, SDK_OVERLAY_CONFIG& config) {
    const auto list = readMaskList(target);
    config.masksSupported = masksSupported(target);
    const int32_t on = masksSwitch(target);
    config.masksEnabled = on != 0;
    // Masks that are switched off show nothing, whatever the device lists.
    if (on == 0) return;
    const size_t count = clampCount(list->count, SDK_MAX_PRIVACY_MASKS);
    int32_t enabled = 0;
    for (size_t k = 0; k < count; ++k) {
        readMask(list->masks[k], config.masks[k]);
        if (list->masks[k].enabled != 0) ++enabled;
    }
    config.maskCount = enabled;
}

void writePrivacyMasks(const ConfigTarget& target, const SDK_OVERLAY_CONFIG& config,
                       WriteTally& tally) {
    const size_t held = clampCount(readMaskList(target)->count, QXNETSDK_PRIVACY_MASKS);
    if (!config.masksEnabled) {
        tally.add(switchMasks(target, false));
        return;
    }
    tally.add(switchMasks(target, true));
    const size_t written = clampCount(config.maskCount, SDK_MAX_PRIVACY_MASKS);
    for (size_t k = 0; k < written; ++k)
        tally.add(writeRectangle(target, static_cast<int32_t>(k), config.masks[k]));
    for (size_t k = written; k < held; ++k)
        tally.add(deleteMask(target, static_cast<int32_t>(k)));
}

}  // namespace keldan::config
