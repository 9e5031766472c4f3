// Downloads: the requests the library gets, data and progress to the host, registrations,
// stops, a file written to disk and the remote-file request.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "frame/adapter_context.h"
#include "media/download.h"
#include "media/progress.h"
#include "media_fixture.h"

namespace keldan::test {
namespace {

// Checks the download entry points against the simulated library: the request each start sends,
// the data and progress the host receives, and when a registration ends. The caller picks an
// identifier, under which the callbacks are filed in the context's downloads registry, while the
// library returns a handle of its own; stopping takes both. A job moves only when a test steps it
// or reports a position for it, so a test decides when callbacks arrive. Most tests start through
// byTime or with the record from fileInfo.
class DownloadTest : public MediaTest {
  protected:
    // The record of a locked 4096-byte file, as a search would return it. Tests that need another
    // kind or name change their copy.
    static SDK_RECORD_FILE_INFO fileInfo() {
        SDK_RECORD_FILE_INFO info;
        // Clears the whole record first, so that any field not set below goes to the adapter as
        // zero rather than as stack contents.
        std::memset(&info, 0, sizeof info);
        info.size = sizeof info;
        info.channel = 2;
        info.kind = 64;
        info.streamType = 1;
        std::strcpy(info.fileId, "2-1-77-4096-1768032000-1768035599");
        info.fileSize = 4096;
        info.start = sdkTime(2026, 1, 10, 8, 0, 0);
        info.end = sdkTime(2026, 1, 10, 8, 59, 59);
        info.disk = 1;
        info.cluster = 77;
        info.locked = 1;
        info.tagged = 0;
        return info;
    }

    int64_t byTime(int64_t id, HostRecorder& callbacks, bool mp4 = false, int64_t stream = 0) {
        const SDK_TIME from = sdkTime(2026, 1, 10, 8, 0, 0);
        const SDK_TIME to = sdkTime(2026, 1, 10, 8, 10, 0);
        // Both functions have the same signature, so one call serves either. The position and data
        // callbacks go to the same recorder, where the kind of a record tells them apart.
        const auto start = mp4 ? &SDK_DownByWithMP4 : &SDK_DownByWithCallback;
        return start(id, login, 2, stream, &from, &to, callbacks.callback(), callbacks.user(),
                     callbacks.callback(), callbacks.user());
    }
};

TEST_F(DownloadTest, ByFileSendsTheRecordOfTheSearch) {
    SDK_RECORD_FILE_INFO info = fileInfo();
    const int64_t handle =
        SDK_DownByFile(21, login, &info, nullptr, host.callback(), 1, host.callback(), 2);
    ASSERT_GT(handle, 0);

    const auto request = lastRecord<QXNETSDK_RECORD_FILE>("QXNETSDK_DownloadByRecordFileEx");
    EXPECT_EQ(request.channel, 2u);
    // The library finds the file by the identifier from the search, which travels in the field for
    // the file name.
    EXPECT_STREQ(request.fileName, info.fileId);
    EXPECT_EQ(request.reserved, 0u);
    EXPECT_EQ(request.fileSize, 4096u);
    EXPECT_EQ(request.start.hour, 8u);
    EXPECT_EQ(request.end.second, 59u);
    EXPECT_EQ(request.disk, 1u);
    EXPECT_EQ(request.cluster, 77u);
    // The kind is translated on the way: 64 in the search record is 4 for the library.
    EXPECT_EQ(request.kind, 4);
    EXPECT_EQ(request.locked, 1);
    EXPECT_EQ(request.streamType, 1);
    EXPECT_EQ(SDK_StopDownload(handle, 21), SDK_OK);
}

TEST_F(DownloadTest, RecordKindsAndFileNamesAsTheLibrarySeesThem) {
    struct KindCase {
        int64_t host;
        uint8_t library;
    };
    // Kinds 0 to 3 pass unchanged and 64 becomes 4. Values without a counterpart become 0, and the
    // host's own 4 is one of them, so the number cannot simply be copied.
    for (const KindCase& kind : {KindCase{0, 0}, KindCase{1, 1}, KindCase{2, 2}, KindCase{3, 3},
                                 KindCase{4, 0}, KindCase{64, 4}, KindCase{7, 0}}) {
        SDK_RECORD_FILE_INFO info = fileInfo();
        info.kind = kind.host;
        // A copy that looked for the NUL would run on into the fields behind this one.
        std::memset(info.fileId, 'F', sizeof info.fileId);  // fills its field, no NUL
        const int64_t handle = SDK_DownByFile(22, login, &info, nullptr, host.callback(),
                                              host.user(), host.callback(), host.user());
        ASSERT_GT(handle, 0);
        const auto request = lastRecord<QXNETSDK_RECORD_FILE>("QXNETSDK_DownloadByRecordFileEx");
        EXPECT_EQ(request.kind, kind.library) << kind.host;
        // The whole 64-byte host field, and no byte beyond it.
        EXPECT_EQ(std::string(request.fileName), std::string(64, 'F'));
        // Frees identifier 22 for the next round, since a second start under a filed identifier
        // would keep the earlier callbacks.
        SDK_StopDownload(handle, 22);
    }
}

TEST_F(DownloadTest, ByTimeAndAsMp4) {
    const int64_t span = byTime(23, host, false, 2);
    ASSERT_GT(span, 0);
    // The host's stream 2 arrives as 3, in a device-mode call of its own.
    EXPECT_EQ(lastRecord<uint32_t>("QXNETSDK_SetDeviceMode"), 3u);
    const QXSIM_CALL call = lastCall("QXNETSDK_DownloadByTimeEx");
    EXPECT_EQ(call.args[1], 2);        // channel
    EXPECT_EQ(call.textIsNull[0], 1);  // no file to save

    const int64_t mp4 = byTime(24, host, true);
    ASSERT_GT(mp4, 0);
    const auto request = lastRecord<QXNETSDK_DATA_TYPE_DOWNLOAD>("QXNETSDK_DownloadByDataType");
    EXPECT_EQ(request.size, 112u);
    EXPECT_EQ(request.channel, 2u);
    EXPECT_EQ(request.savePath, 0u);
    EXPECT_EQ(request.start.hour, 8u);
    EXPECT_EQ(request.end.minute, 10u);
    EXPECT_EQ(request.dataType, 3u);
    // The identifier travels as the user value of both callbacks, which lets them find the
    // registration again.
    EXPECT_EQ(request.positionUser, 24u);
    EXPECT_EQ(request.dataUser, 24u);
    EXPECT_NE(request.positionCallback, nullptr);
    EXPECT_NE(request.dataCallback, nullptr);
    EXPECT_EQ(lastCall("QXNETSDK_DownloadByDataType").args[3], 5000);

    ASSERT_TRUE(QXSIM_StepJob(mp4, 1, 1));
    const auto data = host.records<SDK_DOWNLOAD_DATA>(SDK_KIND_DOWNLOAD_DATA);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].downloadId, 24);
    // The data of an MP4 download is marked with format 2, while the request above asked the
    // library for data type 3.
    EXPECT_EQ(data[0].format, 2u);
    EXPECT_EQ(data[0].downloadIdLow, 24u);
    EXPECT_EQ(SDK_StopDownload(span, 23), SDK_OK);
    EXPECT_EQ(SDK_StopDownload(mp4, 24), SDK_OK);
}

