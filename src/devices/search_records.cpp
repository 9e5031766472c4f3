#include "devices/search_records.h"

#include <array>
#include <cstddef>
#include <utility>

#include "frame/lookup.h"
#include "frame/text.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kDeviceTypes{{
    {"ITC", "Traffic"},
    {"Matrix", "NVD"},
}};

constexpr char kManufacturer[] = "MIRAX";

#define KELDAN_ANSWER_FIELD(field) \
    offsetof(QXNETSDK_SEARCH_DEVICE, field), sizeof(QXNETSDK_SEARCH_DEVICE::field)

// A text of the answer into a host field: cut to the field and NUL-terminated.
template <size_t N>
void copyAnswerText(frame::ByteView answer, size_t offset, size_t width, char (&field)[N]) {
    const std::string_view text = answer.text(offset, width);
    frame::copyText(field, text.data(), text.size());
}

}  // namespace

std::string_view hostDeviceType(std::string_view deviceType) {
    return frame::lookup(kDeviceTypes, deviceType, deviceType);
}

bool describesDevice(frame::ByteView answer) {
    return answer.i32(offsetof(QXNETSDK_SEARCH_DEVICE, kind)) == QXNETSDK_SEARCH_KIND_DEVICE;
}

void fillSearchDevice(frame::ByteView answer, SDK_SEARCH_DEVICE_INFO& device) {
    device.kind = answer.i32(offsetof(QXNETSDK_SEARCH_DEVICE, kind));
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(address), device.address);
    device.port = answer.u32(offsetof(QXNETSDK_SEARCH_DEVICE, port));
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(secondNetText), device.secondNetText);
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(thirdNetText), device.thirdNetText);
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(deviceKey), device.deviceKey);
    const std::string_view type = hostDeviceType(answer.text(KELDAN_ANSWER_FIELD(deviceType)));
    frame::copyText(device.deviceType, type.data(), type.size());
    device.flag = answer.u8(offsetof(QXNETSDK_SEARCH_DEVICE, flag));
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(serial), device.serial);
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(description), device.description);
    copyAnswerText(answer, KELDAN_ANSWER_FIELD(version), device.version);
    frame::copyText(device.manufacturer, kManufacturer);
    device.initialised = answer.u8(offsetof(QXNETSDK_SEARCH_DEVICE, initialised));
    device.initMode = answer.u8(offsetof(QXNETSDK_SEARCH_DEVICE, initMode));
}

#undef KELDAN_ANSWER_FIELD

}  // namespace keldan::devices
