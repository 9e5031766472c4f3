// Call tracing, with KELDAN_TRACE naming a file as a host's environment would: one line per
// exported call with its login, result text and duration, one per failing library call with
// its last error, whole lines from concurrent threads, no secret, and the setting read once.
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "frame/trace.h"
#include "platform/environment.h"
#include "printed_outcome.h"
#include "trace_file.h"

namespace keldan::test {
namespace {

constexpr uint32_t kLimitMs = 20000;  // only ends a failing test

bool hasShape(const std::string& line) {
    return std::regex_match(line, kExportedCallLine) || std::regex_match(line, kLibraryFailureLine);
}

// The line's text after its thread number: "SDK_Logout login=3 result=0 (ok) 0.004 ms".
std::string withoutThread(const std::string& line) {
    const size_t space = line.find(' ', std::strlen("keldan t"));
    return space == std::string::npos ? line : line.substr(space + 1);
}

// The line's text up to its duration, which no test can know.
std::string withoutDuration(const std::string& line) {
    const std::string text = withoutThread(line);
    const size_t close = text.rfind(") ");
    return close == std::string::npos ? text : text.substr(0, close + 1);
}

class TraceTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        from = traceSize();
    }

    std::vector<std::string> lines() const { return traceLinesSince(from); }
    std::vector<std::string> linesWithoutDuration() const {
        std::vector<std::string> result;
        for (const std::string& line : lines())
            result.push_back(withoutDuration(line));
        return result;
    }

    size_t from = 0;
};

TEST_F(TraceTest, ExportedCallsCarryTheirLoginResultTextAndDuration) {
    SDK_DEV_INFO_EX info{};
    ASSERT_EQ(SDK_GetDevInfoEx(login, &info), SDK_OK);
    EXPECT_EQ(SDK_GetDevInfoEx(login, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_ModifyPsw(static_cast<uint64_t>(login), nullptr), SDK_E_INVALID_ARGUMENT);
    const int64_t live = SDK_StartRealPlay(login, 5, 0, 0, 0, 0, host.callback());
    ASSERT_GT(live, 0);
    EXPECT_EQ(SDK_StopRealPlay(live), SDK_OK);
    EXPECT_EQ(SDK_IO_Disarm(), SDK_FAILED);

    const std::string handle = std::to_string(login);
    const std::vector<std::string> expected = {
        "SDK_GetDevInfoEx login=" + handle + " result=0 (ok)",
        "SDK_GetDevInfoEx login=" + handle + " result=-1 (failed)",
        "SDK_ModifyPsw login=" + handle + " result=-9999 (invalid argument)",
        "SDK_StartRealPlay login=" + handle + " result=" + std::to_string(live) + " (handle)",
        "SDK_StopRealPlay result=0 (ok)",  // a live handle is no login
        "SDK_IO_Disarm result=-1 (failed)",
    };
    EXPECT_EQ(linesWithoutDuration(), expected);
    for (const std::string& line : lines())
        EXPECT_TRUE(std::regex_match(line, kExportedCallLine)) << line;
}

TEST_F(TraceTest, AFailedLibraryCallPrecedesItsExportWithTheLastError) {
    QXSIM_FailCall("QXNETSDK_RealPlayEx", 1, QXNETSDK_ERROR_MAX_CONNECTIONS);
    EXPECT_EQ(SDK_StartRealPlay(login, 5, 0, 0, 0, 0, host.callback()), SDK_E_OPEN_LIVE);
    SDK_LOGIN_INFO wrong = loginInfoFor(camera);
    std::strncpy(wrong.password, "not-the-password", sizeof wrong.password - 1);
    EXPECT_EQ(SDK_Login(2, &wrong, nullptr), SDK_E_LOGIN_PASSWORD);

    const std::string handle = std::to_string(login);
    const std::vector<std::string> expected = {
        "QXNETSDK_RealPlayEx failed, last error 0x8000006b",
        "SDK_StartRealPlay login=" + handle + " result=-9967 (live view not opened)",
        "QXNETSDK_LoginEx failed, last error 0x80000064",
        "SDK_Login result=-9932 (wrong user name or password)",
    };
    EXPECT_EQ(linesWithoutDuration(), expected);
}

// Off, the device library sees only the calls the adapter makes: no last-error query of the
// trace's own. The setting given in place of the environment switches it at once.
TEST_F(TraceTest, OffAsksTheLibraryNothingAndWritesNothing) {
    const auto refusedRead = [&] {
        QXSIM_JournalClear();
        QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
        SDK_REMOTE_DEVICE_LIST list{};
        EXPECT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, &list), SDK_FAILED);
        return QXSIM_JournalCount("QXNETSDK_GetLastError");
    };
    const int32_t traced = refusedRead();
    frame::trace::configure("0");
    const int32_t untraced = refusedRead();
    const size_t lengthOff = traceSize();
    frame::trace::configure(traceFile().c_str());
    EXPECT_EQ(untraced + 1, traced);  // the trace's query alone
    EXPECT_EQ(lengthOff, traceSize());
    EXPECT_EQ(lines().size(), 2u);  // the library call and its export, traced before "0"
}