struct DownloadPercentCase {
    uint32_t total;
    uint32_t done;
    uint64_t percent;
};

// Percent is done * 100 / total, so 100 of 400 gives 25. The first row needs a 64-bit product, as
// 1'000'000'000 * 100 does not fit in 32 bits. Two values of done are special: 0xFFFFFFFF means
// 100 whatever the total, even 0, and 0xFFFFFFFE gives UINT64_MAX, which a host must tell apart
// from a percentage. A total of 0 with an ordinary done gives 0 instead of a division by zero.
constexpr DownloadPercentCase kDownloadPercents[] = {
    {2'000'000'000u, 1'000'000'000u, 50},
    {123, 0xFFFFFFFFu, 100},
    {0, 0xFFFFFFFFu, 100},
    {123, 0xFFFFFFFEu, UINT64_MAX},
    {0, 5, 0},
    {400, 100, 25},
};

TEST_F(DownloadTest, PositionReports) {
    const int64_t handle = byTime(25, host);
    for (const DownloadPercentCase& report : kDownloadPercents) {
        // Drops the reports of earlier rows, so that exactly one is expected below.
        host.clear();
        ASSERT_TRUE(QXSIM_ReportJobPosition(handle, report.total, report.done, 1));
        const auto positions = host.records<SDK_DOWNLOAD_POSITION>(SDK_KIND_DOWNLOAD_POSITION);
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(positions[0].downloadId, 25);
        EXPECT_EQ(positions[0].scale, 100u);
        EXPECT_EQ(positions[0].percent, report.percent) << report.total << " " << report.done;
        EXPECT_EQ(positions[0].total, report.total);
    }
}

TEST_F(DownloadTest, SameIdentifierTwiceKeepsTheFirstCallbacks) {
    HostRecorder second;
    const int64_t first = byTime(26, host);
    const int64_t other = byTime(26, second);
    ASSERT_GT(first, 0);
    ASSERT_GT(other, 0);
    // Steps the second job, yet its data goes to the first recorder: callbacks are looked up by
    // identifier and the first registration stays. Downloads running together therefore need
    // different identifiers.
    ASSERT_TRUE(QXSIM_StepJob(other, 1, 1));
    EXPECT_GT(host.count(), 0u);
    EXPECT_EQ(second.count(), 0u);
}

