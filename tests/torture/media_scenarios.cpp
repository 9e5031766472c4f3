// Torture scenarios of live view, record search and tags, playback, downloads and talk.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media_fixture.h"
#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

// The seven initialisers are followed by nine zero bytes, so calls that pass sizeof kBlock send 16
// bytes.
constexpr uint8_t kBlock[16] = {0, 0, 1, 0xBA, 1, 2, 3};

// A camera whose channel 1 holds three recordings on 2026-01-10, from 08:00 on.
struct Recorded {
    QXSIM_DEVICE camera;
    // The simulator's setup calls take this id. Calls to the adapter take the login handle
    // instead, and both are int64_t, so the compiler won't catch a mix-up.
    int64_t device = 0;
};

// Each recording fills one clock hour, and its name, size and kind follow from the index. For i =
// 2 that is ch01_10.rec, 10:00:00 to 10:59:59, 4098 bytes, kind 3. Searches below depend on these
// hours, so moving them changes which files a time range meets.
Recorded recordCamera(const char* address) {
    Recorded recorded{simDevice(address)};
    recorded.device = addDevice(recorded.camera);
    std::vector<QXNETSDK_RECORD_FILE> files(3);
    for (uint32_t i = 0; i < files.size(); ++i) {
        QXNETSDK_RECORD_FILE& file = files[i];
        file.channel = 1;
        std::snprintf(file.fileName, sizeof file.fileName, "ch01_%02u.rec", 8 + i);
        file.fileSize = 4096 + i;
        file.start = QXNETSDK_TIME{2026, 1, 10, 8 + i, 0, 0};
        file.end = QXNETSDK_TIME{2026, 1, 10, 8 + i, 59, 59};
        file.kind = static_cast<uint8_t>(1 + i);
    }
    // The count is written out here and has to stay equal to the size of the vector above.
    QXSIM_SetRecordings(recorded.device, 1, files.data(), 3);
    return recorded;
}

// Such a camera, logged in with its message callback; 0 when that failed.
int64_t loginRecorded(Run& run, const char* address, Recorded* recorded = nullptr) {
    const Recorded added = recordCamera(address);
    // Filled before the login is tried, so the caller has the device id even when 0 comes back.
    if (recorded) *recorded = added;
    return loginWithMessages(run, added.camera);
}

// The channel's files of the recorded day, as the host finds them.
void queryFiles(Run& run, int64_t login, std::vector<SDK_RECORD_FILE_INFO>& files) {
    const SDK_TIME start = sdkTime(2026, 1, 10, 0, 0, 0);
    const SDK_TIME end = sdkTime(2026, 1, 10, 23, 59, 59);
    int64_t count = 0;
    // The size of the vector is the room offered, and it is not resized afterwards. The count
    // found is dropped, so entries beyond it keep the zeroes they were created with.
    run.call("SDK_QueryRecordFile", {"QXNETSDK_SetDeviceMode"}, [&] {
        return SDK_QueryRecordFile(login, 1, 0, 0, &start, &end, static_cast<int64_t>(files.size()),
                                   files.data(), &count, 3000, 0, 0, nullptr);
    });
}

// The tag starts zeroed and each copy stops one byte short of its field, so a name that is too
// long is cut but still ends in a null. The time, 08:30, falls inside the first recording.
SDK_RECORD_TAG tagNamed(const char* name) {
    SDK_RECORD_TAG tag{};
    tag.time = sdkTime(2026, 1, 10, 8, 30, 0);
    std::strncpy(tag.name, name, sizeof tag.name - 1);
    std::strncpy(tag.owner, "operator", sizeof tag.owner - 1);
    return tag;
}

// The name is fixed, so a later run meets the same path. Each caller removes its file itself.
std::string savePath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

