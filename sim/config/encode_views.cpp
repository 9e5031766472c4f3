#include "sim/config/encode_views.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "qxsim.h"
#include "sim/config/config_text.h"

namespace qxsim {

namespace {

constexpr uint32_t kStreamEncodeCommand = 1100;

// A field of the numbered record and the field of QXNETSDK_STREAM_FORMAT it shows.
struct ViewField {
    size_t recordOffset;
    size_t formatOffset;
};

constexpr std::array kStreamEncodeFields{
    ViewField{8, offsetof(QXNETSDK_STREAM_FORMAT, videoEnabled)},
    ViewField{12, offsetof(QXNETSDK_STREAM_FORMAT, videoCodec)},
    ViewField{16, offsetof(QXNETSDK_STREAM_FORMAT, width)},
    ViewField{20, offsetof(QXNETSDK_STREAM_FORMAT, height)},
    ViewField{24, offsetof(QXNETSDK_STREAM_FORMAT, bitRateControl)},
    ViewField{32, offsetof(QXNETSDK_STREAM_FORMAT, frameRate)},
    ViewField{36, offsetof(QXNETSDK_STREAM_FORMAT, valueB)},
    ViewField{40, offsetof(QXNETSDK_STREAM_FORMAT, modeOneValue)},
};

std::span<const ViewField> fieldsOf(uint32_t command) {
    if (command == kStreamEncodeCommand) return kStreamEncodeFields;
    return {};
}

// Offset in QXNETSDK_ENCODE of the format that stream number `index` names: main streams 1-3,
// extra streams 4-6.
std::optional<size_t> formatOffsetOf(int32_t index) {
    if (index >= 1 && index <= 3)
        return offsetof(QXNETSDK_ENCODE, mainStreams) +
               static_cast<size_t>(index - 1) * sizeof(QXNETSDK_STREAM_FORMAT);
    if (index >= 4 && index <= 6)
        return offsetof(QXNETSDK_ENCODE, extraStreams) +
               static_cast<size_t>(index - 4) * sizeof(QXNETSDK_STREAM_FORMAT);
    return std::nullopt;
}

constexpr size_t kFieldWidth = 4;

int32_t indexOf(const ConfigBytes& entry) {
    int32_t index = 0;
    if (entry.size() >= 8) std::memcpy(&index, entry.data() + 4, sizeof index);
    return index;
}

ConfigBytes* encodeTextOf(ConfigStore& store, int32_t channel) {
    return store.find(textKey(QXSIM_CONFIG_NAMED, QXNETSDK_CONFIG_ENCODE, channel));
}

}  // namespace

void refreshFromEncode(ConfigStore& store, uint32_t command, int32_t channel, ConfigBytes& entry) {
    const auto fields = fieldsOf(command);
    const auto format = formatOffsetOf(indexOf(entry));
    const ConfigBytes* text = encodeTextOf(store, channel);
    if (fields.empty() || !format || !text) return;
    const auto encode =
        parseRecord(*schemaOf(QXNETSDK_CONFIG_ENCODE),
                    std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!encode) return;
    for (const ViewField& field : fields) {
        if (field.recordOffset + kFieldWidth > entry.size()) continue;
        std::memcpy(entry.data() + field.recordOffset,
                    encode->data() + *format + field.formatOffset, kFieldWidth);
    }
}

void carryIntoEncode(ConfigStore& store, uint32_t command, int32_t channel,
                     const ConfigBytes& entry) {
    const auto fields = fieldsOf(command);
    const auto format = formatOffsetOf(indexOf(entry));
    ConfigBytes* text = encodeTextOf(store, channel);
    if (fields.empty() || !format || !text) return;
    const TextSchema& schema = *schemaOf(QXNETSDK_CONFIG_ENCODE);
    auto encode = parseRecord(
        schema, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!encode) return;
    for (const ViewField& field : fields) {
        if (field.recordOffset + kFieldWidth > entry.size()) continue;
        std::memcpy(encode->data() + *format + field.formatOffset,
                    entry.data() + field.recordOffset, kFieldWidth);
    }
    const std::string packed = packRecord(schema, encode->data());
    text->assign(packed.begin(), packed.end());
}

}  // namespace qxsim