TEST_F(TraceTest, OneSendsTheLinesToStandardError) {
    ::testing::internal::CaptureStderr();
    frame::trace::configure("1");
    EXPECT_EQ(SDK_GetDevInfoEx(login, nullptr), SDK_FAILED);
    frame::trace::configure(traceFile().c_str());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(withoutDuration(printed.substr(0, printed.find('\n'))),
              "SDK_GetDevInfoEx login=" + std::to_string(login) + " result=-1 (failed)");
    EXPECT_TRUE(lines().empty());
}

// The environment was read at the fixture's SDK_Init; naming another file afterwards changes
// nothing, and the hexadecimal error that the face functions print stays on standard output.
TEST_F(TraceTest, TheSettingIsReadOnceAndStandardOutputKeepsItsErrorPrints) {
    const std::string other = traceFile() + ".other";
    platform::setEnvironment("KELDAN_TRACE", other.c_str());
    QXSIM_FailCall("QXNETSDK_OperateFaceRecognitionGroup", 1, QXNETSDK_ERROR_NOT_SUPPORTED);
    char id[8];
    const PrintedOutcome added =
        printedBy([&] { return SDK_FaceCompareGroupAdd(login, "Staff", id, 3000); });
    platform::setEnvironment("KELDAN_TRACE", traceFile().c_str());
    EXPECT_EQ(added.result, SDK_FAILED);
    EXPECT_EQ(added.printed, "80000071");
    const std::vector<std::string> expected = {
        "QXNETSDK_OperateFaceRecognitionGroup failed, last error 0x80000071",
        "SDK_FaceCompareGroupAdd login=" + std::to_string(login) + " result=-1 (failed)",
    };
    EXPECT_EQ(linesWithoutDuration(), expected);
    EXPECT_FALSE(std::ifstream(other).good());
}

