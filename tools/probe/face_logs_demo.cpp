#include "face_logs_demo.h"

#include <cstdio>
#include <string>

#include "device_logs.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr int64_t kWaitMs = 3000;
constexpr int64_t kChannel = 0;
constexpr uint32_t kSimilarity = 80;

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

}  // namespace

bool runFaceLogsDemo(const AdapterApi& api, int64_t login) {
    const bool faces = faceLibrary(api, login);
    const bool pages = printLogPages(api, login, 2, 5);
    const SDK_TIME start{sizeof(SDK_TIME), 2024, 5, 17, 0, 0, 0};
    const SDK_TIME end{sizeof(SDK_TIME), 2024, 5, 17, 23, 59, 59};
    const bool losses = printVideoLosses(api, login, 0, start, end, "on 2024-05-17");
    return faces && pages && losses;
}

}  // namespace probe