TEST_F(DownloadTest, FailedStartsLeaveNoRegistration) {
    // Each of the three ways to start is made to fail once, in the library call that it uses.
    QXSIM_ScriptResult("QXNETSDK_DownloadByTimeEx", -1, QXNETSDK_ERROR_NOT_FOUND, 1);
    EXPECT_EQ(byTime(27, host), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_DownloadByDataType", 1, QXNETSDK_ERROR_NOT_FOUND);
    EXPECT_EQ(byTime(27, host, true), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_DownloadByRecordFileEx", 1, QXNETSDK_ERROR_NOT_FOUND);
    SDK_RECORD_FILE_INFO info = fileInfo();
    EXPECT_EQ(SDK_DownByFile(27, login, &info, nullptr, host.callback(), host.user(),
                             host.callback(), host.user()),
              SDK_FAILED);
    // A registration left behind would outlive the failed start, and a later download under 27
    // would then report to the old callbacks.
    EXPECT_FALSE(frame::acquireContext()->downloads.find(27));
    // Here the search record is missing, and in the call after it both times are. Each must fail
    // without a scripted error.
    EXPECT_EQ(SDK_DownByFile(27, login, nullptr, nullptr, host.callback(), host.user(),
                             host.callback(), host.user()),
              SDK_FAILED);
    EXPECT_EQ(SDK_DownByWithCallback(27, login, 1, 0, nullptr, nullptr, host.callback(),
                                     host.user(), host.callback(), host.user()),
              SDK_FAILED);
}

TEST_F(DownloadTest, StopForgetsTheRegistrationEvenWhenTheLibraryRefuses) {
    const int64_t handle = byTime(28, host);
    QXSIM_FailCall("QXNETSDK_StopDownload", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_StopDownload(handle, 28), SDK_FAILED);
    // The registration goes even though the library kept the job, so a refused stop still ends the
    // reports to the host.
    EXPECT_FALSE(frame::acquireContext()->downloads.find(28));
    ASSERT_TRUE(QXSIM_StepJob(handle, 1, 1));  // the job goes on, its callbacks find nothing
    EXPECT_EQ(host.count(), 0u);
}

TEST_F(DownloadTest, StopWaitsForACallbackRunningOnAnotherThread) {
    const int64_t handle = byTime(29, host);
    const uint8_t block[32] = {};
    // The first function runs the data callback and the second stops the download. The stop may
    // return only once the running callback has ended, so the host's callback is no longer in use
    // by then.
    expectStopWaitsForRunningCallback(
        host, [&] { media::downloadData(handle, 0, block, sizeof block, 29); },
        [&] { EXPECT_EQ(SDK_StopDownload(handle, 29), SDK_OK); });
}

TEST_F(DownloadTest, FileIsWrittenToTheSavePathUntilFinished) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("keldan-download-" + std::to_string(login));
    SDK_RECORD_FILE_INFO info = fileInfo();
    const int64_t handle = SDK_DownByFile(30, login, &info, path.string().c_str(), host.callback(),
                                          host.user(), host.callback(), host.user());
    ASSERT_GT(handle, 0);
    uint64_t received = 0;
    // Adds up the data while the job runs, to compare it with the file afterwards. The action
    // refers to a local variable, so it is removed once the job has been stepped.
    host.setAction([&](const HostCall& call) {
        if (call.kind == SDK_KIND_DOWNLOAD_DATA) received += call.as<SDK_DOWNLOAD_DATA>().length;
    });
    ASSERT_TRUE(QXSIM_StepJob(handle, 10, 1));
    host.setAction(nullptr);

    const auto positions = host.records<SDK_DOWNLOAD_POSITION>(SDK_KIND_DOWNLOAD_POSITION);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back().percent, 100u);
    EXPECT_EQ(SDK_StopDownload(handle, 30), SDK_OK);
    // Saving to disk does not replace the data callback: the file and the host each get all 4096
    // bytes.
    EXPECT_EQ(std::filesystem::file_size(path), received);
    EXPECT_EQ(received, 4096u);
    EXPECT_STREQ(lastCall("QXNETSDK_DownloadByRecordFileEx").texts[0], path.string().c_str());
    std::filesystem::remove(path);
}

TEST_F(DownloadTest, RemoteFileAlwaysFails) {
    // The host is told of a failure although the library's call returned 1, so the result says
    // nothing about whether the device took the request.
    EXPECT_EQ(SDK_DownloadRemoteFile(login, "/mnt/sd/clip.mp4", 0, 2500), SDK_FAILED);
    EXPECT_EQ(lastCall("QXNETSDK_DownloadRemoteFile").result, 1);  // the device accepted
    const auto request = lastRecord<QXNETSDK_REMOTE_FILE>("QXNETSDK_DownloadRemoteFile");
    EXPECT_EQ(request.size, 24u);
    // The caller's last argument reaches the library unchanged.
    EXPECT_EQ(lastCall("QXNETSDK_DownloadRemoteFile").args[1], 2500);
}

}  // namespace
}  // namespace keldan::test