// Starts a stream, pushes one block through it, takes a picture and stops it, then hands over a
// push on the old handle for use after the stop. Steps that need the handle are skipped when the
// start failed, yet the second stream is still tried.
void liveView(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.2.0.1");
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    HostRecorder& data = run.host("live");
    const int64_t live = run.call(
        "SDK_StartRealPlay", {"QXNETSDK_MakeKeyFrame", "QXNETSDK_SetRealplayBufferPolicy"},
        [&] { return SDK_StartRealPlay(login, 5, 1, 1, data.user(), 0, data.callback()); });
    if (live > 0) {
        QXSIM_PushLiveData(live, 0, kBlock, sizeof kBlock, 1);
        const std::string file = savePath("keldan-torture-capture.jpg");
        run.call("SDK_CapturePicture", {},
                 [&] { return SDK_CapturePicture(live, file.c_str(), 0, 0); });
        // Removing a file that doesn't exist is no error for this call, so it also holds when the
        // capture was refused and wrote nothing.
        std::filesystem::remove(file);
        // The holder goes even when the library refuses the stop.
        run.call("SDK_StopRealPlay", {}, [&] { return SDK_StopRealPlay(live); });
        // The lambda copies the handle because it may run after this function has returned and its
        // locals are gone.
        run.stopped("live", [live] { QXSIM_PushLiveData(live, 0, kBlock, sizeof kBlock, 1); });
    }
    // A second stream stays open for the cleanup to end.
    HostRecorder& second = run.host("second live");
    // The handle is not kept, so nothing in this scenario can stop the stream by itself. It has
    // its own recorder, which keeps its deliveries apart from those of the stopped stream.
    run.call(
        "SDK_StartRealPlay", {"QXNETSDK_MakeKeyFrame", "QXNETSDK_SetRealplayBufferPolicy"},
        [&] { return SDK_StartRealPlay(login, 6, 2, 0, second.user(), 0, second.callback()); });
    logout(run, login);
}

void recordSearchAndTags(Run& run) {
    const int64_t login = loginRecorded(run, "10.2.0.2");
    if (login == 0) return;
    // Room for four, one more than the three recordings of the day.
    std::vector<SDK_RECORD_FILE_INFO> files(4);
    queryFiles(run, login, files);
    uint8_t status[32] = {};
    const SDK_TIME month = sdkTime(2026, 1, 1, 0, 0, 0);
    run.call("SDK_QueryRecordStatus", {},
             [&] { return SDK_QueryRecordStatus(login, 1, 0, &month, nullptr, status, 2000); });
    SDK_TIME earliest[2] = {};
    run.call("SDK_GetFurthestRecordTime", {},
             [&] { return SDK_GetFurthestRecordTime(login, earliest, 2); });

    constexpr uint64_t kFile = 0x0102030405060708;
    const SDK_RECORD_TAG tags[] = {tagNamed("door"), tagNamed("gate")};
    // The list holds a pointer to the array and not the tags themselves, so the array has to
    // outlive the calls that use it.
    const SDK_RECORD_TAG_LIST both{2, tags};
    run.call("SDK_FileStreamSetTags", {"QXNETSDK_FindFrameInfoClose"},
             [&] { return SDK_FileStreamSetTags(login, kFile, &both); });
    SDK_RECORD_TAG_ENTRY entries[3] = {};
    // Room for three entries, one more than the two tags just set.
    SDK_RECORD_TAG_QUERY query{3, 0, entries};
    run.call("SDK_FileStreamGetTags", {"QXNETSDK_FindFrameInfoClose"},
             [&] { return SDK_FileStreamGetTags(login, kFile, &query); });
    // A count of 1 over the same array covers its first tag, "door", and leaves "gate" out of the
    // request.
    const SDK_RECORD_TAG_LIST door{1, tags};
    run.call("SDK_FileStreamClearTags", {"QXNETSDK_FindFrameInfoClose"},
             [&] { return SDK_FileStreamClearTags(login, kFile, &door, 1000); });
    logout(run, login);
}

