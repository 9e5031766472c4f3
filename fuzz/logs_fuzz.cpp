// A device's log as the host reads it: page by page through a log query, and the video losses
// of one channel, picked from the device's video entries 61 at a time. The device holds any
// entries (any kinds, types and times, texts with or without their NUL, channels named in any
// way), may report more entries than it wrote, and any read may fail.
// Pages: each holds the device's next entries, each as the host's record must give it, then
// the empty slots the device counted, and the rest of the host's array stays untouched; read
// with pages of any sizes, one failing now and then, the log reads as it would at once.
// Losses: the host gets the losses and returns its channel's entries give, in order, at most
// its maximum; a smaller maximum gives the first of them, and so does a search cut short by a
// failed read.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "logs/video_loss_text.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;
using keldan::fuzz::untouched;

constexpr int64_t kWait = 1000;
constexpr uint32_t kLost = QXNETSDK_LOG_VIDEO_LOST;
constexpr uint32_t kBack = QXNETSDK_LOG_VIDEO_BACK;
constexpr size_t kMaxEntries = 160;  // about three pages of video entries
constexpr int32_t kMaxPages = 64;
constexpr uint32_t kDeviceError = 0x80000068;

// ---- The device's log ------------------------------------------------------------------------

// A channel named the way the device does, with the number the text must read as.
void nameChannel(QXSIM_LOG_ENTRY& entry, FuzzInput& input) {
    const uint32_t channel = input.u8() % 6;
    const std::vector<uint8_t> lead = input.bytes(input.u8() % 24);
    std::string text;
    for (uint8_t byte : lead) {
        if (byte != '<' && byte != '\0') text += static_cast<char>(byte);
    }
    text += "<Channel:" + std::to_string(channel) + ">";
    std::memset(entry.text, 0, sizeof entry.text);
    std::memcpy(entry.text, text.data(), std::min(text.size(), sizeof entry.text));
    check(keldan::logs::channelNumberOf(text) == channel);
}

QXNETSDK_TIME timeOf(FuzzInput& input) {
    QXNETSDK_TIME time{};
    time.year = 2024 + input.u8() % 3;
    time.month = input.u8() % 14;
    time.day = input.u8() % 33;
    time.hour = input.u8() % 25;
    time.minute = input.u8() % 61;
    time.second = input.u8() % 61;
    return time;
}

QXSIM_LOG_ENTRY entryOf(FuzzInput& input) {
    QXSIM_LOG_ENTRY entry{};
    const uint8_t shape = input.u8();
    entry.kind = (shape & 3) != 0 ? QXNETSDK_LOG_KIND_VIDEO : input.u8();
    constexpr std::array<uint32_t, 3> kTypes{kLost, kBack, 795};
    const uint32_t type = (shape >> 2) & 3;
    entry.type = type < kTypes.size() ? kTypes[type] : input.u32();
    entry.time = timeOf(input);
    if (shape & 0x10) {
        for (uint32_t& value : entry.values)
            value = input.u32();
    }
    if (shape & 0x20) keldan::fuzz::fillText(entry.source, sizeof entry.source, input);
    if (shape & 0x40) keldan::fuzz::fillText(entry.title, sizeof entry.title, input);
    if (shape & 0x80)
        keldan::fuzz::fillText(entry.text, sizeof entry.text, input);
    else
        nameChannel(entry, input);
    return entry;
}

std::vector<QXSIM_LOG_ENTRY> logOf(FuzzInput& input) {
    std::vector<QXSIM_LOG_ENTRY> entries(input.u8() % kMaxEntries);
    for (QXSIM_LOG_ENTRY& entry : entries)
        entry = entryOf(input);
    return entries;
}

// ---- Pages -----------------------------------------------------------------------------------

// The host's entry of a device entry (null: an empty slot the device counted), on top of an
// untouched record.
SDK_LOG_ENTRY expectedEntry(const QXSIM_LOG_ENTRY* from) {
    SDK_LOG_ENTRY entry;
    std::memset(&entry, kUntouched, sizeof entry);
    // An empty slot reads as zero values and empty texts.
    const QXSIM_LOG_ENTRY blank{};
    const QXSIM_LOG_ENTRY& device = from ? *from : blank;
    entry.values[0] = device.type;
    entry.values[1] = from ? QXSIM_PackLogTime(&device.time) : 0;
    for (size_t k = 0; k < std::size(device.values); ++k)
        entry.values[2 + k] = device.values[k];
    keldan::fuzz::expectText(entry.source, device.source);
    keldan::fuzz::expectText(entry.title, device.title);
    // A page's entry carries the first 1024 bytes of the device's text.
    keldan::fuzz::expectText(entry.detail, sizeof entry.detail, device.text, sizeof entry.detail);
    return entry;
}

// The page size the host asks for, and whether the read fails at the device.
struct PageRead {
    int64_t maximum;
    bool fails;
};

