#include "face_logs_demo.h"

#include <cstdio>
#include <string>

#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr int64_t kWaitMs = 3000;
constexpr int64_t kChannel = 0;
constexpr uint32_t kSimilarity = 80;
constexpr int64_t kPageSize = 5;

template <size_t N>
void setText(char (&field)[N], const char* text) {
    std::snprintf(field, N, "%s", text);
}

// Every step reports its result; the demo goes on after a failure and says so at the end.
bool report(const char* step, int64_t result) {
    say("%s: %s", step, describeResult(result).c_str());
    return result == SDK_OK;
}

bool faceLibrary(const AdapterApi& api, int64_t login) {
    char id[SDK_FACE_GROUP_ID_BYTES + 1] = {};  // the adapter writes exactly 7 bytes
    const int64_t added = api.faceGroupAdd(login, "Staff", id, kWaitMs);
    say("SDK_FaceCompareGroupAdd \"Staff\": %s, group %s", describeResult(added).c_str(), id);
    if (added != SDK_OK) return false;

    SDK_FACE_PERSON person{};
    setText(person.text1, "Ada Lovelace");
    setText(person.groupId, id);
    setText(person.groupName, "Staff");
    setText(person.text3, "badge 0042");
    const int64_t enrolled = api.facePersonAdd(login, &person, kWaitMs);
    say("SDK_FaceCompareGroupPersonAdd \"%s\": %s, person %s", person.text1,
        describeResult(enrolled).c_str(), person.uid);

    bool ok = enrolled == SDK_OK;
    ok &= report("SDK_FaceCompareGroupUpdate to \"Staff and contractors\"",
                 api.faceGroupUpdate(login, id, "Staff and contractors", kWaitMs));
    setText(person.groupName, "Staff and contractors");
    setText(person.text3, "badge 0042, second floor");
    ok &= report("SDK_FaceCompareGroupPersonUpdate", api.facePersonUpdate(login, &person, kWaitMs));
    char step[96];
    std::snprintf(step, sizeof step, "SDK_FaceCompareGroupArm channel %lld at %u%%",
                  static_cast<long long>(kChannel), kSimilarity);
    ok &= report(step, api.faceGroupArm(login, kChannel, id, kSimilarity, kWaitMs));
    ok &= report("SDK_FaceCompareGroupDisrm", api.faceGroupDisarm(login, kChannel, id, kWaitMs));
    ok &= report("SDK_FaceCompareGroupPersonDel", api.facePersonDel(login, &person, kWaitMs));
    ok &= report("SDK_FaceCompareGroupDel", api.faceGroupDel(login, id, kWaitMs));
    return ok;
}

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

bool logPages(const AdapterApi& api, int64_t login) {
    const int64_t query = api.startQueryLog(login, 0, kWaitMs);
    say("SDK_StartQueryLog: %s", describeResult(query).c_str());
    if (query <= 0) return false;
    bool ok = true;
    for (int page = 1; page <= 2; ++page) {
        SDK_LOG_ENTRY entries[kPageSize];
        SDK_LOG_PAGE next{kPageSize, entries, 0};
        const int64_t read = api.queryNextLog(query, &next, kWaitMs);
        say("SDK_QueryNextLog page %d of up to %lld: %s, %lld entries", page,
            static_cast<long long>(kPageSize), describeResult(read).c_str(),
            static_cast<long long>(read == SDK_OK ? next.returned : 0));
        ok &= read == SDK_OK;
        for (int64_t i = 0; read == SDK_OK && i < next.returned; ++i)
            showLogEntry(entries[i]);
    }
    ok &= report("SDK_StopQueryLog", api.stopQueryLog(query));
    return ok;
}

bool videoLosses(const AdapterApi& api, int64_t login) {
    const SDK_TIME start{sizeof(SDK_TIME), 2024, 5, 17, 0, 0, 0};
    const SDK_TIME end{sizeof(SDK_TIME), 2024, 5, 17, 23, 59, 59};
    SDK_VIDEO_LOSS_LOG losses[16];
    int32_t count = 0;
    const int64_t found = api.queryChannelVideoLostLogs(login, static_cast<uint32_t>(kChannel),
                                                        &start, &end, losses, 16, &count);
    say("SDK_QueryChannelVideoLostLogs channel %lld on 2024-05-17: %s, %d entries",
        static_cast<long long>(kChannel), describeResult(found).c_str(), count);
    for (int32_t i = 0; found == SDK_OK && i < count; ++i) {
        const SDK_VIDEO_LOSS_LOG& loss = losses[i];
        // The device counts years from 2000.
        say("  20%02lld-%02lld-%02lld %02lld:%02lld:%02lld  video %s",
            static_cast<long long>(loss.year), static_cast<long long>(loss.month),
            static_cast<long long>(loss.day), static_cast<long long>(loss.hour),
            static_cast<long long>(loss.minute), static_cast<long long>(loss.second),
            loss.lost ? "lost" : "back");
    }
    return found == SDK_OK;
}

}  // namespace

bool runFaceLogsDemo(const AdapterApi& api, int64_t login) {
    const bool faces = faceLibrary(api, login);
    const bool pages = logPages(api, login);
    const bool losses = videoLosses(api, login);
    return faces && pages && losses;
}

}  // namespace probe
