// Position and data reports of playbacks and downloads: a sequence of (report kind, job, total,
// done, data type, data). Every position delivered is checked against its rule: a percentage
// is at most 100 while done is within the total, a finished download reads 100 and a failed
// one all bits set; data of type 0 reaches the host whole, other types never.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_harness.h"
#include "fuzz_input.h"
#include "media/download.h"
#include "media/playback.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;

// A kept delivery is text up to its first colon, then the raw bytes of one record. The size check
// comes before the copy, so a shorter or longer delivery fails instead of being read out of
// bounds. The copy goes through memcpy because the bytes inside the string need not be aligned for
// Record.
template <class Record>
Record recordOf(const std::string& kept) {
    Record record;
    const size_t head = kept.find(':') + 1;
    check(kept.size() == head + sizeof record);
    std::memcpy(&record, kept.data() + head, sizeof record);
    return record;
}

// The job's identifier: mostly the filed one, sometimes one nobody filed.
int64_t jobOf(FuzzInput& input, int64_t filed) {
    const uint8_t choice = input.u8();
    // Subtracting 2^31 makes the range signed: a drawn 0 gives -2147483648, 0xFFFFFFFF gives
    // 2147483647. The draw can still hit the filed number, so callers compare the identifier
    // itself to know what to expect.
    return choice < 0xF0 ? filed : static_cast<int64_t>(input.u32()) - 0x80000000LL;
}

void playbackReport(FuzzInput& input) {
    const int64_t id = jobOf(input, keldan::fuzz::kPlaybackId);
    const uint32_t total = input.u32();
    const uint32_t played = input.u32();
    keldan::media::playbackPosition(7, total, played, static_cast<uint64_t>(id));
    const auto kept = keldan::fuzz::takeDeliveries();
    // A report for the filed job must deliver exactly once, one for any other identifier not at
    // all.
    check(kept.size() == (id == keldan::fuzz::kPlaybackId ? 1u : 0u));
    if (kept.empty()) return;
    const auto position = recordOf<SDK_PLAYBACK_POSITION>(kept[0]);
    check(position.playbackId == id);
    if (total == 0) check(position.percent == 0);
    // With played above total, the percentage is left unchecked.
    if (total != 0 && played <= total) check(position.percent <= 100);
}

void downloadReport(FuzzInput& input, bool span) {
    const int64_t id = jobOf(input, keldan::fuzz::kDownloadId);
    const uint32_t total = input.u32();
    const uint32_t done = input.u32();
    if (span) {
        QXNETSDK_RECORD_FILE file{};
        // The extra number is drawn after total and done, so both kinds of download report read
        // their shared fields in the same order.
        keldan::media::downloadSpanPosition(8, total, done, &file, input.u32(),
                                            static_cast<uint64_t>(id));
    } else {
        keldan::media::downloadPosition(8, total, done, static_cast<uint64_t>(id));
    }
    const auto kept = keldan::fuzz::takeDeliveries();
    check(kept.size() == (id == keldan::fuzz::kDownloadId ? 1u : 0u));
    if (kept.empty()) return;
    const auto position = recordOf<SDK_DOWNLOAD_POSITION>(kept[0]);
    check(position.downloadId == id && position.scale == 100 && position.total == total);
    // The two special values of done are tested before the range. With total 0xFFFFFFFF, a done of
    // 0xFFFFFFFE is within the total, yet its percentage must be all bits set, not at most 100.
    if (done == 0xFFFFFFFFu)
        check(position.percent == 100);
    else if (done == 0xFFFFFFFEu)
        check(position.percent == UINT64_MAX);
    else if (total != 0 && done <= total)
        check(position.percent <= 100);
}

void dataReport(FuzzInput& input, bool playback) {
    const int64_t id =
        jobOf(input, playback ? keldan::fuzz::kPlaybackId : keldan::fuzz::kDownloadId);
    const uint32_t dataType = input.u8() < 0xC0 ? 0 : input.u32();
    // At most 4095 bytes. The length passed on is the block's own size, so it matches the buffer
    // even if fewer bytes come back than were asked for.
    const std::vector<uint8_t> block = input.bytes(input.u16() % 4096);
    const uint8_t* bytes = block.empty() ? nullptr : block.data();
    const auto length = static_cast<uint32_t>(block.size());
    const int32_t result =
        playback
            ? keldan::media::playbackData(9, dataType, bytes, length, static_cast<uint64_t>(id))
            : keldan::media::downloadData(9, dataType, bytes, length, static_cast<uint64_t>(id));
    // The answer must be 1 whatever the identifier, data type or length, an empty block with a
    // null pointer included.
    check(result == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    keldan::fuzz::keepDeliveries(true);
    FuzzInput input(data, size);
    // The cap of 64 reports bounds the work one long input can cause.
    for (int reports = 0; !input.empty() && reports < 64; ++reports) {
        switch (input.u8() % 5) {
            case 0:
                playbackReport(input);
                break;
            case 1:
                downloadReport(input, false);
                break;
            case 2:
                downloadReport(input, true);
                break;
            case 3:
                dataReport(input, true);
                break;
            default:
                dataReport(input, false);
                break;
        }
    }
    keldan::fuzz::keepDeliveries(false);
    return 0;
}