PageRead pageRead(FuzzInput& input) {
    const uint8_t choice = input.u8();
    if (choice >= 0xF8) return {-static_cast<int64_t>(choice & 3), false};
    return {1 + choice % 48, (choice & 0x40) != 0 && input.u8() < 0x30};
}

class LogReader {
  public:
    LogReader(int64_t login, const std::vector<QXSIM_LOG_ENTRY>& log, uint32_t extra)
        : log_(log), extra_(extra) {
        query_ = SDK_StartQueryLog(login, 0, kWait);
        check(query_ > 0);
    }
    ~LogReader() { check(SDK_StopQueryLog(query_) == SDK_OK); }
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    bool done() const { return next_ == log_.size() && endRead_; }

    void read(PageRead how) {
        // One slot more than the host gives, so that a write past its array shows.
        const size_t room = static_cast<size_t>(std::max<int64_t>(how.maximum, 0)) + 1;
        std::vector<SDK_LOG_ENTRY> entries(room);
        std::memset(entries.data(), kUntouched, room * sizeof(SDK_LOG_ENTRY));
        SDK_LOG_PAGE page{how.maximum, entries.data(), -7};
        if (how.fails) QXSIM_FailCall("QXNETSDK_QueryNextLog", 1, kDeviceError);
        const int64_t result = SDK_QueryNextLog(query_, &page, kWait);
        if (how.maximum < 1) {
            check(result == SDK_E_INVALID_ARGUMENT && page.returned == -7);
            check(untouched(entries.data(), room * sizeof(SDK_LOG_ENTRY)));
            return;
        }
        if (how.fails) {
            // Nothing is written, and the device goes on where it was.
            check(result == SDK_FAILED && page.returned == -7);
            check(untouched(entries.data(), room * sizeof(SDK_LOG_ENTRY)));
            return;
        }
        check(result == SDK_OK);
        const size_t wanted = static_cast<size_t>(how.maximum);
        const size_t written = std::min(wanted, log_.size() - next_);
        const size_t returned = std::min(wanted, written + extra_);
        check(page.returned == static_cast<int64_t>(returned));
        for (size_t i = 0; i < room; ++i) {
            const SDK_LOG_ENTRY& entry = entries[i];
            if (i >= returned) {
                check(untouched(&entry, sizeof entry));
                continue;
            }
            const SDK_LOG_ENTRY expected = expectedEntry(i < written ? &log_[next_ + i] : nullptr);
            check(std::memcmp(&entry, &expected, sizeof entry) == 0);
        }
        next_ += written;
        if (written == 0) endRead_ = true;
    }

  private:
    const std::vector<QXSIM_LOG_ENTRY>& log_;
    const uint32_t extra_;
    int64_t query_ = 0;
    size_t next_ = 0;       // the device's next entry
    bool endRead_ = false;  // a read found the log's end
};

void pages(FuzzInput& input, const keldan::fuzz::StandInDevice& camera,
           const std::vector<QXSIM_LOG_ENTRY>& log, uint32_t extra) {
    LogReader reader(camera.login, log, extra);
    for (int32_t reads = 0; reads < kMaxPages && !input.empty(); ++reads)
        reader.read(pageRead(input));
    // What is left, in pages big enough to end within the bound.
    for (int32_t reads = 0; reads < kMaxPages && !reader.done(); ++reads)
        reader.read({static_cast<int64_t>(kMaxEntries) / 3 + 1, false});
    check(reader.done());
}

// ---- Video losses ----------------------------------------------------------------------------

SDK_TIME hostTime(FuzzInput& input, bool wide, bool end) {
    if (wide)
        return end ? SDK_TIME{56, 2063, 99, 99, 99, 99, 99} : SDK_TIME{56, 2000, 0, 0, 0, 0, 0};
    const QXNETSDK_TIME time = timeOf(input);
    return SDK_TIME{56, time.year, time.month, time.day, time.hour, time.minute, time.second};
}

