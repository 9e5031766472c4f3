#include "decoder/video_outputs.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <memory>

#include "decoder/decoder_text.h"
#include "decoder/host_values.h"
#include "decoder/screens.h"
#include "frame/byte_view.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr int32_t kOutputWaitMs = 1000;
constexpr int32_t kAudioWaitMs = 3000;
constexpr size_t kCardBytes = sizeof(MatrixCardEntry);

// A card whose outputs are listed: present, marked as having outputs, with a positive count
// and a range that is not reversed.
struct Card {
    bool listed;
    int64_t first;
    int64_t last;
};

Card cardAt(frame::ByteView cards, size_t k) {
    const size_t at = offsetof(MatrixCardInfo, cards) + k * kCardBytes;
    const int64_t first = cards.i32(at + offsetof(MatrixCardEntry, firstOutput));
    const int64_t last = cards.i32(at + offsetof(MatrixCardEntry, lastOutput));
    const bool listed =
        cards.u32(at + offsetof(MatrixCardEntry, present)) != 0 &&
        (cards.u8(at + offsetof(MatrixCardEntry, flags)) & QXNETSDK_CARD_HAS_OUTPUTS) != 0 &&
        cards.i32(at + offsetof(MatrixCardEntry, outputCount)) > 0 && first <= last;
    return {listed, first, last};
}

void readOutput(int64_t login, int64_t channel, uint64_t card, int64_t first,
                SDK_NVD_VIDEO_OUT_ENTRY& entry) {
    SplitCapsRecord caps{};
    caps.size = sizeof caps;
    // Whatever the device leaves in the zeroed record is reported, also when it refuses.
    traced<&QXNETSDK_GetSplitCaps>(login, static_cast<uint32_t>(channel), &caps, kOutputWaitMs);
    const frame::ByteView capsView(&caps, sizeof caps);
    entry.one = 1;
    std::snprintf(entry.output, sizeof entry.output, "%" PRId64, channel);
    // At most 47 characters, as the host reads them.
    char name[48] = {};
    std::snprintf(name, sizeof name, "TV%" PRIu64 "[Card:%" PRIu64 "_%" PRIu64 "]",
                  static_cast<uint64_t>(channel), card, static_cast<uint64_t>(channel - first + 1));
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.splitValue1 = capsView.i32(offsetof(SplitCapsRecord, value1));
    entry.splitValue2 = capsView.i32(offsetof(SplitCapsRecord, value2));
}

std::array<uint32_t, 4> lowBitsOf(const int64_t (&values)[4]) {
    return {lowBits(values[0]), lowBits(values[1]), lowBits(values[2]), lowBits(values[3])};
}

}  // namespace

int64_t readVideoOutputs(int64_t login, SDK_NVD_VIDEO_OUT* outputs) {
    if (!outputs) return SDK_E_INVALID_ARGUMENT;
    auto info = std::make_unique<MatrixCardInfo>();
    info->size = sizeof(MatrixCardInfo);
    for (MatrixCardEntry& card : info->cards)
        card.size = kCardBytes;
    if (!traced<&QXNETSDK_QueryMatrixCardInfo>(login, info.get(), kOutputWaitMs)) return SDK_OK;
    const frame::ByteView cards(info.get(), sizeof(MatrixCardInfo));
    const size_t cardCount =
        clampCount(cards.i32(offsetof(MatrixCardInfo, cardCount)), QXNETSDK_MATRIX_CARDS);
    size_t n = 0;
    // A card's range comes from the device: the host's entries bound every card and the total.
    for (size_t k = 0; k < cardCount && n < SDK_NVD_MAX_VIDEO_OUTS; ++k) {
        const Card card = cardAt(cards, k);
        if (!card.listed) continue;
        for (int64_t channel = card.first; channel <= card.last && n < SDK_NVD_MAX_VIDEO_OUTS;
             ++channel)
            readOutput(login, channel, k, card.first, outputs->outputs[n++]);
    }
    outputs->count = static_cast<int64_t>(n);
    return SDK_OK;
}

int64_t writeVideoOutputs(int64_t login, const SDK_NVD_VIDEO_OUT* outputs) {
    if (!outputs) return SDK_FAILED;
    const size_t count = clampCount(outputs->count, SDK_NVD_MAX_VIDEO_OUTS);
    for (size_t i = 0; i < count; ++i) {
        const SDK_NVD_VIDEO_OUT_ENTRY& entry = outputs->outputs[i];
        const std::array<uint32_t, 4> first = lowBitsOf(entry.firstOption);
        const std::array<uint32_t, 4> second = lowBitsOf(entry.secondOption);
        VideoOutOptionRecord option{};
        option.size = sizeof option;
        option.first = first.data();
        option.second = second.data();
        traced<&QXNETSDK_SetVideoOutOption>(
            login, static_cast<uint32_t>(leadingNumber(entry.output)), &option, kOutputWaitMs);
    }
    return SDK_OK;
}

int64_t showOutputNames(int64_t login, uint8_t show) {
    OutputNameRecord record{};
    record.size = sizeof record;
    record.show = show;
    return traced<&QXNETSDK_ControlDeviceEx>(login, QXNETSDK_CONTROL_OUTPUT_NAMES, &record, nullptr,
                                             kOutputWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

int64_t switchWindowAudio(int64_t login, const char* screen, int64_t window, uint8_t on) {
    if (!screen) return SDK_FAILED;
    SplitAudioRecord record{};
    record.size = sizeof record;
    record.channel = LookupScreenChannel(hostScreenId(screen));
    record.mode = on != 0 ? QXNETSDK_SPLIT_AUDIO_ON : QXNETSDK_SPLIT_AUDIO_OFF;
    record.window = static_cast<uint32_t>(window);
    SplitSizeReply reply{sizeof reply};
    return traced<&QXNETSDK_SetSplitAudioOuput>(login, &record, &reply, kAudioWaitMs) ? SDK_OK
                                                                                      : SDK_FAILED;
}

}  // namespace keldan::decoder
