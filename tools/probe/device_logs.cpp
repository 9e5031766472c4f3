#include "device_logs.h"

#include <vector>

#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr int64_t kWaitMs = 3000;
constexpr int32_t kMostLosses = 256;

// These devices put an entry's type in its first value and its time, packed, in its second.
void showLogEntry(const SDK_LOG_ENTRY& entry) {
    const uint64_t packed = entry.values[1];
    say("  20%02llu-%02llu-%02llu %02llu:%02llu:%02llu  %-8s %-16s %s",
        static_cast<unsigned long long>(packed >> 26),
        static_cast<unsigned long long>((packed >> 22) & 0xF),
        static_cast<unsigned long long>((packed >> 17) & 0x1F),
        static_cast<unsigned long long>((packed >> 12) & 0x1F),
        static_cast<unsigned long long>((packed >> 6) & 0x3F),
        static_cast<unsigned long long>(packed & 0x3F), entry.source, entry.title, entry.detail);
}

}  // namespace

bool printLogPages(const AdapterApi& api, int64_t login, int64_t pages, int64_t pageSize) {
    const int64_t query = api.startQueryLog(login, 0, kWaitMs);
    say("SDK_StartQueryLog: %s", describeResult(query).c_str());
    if (query <= 0) return false;
    bool ok = true;
    std::vector<SDK_LOG_ENTRY> entries(static_cast<size_t>(pageSize));
    for (int64_t page = 1; page <= pages; ++page) {
        SDK_LOG_PAGE next{pageSize, entries.data(), 0};
        const int64_t read = api.queryNextLog(query, &next, kWaitMs);
        const int64_t returned = read == SDK_OK ? next.returned : 0;
        say("SDK_QueryNextLog page %lld of up to %lld: %s, %lld entries",
            static_cast<long long>(page), static_cast<long long>(pageSize),
            describeResult(read).c_str(), static_cast<long long>(returned));
        ok &= read == SDK_OK;
        for (int64_t i = 0; i < returned; ++i)
            showLogEntry(entries[static_cast<size_t>(i)]);
        if (returned == 0) break;  // the log's end, or a refusal
    }
    const int64_t stopped = api.stopQueryLog(query);
    say("SDK_StopQueryLog: %s", describeResult(stopped).c_str());
    return ok && stopped == SDK_OK;
}

bool printVideoLosses(const AdapterApi& api, int64_t login, int64_t channel, const SDK_TIME& start,
                      const SDK_TIME& end, const std::string& range) {
    std::vector<SDK_VIDEO_LOSS_LOG> losses(kMostLosses);
    int32_t count = 0;
    const int64_t found = api.queryChannelVideoLostLogs(
        login, static_cast<uint32_t>(channel), &start, &end, losses.data(), kMostLosses, &count);
    say("SDK_QueryChannelVideoLostLogs channel %lld %s: %s, %d entries",
        static_cast<long long>(channel), range.c_str(), describeResult(found).c_str(), count);
    for (int32_t i = 0; found == SDK_OK && i < count && i < kMostLosses; ++i) {
        const SDK_VIDEO_LOSS_LOG& loss = losses[static_cast<size_t>(i)];
        // The device counts years from 2000.
        say("  20%02lld-%02lld-%02lld %02lld:%02lld:%02lld  video %s",
            static_cast<long long>(loss.year), static_cast<long long>(loss.month),
            static_cast<long long>(loss.day), static_cast<long long>(loss.hour),
            static_cast<long long>(loss.minute), static_cast<long long>(loss.second),
            loss.lost ? "lost" : "back");
    }
    return found == SDK_OK;
}

}  // namespace probe