TEST_F(TraceTest, LinesOfConcurrentThreadsStayWhole) {
    constexpr int kThreads = 4;
    constexpr int kCalls = 300;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            SDK_DEV_INFO_EX info{};
            for (int call = 0; call < kCalls; ++call) {
                EXPECT_EQ(SDK_GetDevInfoEx(login, call % 2 ? &info : nullptr),
                          call % 2 ? SDK_OK : SDK_FAILED);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::map<std::string, int> linesOfThread;
    for (const std::string& line : lines()) {
        ASSERT_TRUE(std::regex_match(line, kExportedCallLine)) << line;
        linesOfThread[line.substr(0, line.find(' ', std::strlen("keldan t")))]++;
    }
    ASSERT_EQ(linesOfThread.size(), static_cast<size_t>(kThreads));  // a number per thread
    for (const auto& [thread, count] : linesOfThread)
        EXPECT_EQ(count, kCalls) << thread;
}

// Logins with passwords, a password change, a refused login and a type-20 device's event
// stream with digest authentication and a picture: the trace holds none of their texts or
// bytes, only lines of its two shapes.
TEST_F(TraceTest, NoPasswordDigestOrPictureReachesTheTrace) {
    const std::array<std::string, 5> secrets = {"Trace-Login-Secret", "Trace-Wrong-Secret",
                                                "Trace-New-Secret", "Trace-Digest-Secret",
                                                "Sim-Pass-1"};
    QXSIM_DEVICE recorder = simDevice("10.8.0.2", 8000, 3);
    std::strncpy(recorder.password, secrets[0].c_str(), sizeof recorder.password - 1);
    const int64_t second = addAndLogin(recorder, 2);
    ASSERT_GT(second, 0);
    SDK_LOGIN_INFO wrong = loginInfoFor(recorder);
    std::strncpy(wrong.password, secrets[1].c_str(), sizeof wrong.password - 1);
    EXPECT_EQ(SDK_Login(3, &wrong, nullptr), SDK_E_LOGIN_PASSWORD);
    SDK_PASSWORD_CHANGE change{};
    std::strncpy(change.userName, "admin", sizeof change.userName - 1);
    std::strncpy(change.password, secrets[0].c_str(), sizeof change.password - 1);
    std::strncpy(change.newPassword, secrets[2].c_str(), sizeof change.newPassword - 1);
    EXPECT_EQ(SDK_ModifyPsw(static_cast<uint64_t>(second), &change), SDK_OK);

    QXSIM_EVENT_SERVER options{};
    std::strncpy(options.userName, "admin", sizeof options.userName - 1);
    std::strncpy(options.password, secrets[3].c_str(), sizeof options.password - 1);
    const int64_t server = QXSIM_StartEventServer(&options);
    ASSERT_GT(server, 0);
    const std::string address = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server));
    QXSIM_DEVICE bin = simDevice(address.c_str(), 37777, 20);
    std::strncpy(bin.password, secrets[3].c_str(), sizeof bin.password - 1);
    bin.channels = 1;
    const int64_t binLogin = addAndLogin(bin, 77);
    ASSERT_GT(binLogin, 0);
    ASSERT_EQ(SDK_SetMessCallback(binLogin, host.callback(), host.user()), SDK_OK);
    const uint8_t listenOptions[2] = {0, 1};
    ASSERT_EQ(SDK_StartIvaListen(binLogin, listenOptions), SDK_OK);
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    QXSIM_STREAM_EVENT event{};
    std::strncpy(event.code, "TrashOverflow", sizeof event.code - 1);
    event.channel = 1;
    event.index = 1;
    event.utc = 1700000000;
    event.pictureWidth = 64;
    event.pictureHeight = 64;
    ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    ASSERT_TRUE(host.waitForCount(2));
    EXPECT_EQ(SDK_StopListen(binLogin), SDK_OK);
    EXPECT_TRUE(QXSIM_StopEventServer(server));

    const std::vector<uint8_t> picture = host.calls().back().pictures.at(0);
    ASSERT_GE(picture.size(), 16u);
    const std::string pictureStart(picture.begin(), picture.begin() + 16);
    const std::vector<std::string> traced = lines();
    ASSERT_FALSE(traced.empty());
    std::string all;
    for (const std::string& line : traced) {
        EXPECT_TRUE(hasShape(line)) << line;
        all += line + "\n";
    }
    for (const std::string& secret : secrets)
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    for (const char* word : {"admin", "Digest", "response", "nonce", "realm", "10.8.0.2"})
        EXPECT_EQ(all.find(word), std::string::npos) << word;
    EXPECT_EQ(all.find(pictureStart), std::string::npos);
    for (const char byte : all)
        EXPECT_TRUE(byte == '\n' || (byte >= ' ' && byte <= '~')) << static_cast<int>(byte);
    EXPECT_NE(all.find("SDK_StartIvaListen login=" + std::to_string(binLogin) + " result=0 (ok)"),
              std::string::npos);
}

}  // namespace
}  // namespace keldan::test