// Runs one playback through pause, resume, seek, two speeds, smart playback and stop, leaves a
// second one open, and ends with a smart search. The motion frames are given to the device before
// the login, at 08:00 and 08:01, both inside the hour played.
void playback(Run& run) {
    const Recorded recorded = recordCamera("10.2.0.3");
    QXNETSDK_FRAME_ENTRY frames[2] = {};
    QXNETSDK_FRAME_DETAIL details[2] = {};
    for (uint32_t i = 0; i < 2; ++i) {
        frames[i].size = sizeof frames[i];
        frames[i].start = QXNETSDK_TIME{2026, 1, 10, 8, i, 0};
        frames[i].motion = 1;
        details[i].size = sizeof details[i];
    }
    QXSIM_SetMotionFrames(recorded.device, frames, details, 2);
    const int64_t login = loginWithMessages(run, recorded.camera);
    if (login == 0) return;
    const SDK_TIME from = sdkTime(2026, 1, 10, 8, 0, 0);
    const SDK_TIME to = sdkTime(2026, 1, 10, 9, 0, 0);
    constexpr int64_t kId = 31;
    HostRecorder& callbacks = run.host("playback");
    // From here on there are two numbers for one playback: kId, chosen by the host, and the handle
    // returned. The calls below take one or both, and in different orders: the seek takes kId
    // first, the stop takes the handle first. Both are int64_t, so a swap compiles.
    const int64_t handle = run.call("SDK_StartPlayBackByTimeEx", {"QXNETSDK_SetDeviceMode"}, [&] {
        return SDK_StartPlayBackByTimeEx(kId, login, 1, 0, &from, &to, 0, callbacks.callback(),
                                         callbacks.user(), callbacks.callback(), callbacks.user());
    });
    if (handle > 0) {
        QXSIM_StepJob(handle, 1, 1);
        run.call("SDK_PausePlayBack", {}, [&] { return SDK_PausePlayBack(handle, 1); });
        run.call("SDK_PausePlayBack", {}, [&] { return SDK_PausePlayBack(handle, 0); });
        // 1768032000 is 2026-01-10 08:00:00 in UTC seconds, so 600 more asks for 08:10:00, inside
        // the range from 08:00 to 09:00 being played.
        run.call("SDK_SeekPlayBack", {},
                 [&] { return SDK_SeekPlayBack(kId, handle, 1768032000 + 600, 0); });
        run.call("SDK_PlayBackScale", {"QXNETSDK_FastPlayBack", "QXNETSDK_SlowPlayBack"},
                 [&] { return SDK_PlayBackScale(kId, handle, 1, 4); });
        run.call("SDK_PlayBackScale", {"QXNETSDK_FastPlayBack", "QXNETSDK_SlowPlayBack"},
                 [&] { return SDK_PlayBackScale(kId, handle, 2, 1); });
        // This step brings its own test of success: a result of 1 and nothing else counts.
        run.call(
            "SDK_SmartPlayback", {}, [&] { return SDK_SmartPlayback(kId, &from, &to, 0xFF, 0); },
            [](int64_t result) { return result == 1; });
        run.call("SDK_StopPlayBack", {}, [&] { return SDK_StopPlayBack(handle, kId); });
        run.stopped("playback", [handle] { QXSIM_StepJob(handle, 1, 1); });
    }
    // A second playback stays open for the cleanup to end.
    HostRecorder& second = run.host("second playback");
    // The second playback takes id 32, so it can't be confused with the first one's 31.
    run.call("SDK_StartPlayBackByTimeEx", {"QXNETSDK_SetDeviceMode"}, [&] {
        return SDK_StartPlayBackByTimeEx(kId + 1, login, 1, 0, &from, &to, 0, second.callback(),
                                         second.user(), second.callback(), second.user());
    });
    // One file: the search takes the files that arrived with the first, so more would make
    // the number of calls a matter of timing.
    SDK_SMART_SEARCH_QUERY search{};
    search.channel = 1;
    // The window from 08:10 to 08:50 lies wholly within the 08:00 recording. An end past 09:00
    // would bring in the next file too.
    search.start = sdkTime(2026, 1, 10, 8, 10, 0);
    search.end = sdkTime(2026, 1, 10, 8, 50, 0);
    std::vector<SDK_SMART_SEARCH_RESULT> room(3);
    // Three is the room in the vector behind it, and the two have to be changed together.
    SDK_SMART_SEARCH_RESULTS results{3, 0, room.data()};
    // The lambda returns nothing, so the step carries no result of the search to judge.
    run.callAbsorbingAll("SDK_SmartSearchPlayBack",
                         [&] { SDK_SmartSearchPlayBack(login, &search, &results); });
    logout(run, login);
}

