// A device's talk capability reply: any formats, any count it announces and any reply length
// it reports, and any wanted type. A reply of the wrong length or without a format leaves the
// host's record as it was; otherwise the host gets the first format of the wanted type among
// those the reply holds, or the first one.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "media/talk.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
constexpr size_t kFormatsThatFit = (QXNETSDK_TALK_FORMATS_SIZE - 4) / sizeof(QXNETSDK_TALK_FORMAT);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    keldan::fuzz::FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& camera = keldan::fuzz::camera();
    const uint8_t lengthChoice = input.u8();
    const uint32_t replyLength = lengthChoice < 0xE0 ? QXNETSDK_TALK_FORMATS_SIZE : input.u32();
    const uint8_t countChoice = input.u8();
    const int32_t wanted = static_cast<int8_t>(input.u8());
    std::vector<QXNETSDK_TALK_FORMAT> formats(input.u8() % (kFormatsThatFit + 4));
    for (QXNETSDK_TALK_FORMAT& format : formats) {
        std::memset(&format, 0, sizeof format);
        format.type = static_cast<int8_t>(input.u8());
        const std::vector<uint8_t> rest = input.bytes(input.u8() % sizeof format);
        keldan::fuzz::copyInto(reinterpret_cast<uint8_t*>(&format) + 4, sizeof format - 4, rest);
    }
    const int32_t reported =
        countChoice < 0xE0 ? static_cast<int32_t>(formats.size()) : input.i32();
    check(QXSIM_SetTalkFormats(camera.device, formats.data(), static_cast<uint32_t>(formats.size()),
                               reported, replyLength));

    SDK_TALK_FORMAT host;
    std::memset(&host, keldan::fuzz::kUntouched, sizeof host);
    SDK_TALK_FORMAT before = host;
    const int64_t result = SDK_ApplyTalk(camera.login, wanted, &host);
    if (replyLength != QXNETSDK_TALK_FORMATS_SIZE || reported < 1) {
        check(result == SDK_E_TALK_CAPS_INVALID && std::memcmp(&host, &before, sizeof host) == 0);
        return 0;
    }
    // The reply holds what the device stored of its formats; the rest of it reads as zeros.
    const size_t scanned = std::min<size_t>(reported, kFormatsThatFit);
    QXNETSDK_TALK_FORMAT chosen{};
    if (!formats.empty()) chosen = formats[0];
    for (size_t i = 0; i < scanned; ++i) {
        const int32_t type = i < formats.size() ? formats[i].type : 0;
        if (keldan::media::normalisedTalkType(type) == wanted) {
            chosen = i < formats.size() ? formats[i] : QXNETSDK_TALK_FORMAT{};
            break;
        }
    }
    check(result == chosen.type && host.type == chosen.type &&
          host.bitsPerSample == chosen.bitsPerSample &&
          host.sampleRate == static_cast<int64_t>(chosen.sampleRate));
    keldan::fuzz::readWhole(&host, sizeof host);
    return 0;
}
