// A decoder's output cards and outputs, the output names on the wall and a window's audio.
#include <algorithm>
#include <vector>

#include "sim/decoder/decoder_calls.h"

using qxsim::Call;
using qxsim::DeviceDecoder;

extern "C" {

// Answers calls about a decoder's cards, outputs, output names and window audio. Each call first
// hands its arguments, and the input record where it has one to keep, to a Call, then passes
// onDecoder a lambda that checks the input and works on the decoder. The lambda returns an error
// code, with 0 for success. Because the record is handed over before the checks, this happens for
// refused requests too.
QXNETSDK_API QXBOOL QXNETSDK_QueryMatrixCardInfo(int64_t login, MatrixCardInfo* info,
                                                 int32_t waitMs) {
    Call call("QXNETSDK_QueryMatrixCardInfo", {login, waitMs});
    // The cards array is what this call fills in, so the kept part ends where it begins.
    call.keepRecord(info, info ? offsetof(MatrixCardInfo, cards) : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        if (!info || info->size != sizeof(MatrixCardInfo)) return QXNETSDK_ERROR_PARAMETER;
        // Cards beyond the array's length are left out, and entries past count keep what the
        // caller had in them.
        const size_t count = std::min<size_t>(decoder.cards.size(), QXNETSDK_MATRIX_CARDS);
        for (size_t k = 0; k < count; ++k) {
            const QXSIM_DECODER_CARD& card = decoder.cards[k];
            MatrixCardEntry& entry = info->cards[k];
            entry.present = static_cast<uint32_t>(card.present);
            entry.flags = card.flags;
            entry.outputCount = card.outputCount;
            entry.firstOutput = card.firstOutput;
            entry.lastOutput = card.lastOutput;
        }
        // A quirk of 0 or more replaces the reported count but not the entries: with two cards and
        // cardsReported 5, two entries are filled and cardCount says 5. A negative quirk reports
        // the true count.
        const int32_t reported = decoder.quirks.cardsReported;
        info->cardCount = reported >= 0 ? reported : static_cast<int32_t>(count);
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_GetSplitCaps(int64_t login, uint32_t output, SplitCapsRecord* caps,
                                          int32_t waitMs) {
    Call call("QXNETSDK_GetSplitCaps", {login, output, waitMs});
    call.keepRecord(caps, caps ? sizeof *caps : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        if (!caps || caps->size != sizeof *caps) return QXNETSDK_ERROR_PARAMETER;
        const auto found = decoder.outputs.find(static_cast<int32_t>(output));
        if (found == decoder.outputs.end()) return QXNETSDK_ERROR_NOT_FOUND;
        caps->value1 = found->second.state.splitValue1;
        caps->value2 = found->second.state.splitValue2;
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetVideoOutOption(int64_t login, uint32_t output,
                                               const VideoOutOptionRecord* option, int32_t waitMs) {
    Call call("QXNETSDK_SetVideoOutOption", {login, output, waitMs});
    // The record holds pointers to its two rectangles, so their values are appended behind it,
    // four uint32_t or 16 bytes each. A null rectangle adds nothing.
    std::vector<uint8_t> kept;
    if (option) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(option);
        kept.assign(bytes, bytes + sizeof *option);
        for (const uint32_t* rect : {option->first, option->second}) {
            const auto* values = reinterpret_cast<const uint8_t*>(rect);
            if (rect) kept.insert(kept.end(), values, values + 4 * sizeof(uint32_t));
        }
    }
    call.keepRecord(kept.data(), kept.size());
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        VideoOutOptionRecord record;
        // Both rectangles are required here, before the output is looked up, so a refused call
        // changes neither of the stored options.
        if (!qxsim::readRecord(option, record) || !record.first || !record.second)
            return QXNETSDK_ERROR_PARAMETER;
        const auto found = decoder.outputs.find(static_cast<int32_t>(output));
        if (found == decoder.outputs.end()) return QXNETSDK_ERROR_NOT_FOUND;
        QXSIM_DECODER_OUTPUT& state = found->second.state;
        std::copy_n(record.first, 4, state.firstOption);
        std::copy_n(record.second, 4, state.secondOption);
        // Counts accepted writes, including those that repeat the values already stored.
        ++state.optionWrites;
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_ControlDeviceEx(int64_t login, uint32_t command, void* input,
                                             void* output, int32_t waitMs) {
    // The output pointer is recorded as given or not given; the command handled below writes
    // nothing through it.
    Call call("QXNETSDK_ControlDeviceEx", {login, command, output != nullptr, waitMs});
    if (command == QXNETSDK_CONTROL_OUTPUT_NAMES)
        call.keepRecord(input, input ? sizeof(OutputNameRecord) : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        if (command != QXNETSDK_CONTROL_OUTPUT_NAMES) return QXNETSDK_ERROR_NOT_SUPPORTED;
        OutputNameRecord record;
        // The value of show must be 0 or 1; anything larger is refused and leaves namesShown as it
        // was.
        if (!qxsim::readRecord(input, record) || record.show > 1) return QXNETSDK_ERROR_PARAMETER;
        decoder.namesShown = record.show == 1;
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetSplitAudioOuput(int64_t login, const SplitAudioRecord* record,
                                                SplitSizeReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_SetSplitAudioOuput", {login, waitMs});
    call.keepRecord(record, record ? sizeof *record : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitAudioRecord asked;
        SplitSizeReply answer;
        // The reply must be readable too, although no result is written to it. A mode other than
        // on or off is refused before the window is looked up.
        if (!qxsim::readRecord(record, asked) || !qxsim::readRecord(reply, answer) ||
            (asked.mode != QXNETSDK_SPLIT_AUDIO_ON && asked.mode != QXNETSDK_SPLIT_AUDIO_OFF))
            return QXNETSDK_ERROR_PARAMETER;
        uint32_t error = 0;
        // When there is no window, the code windowOf put in error becomes the result; otherwise
        // the initial 0 has to survive as success.
        qxsim::DecoderWindow* window = qxsim::windowOf(decoder, asked.channel, asked.window, error);
        if (window) window->audio = asked.mode == QXNETSDK_SPLIT_AUDIO_ON;
        return error;
    });
}

}  // extern "C"