void downloads(Run& run) {
    const int64_t login = loginRecorded(run, "10.2.0.4");
    if (login == 0) return;
    // Room for a single file, which is all the download by file needs. When the search fails the
    // entry still exists, zeroed, so taking files[0] below stays within the vector.
    std::vector<SDK_RECORD_FILE_INFO> files(1);
    queryFiles(run, login, files);
    const SDK_TIME from = sdkTime(2026, 1, 10, 8, 0, 0);
    const SDK_TIME to = sdkTime(2026, 1, 10, 8, 10, 0);
    const std::string file = savePath("keldan-torture-download.rec");
    struct Form {
        const char* job;
        const char* name;
        std::function<int64_t(int64_t id, HostRecorder&)> start;
    };
    // The three ways to download share one sequence in the loop below, so a new way needs just an
    // entry here. The lambdas capture this function's locals by reference and must not outlive it.
    const Form forms[] = {
        {"by file", "SDK_DownByFile",
         [&](int64_t id, HostRecorder& host) {
             return SDK_DownByFile(id, login, &files[0], file.c_str(), host.callback(), host.user(),
                                   host.callback(), host.user());
         }},
        {"by time", "SDK_DownByWithCallback",
         [&](int64_t id, HostRecorder& host) {
             return SDK_DownByWithCallback(id, login, 1, 0, &from, &to, host.callback(),
                                           host.user(), host.callback(), host.user());
         }},
        {"as MP4", "SDK_DownByWithMP4",
         [&](int64_t id, HostRecorder& host) {
             return SDK_DownByWithMP4(id, login, 1, 0, &from, &to, host.callback(), host.user(),
                                      host.callback(), host.user());
         }},
    };
    int64_t id = 40;
    for (const Form& form : forms) {
        HostRecorder& callbacks = run.host(form.job);
        const int64_t handle = run.call(form.name, {"QXNETSDK_SetDeviceMode"},
                                        [&] { return form.start(id, callbacks); });
        if (handle > 0) {
            QXSIM_StepJob(handle, 2, 1);
            // The registration goes even when the library refuses the stop.
            run.call("SDK_StopDownload", {}, [&] { return SDK_StopDownload(handle, id); });
            run.stopped(form.job, [handle] { QXSIM_StepJob(handle, 1, 1); });
        }
        // The id moves on even when a start failed, so the forms get 40, 41 and 42 and the
        // download left open gets 43.
        ++id;
    }
    // One more stays open for the cleanup to end.
    HostRecorder& open = run.host("open download");
    run.call("SDK_DownByWithCallback", {"QXNETSDK_SetDeviceMode"}, [&] {
        return SDK_DownByWithCallback(id, login, 1, 0, &from, &to, open.callback(), open.user(),
                                      open.callback(), open.user());
    });
    // Of the downloads above, just the one by file was given this path, and its stop has been
    // asked for by now.
    std::filesystem::remove(file);
    run.callAbsorbingAll("SDK_DownloadRemoteFile",
                         [&] { SDK_DownloadRemoteFile(login, "/mnt/sd/log.txt", 0, 1000); });
    logout(run, login);
}

void talk(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.2.0.5");
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    SDK_TALK_FORMAT format{};
    const int64_t chosen =
        run.call("SDK_ApplyTalk", {}, [&] { return SDK_ApplyTalk(login, 2, &format); });
    // Zero counts as a valid choice here, unlike the handles, where it means failure.
    if (chosen >= 0) {
        const int64_t handle =
            run.call("SDK_StartTalk", {"QXNETSDK_SetAudioClientVolume", "QXNETSDK_RecordStart"},
                     [&] { return SDK_StartTalk(0, login, 0, &format, 0); });
        // Sends a block each way, captured sound first and then sound from the device. The second
        // talk below sits outside this branch, so it is tried even when the first didn't start.
        if (handle > 0) {
            QXSIM_TalkCapture(handle, kBlock, sizeof kBlock, 1);
            QXSIM_TalkFromDevice(handle, kBlock, sizeof kBlock, 1, 1);
            run.call("SDK_StopTalk", {"QXNETSDK_RecordStop"}, [&] { return SDK_StopTalk(handle); });
        }
        // A second talk stays open for the cleanup to end.
        run.call("SDK_StartTalk", {"QXNETSDK_SetAudioClientVolume", "QXNETSDK_RecordStart"},
                 [&] { return SDK_StartTalk(0, login, 0, &format, 0); });
    }
    logout(run, login);
}

}  // namespace keldan::test::torture