auto timeKey(const QXNETSDK_TIME& time) {
    return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

QXNETSDK_TIME libraryTime(const SDK_TIME& time) {
    return {static_cast<uint32_t>(time.year),   static_cast<uint32_t>(time.month),
            static_cast<uint32_t>(time.day),    static_cast<uint32_t>(time.hour),
            static_cast<uint32_t>(time.minute), static_cast<uint32_t>(time.second)};
}

SDK_VIDEO_LOSS_LOG expectedLoss(const QXSIM_LOG_ENTRY& entry) {
    SDK_VIDEO_LOSS_LOG loss;
    std::memset(&loss, kUntouched, sizeof loss);
    const uint32_t packed = QXSIM_PackLogTime(&entry.time);
    loss.year = packed >> 26;
    loss.month = (packed >> 22) & 0xF;
    loss.day = (packed >> 17) & 0x1F;
    loss.hour = (packed >> 12) & 0x1F;
    loss.minute = (packed >> 6) & 0x3F;
    loss.second = packed & 0x3F;
    loss.lost = entry.type == kLost ? 1 : 0;
    return loss;
}

// Every loss and return of the channel, as a search without a maximum finds them, and after how
// many of the device's entries of the range each was found.
struct Loss {
    SDK_VIDEO_LOSS_LOG log;
    size_t position;
};

std::vector<Loss> lossesOf(const std::vector<QXSIM_LOG_ENTRY>& log, uint32_t channel,
                           const SDK_TIME& start, const SDK_TIME& end) {
    const QXNETSDK_TIME from = libraryTime(start);
    const QXNETSDK_TIME to = libraryTime(end);
    std::vector<Loss> losses;
    size_t position = 0;
    for (const QXSIM_LOG_ENTRY& entry : log) {
        if (entry.kind != QXNETSDK_LOG_KIND_VIDEO || timeKey(entry.time) < timeKey(from) ||
            timeKey(to) < timeKey(entry.time))
            continue;
        ++position;
        if (entry.type != kLost && entry.type != kBack) continue;
        const std::string_view text(entry.text, strnlen(entry.text, sizeof entry.text));
        if (keldan::logs::channelNumberOf(text) != uint64_t{channel} + 1) continue;
        losses.push_back({expectedLoss(entry), position});
    }
    return losses;
}

struct Search {
    int64_t result;
    int32_t count;
    std::vector<SDK_VIDEO_LOSS_LOG> logs;  // one more than the maximum
};

Search search(int64_t login, uint32_t channel, const SDK_TIME& start, const SDK_TIME& end,
              int32_t maximum) {
    Search found{0, -7, std::vector<SDK_VIDEO_LOSS_LOG>(std::max(maximum, 0) + size_t{1})};
    std::memset(found.logs.data(), kUntouched, found.logs.size() * sizeof(SDK_VIDEO_LOSS_LOG));
    found.result = SDK_QueryChannelVideoLostLogs(login, channel, &start, &end, found.logs.data(),
                                                 maximum, &found.count);
    return found;
}

// The search found `expected` losses, the first of `losses`.
void checkFound(const Search& found, const std::vector<Loss>& losses, size_t expected) {
    check(found.count == static_cast<int32_t>(expected));
    for (size_t i = 0; i < found.logs.size(); ++i) {
        if (i < expected)
            check(std::memcmp(&found.logs[i], &losses[i].log, sizeof(SDK_VIDEO_LOSS_LOG)) == 0);
        else
            check(untouched(&found.logs[i], sizeof(SDK_VIDEO_LOSS_LOG)));
    }
}

void videoLosses(FuzzInput& input, const keldan::fuzz::StandInDevice& camera,
                 const std::vector<QXSIM_LOG_ENTRY>& log) {
    const uint8_t choice = input.u8();
    const uint32_t channel = (choice & 0x80) ? input.u32() : choice % 5;
    const bool wide = (choice & 0x40) == 0;
    const SDK_TIME start = hostTime(input, wide, false);
    const SDK_TIME end = hostTime(input, wide, true);
    const uint8_t maximumChoice = input.u8();
    const int32_t maximum = maximumChoice >= 0xF0 ? input.i32() % 4096 : maximumChoice % 64;
    const std::vector<Loss> losses = lossesOf(log, channel, start, end);

    const Search whole = search(camera.login, channel, start, end, maximum);
    check(whole.result == SDK_OK);
    const size_t expected = std::min<size_t>(losses.size(), std::max(maximum, 0));
    checkFound(whole, losses, expected);
    if (maximum < 1) return;

    // The search cut short: read `pages` of the device's log, then a read that fails.
    const auto pages = static_cast<int32_t>(input.u8() % 4);
    QXSIM_FailCall("QXNETSDK_QueryDeviceLog", pages + 1, kDeviceError);
    const Search cut = search(camera.login, channel, start, end, maximum);
    QXSIM_ClearScripts();
    const size_t read = static_cast<size_t>(pages) * QXNETSDK_LOG_KIND_ENTRIES;
    size_t before = 0;
    while (before < expected && losses[before].position <= read)
        ++before;
    check(cut.result == (pages == 0 ? SDK_FAILED : SDK_OK));
    checkFound(cut, losses, before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& camera = keldan::fuzz::camera();
    const uint8_t mode = input.u8();
    // A device that reports more than it wrote, but never a whole page more.
    const uint32_t extra = (mode & 0x0E) == 0x0E ? input.u8() % QXNETSDK_LOG_KIND_ENTRIES : 0;
    const std::vector<QXSIM_LOG_ENTRY> log = logOf(input);
    check(QXSIM_SetDeviceLog(camera.device, log.data(), static_cast<int32_t>(log.size())));
    check(QXSIM_SetLogOverReport(camera.device, static_cast<int32_t>(extra)));
    if (mode & 1)
        videoLosses(input, camera, log);
    else
        pages(input, camera, log, extra);
    QXSIM_SetLogOverReport(camera.device, 0);
    return 0;
}
