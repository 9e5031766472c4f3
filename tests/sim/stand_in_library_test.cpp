// The stand-in device library's own machinery, on which every adapter test relies: scripts,
// injected failures, the journal, per-thread last errors and device actions on its thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "qxsim.h"

namespace keldan::test {
namespace {

// Fixture without a device or a login: most of the library's machinery can be driven by calling
// Logout with made-up handles, and a test that needs a device adds its own. Resetting before and
// after keeps scripts, the journal and its limit from reaching the next test.
class StandInLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_TRUE(QXNETSDK_Init(nullptr, 0));
    }
    void TearDown() override {
        QXNETSDK_Cleanup();
        QXSIM_Reset();
    }
};

TEST_F(StandInLibraryTest, NthCallFailsOnceWithItsError) {
    // The count starts at this call. The first Logout fails by itself with an invalid handle, the
    // second with the injected timeout, and the third by itself again, so the injection is used up
    // after one hit.
    QXSIM_FailCall("QXNETSDK_Logout", 2, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_FALSE(QXNETSDK_Logout(1));  // unknown handle: fails on its own
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    EXPECT_FALSE(QXNETSDK_Logout(1));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT);
    EXPECT_FALSE(QXNETSDK_Logout(1));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
}

TEST_F(StandInLibraryTest, ScriptedResultsLastTheirCount) {
    // The arguments are the result, the error and the number of calls it lasts: two calls succeed
    // with a handle that does not exist, and the third fails again.
    QXSIM_ScriptResult("QXNETSDK_Logout", 1, 0, 2);
    EXPECT_TRUE(QXNETSDK_Logout(5));
    EXPECT_TRUE(QXNETSDK_Logout(5));
    EXPECT_FALSE(QXNETSDK_Logout(5));
    // A count of -1 has no end of its own; the result holds until QXSIM_ClearScripts.
    QXSIM_ScriptResult("QXNETSDK_Logout", 1, 0, -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(QXNETSDK_Logout(5));
    QXSIM_ClearScripts();
    EXPECT_FALSE(QXNETSDK_Logout(5));
}

TEST_F(StandInLibraryTest, LastErrorBelongsToTheCallingThread) {
    EXPECT_FALSE(QXNETSDK_Logout(77));
    // The new thread starts with an error of 0 although the main thread has just failed, and its
    // own failure afterwards must not replace the main thread's error.
    std::thread other([] {
        EXPECT_EQ(QXNETSDK_GetLastError(), 0u);
        QXSIM_FailCall("QXNETSDK_Logout", 1, QXNETSDK_ERROR_SEND);
        EXPECT_FALSE(QXNETSDK_Logout(77));
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_SEND);
    });
    other.join();
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
}

TEST_F(StandInLibraryTest, JournalKeepsArgumentsTextsAndRecords) {
    QXNETSDK_LOGIN_REPLY reply{};
    int32_t error = 0;
    EXPECT_EQ(QXNETSDK_LoginEx("10.0.0.1", 81, "u", nullptr, 0, nullptr, &reply, &error), 0);
    EXPECT_EQ(error, static_cast<int32_t>(QXNETSDK_ERROR_PARAMETER));
    // In a journal entry texts and numbers are numbered apart: port 81 is args[0] although the
    // address comes before it, and the null password is the third text, index 2, marked as null.
    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], 81);
    EXPECT_STREQ(calls[0].texts[0], "10.0.0.1");
    EXPECT_EQ(calls[0].textIsNull[2], 1);
    EXPECT_EQ(calls[0].result, 0);
}

TEST_F(StandInLibraryTest, AnAddressAndPortHoldOneDeviceUntilItIsRemoved) {
    const QXSIM_DEVICE camera = simDevice("10.0.7.1", 8000);
    const int64_t first = QXSIM_AddDevice(&camera);
    ASSERT_GT(first, 0);
    // The same address and port is refused with 0, while the same address with another port below
    // is a device of its own.
    EXPECT_EQ(QXSIM_AddDevice(&camera), 0);
    const QXSIM_DEVICE otherPort = simDevice("10.0.7.1", 8001);
    EXPECT_GT(QXSIM_AddDevice(&otherPort), 0);
    QXNETSDK_LOGIN_REPLY reply{};
    const int64_t login = QXNETSDK_LoginEx(camera.address, camera.port, camera.userName,
                                           camera.password, 0, nullptr, &reply, nullptr);
    EXPECT_EQ(QXSIM_DeviceOfLogin(login), first);

    ASSERT_TRUE(QXSIM_RemoveDevice(first));
    EXPECT_FALSE(QXSIM_RemoveDevice(first));
    // Without the device the login fails as a connection error, not as a wrong handle or
    // parameter.
    EXPECT_EQ(QXNETSDK_LoginEx(camera.address, camera.port, camera.userName, camera.password, 0,
                               nullptr, &reply, nullptr),
              0);
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_CONNECT);
    const int64_t second = QXSIM_AddDevice(&camera);  // the address is free again
    ASSERT_GT(second, 0);
    // The new device answers at the old address under its own handle, so the login must lead to
    // `second`.
    EXPECT_EQ(QXSIM_DeviceOfLogin(QXNETSDK_LoginEx(camera.address, camera.port, camera.userName,
                                                   camera.password, 0, nullptr, &reply, nullptr)),
              second);
}

TEST_F(StandInLibraryTest, JournalKeepsTheLatestCallsUpToItsLimit) {
    // Five calls with a limit of 3 leave those with logins 3, 4 and 5, so the entry at index i
    // holds i + 3.
    QXSIM_SetJournalLimit(3);
    for (int64_t login = 1; login <= 5; ++login)
        QXNETSDK_Logout(login);
    ASSERT_EQ(QXSIM_JournalSize(), 3);
    const auto kept = callsOf("QXNETSDK_Logout");
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].args[0], static_cast<int64_t>(i) + 3);  // the oldest went first

    QXSIM_SetJournalLimit(0);  // off: records nothing, and scripts still decide results
    QXSIM_ScriptResult("QXNETSDK_Logout", 1, 0, 1);
    EXPECT_TRUE(QXNETSDK_Logout(9));
    EXPECT_EQ(QXSIM_JournalSize(), 0);

    QXSIM_Reset();  // back to the default limit
    // The reset also undoes the initialisation, so the library is initialised again before calls
    // are made.
    ASSERT_TRUE(QXNETSDK_Init(nullptr, 0));
    for (int64_t login = 1; login <= 5; ++login)
        QXNETSDK_Logout(login);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_Logout"), 5);
}

// The callback writes its thread to the address passed as the user value and checks its arguments
// through its return value, which QXSIM_RaiseMessage hands back: 1 means that the type, login,
// length and last byte all arrived as sent.
QXBOOL answerMessage(int32_t type, int64_t login, const uint8_t* buffer, uint32_t length,
                     const char*, int32_t, uint64_t user) {
    *reinterpret_cast<std::thread::id*>(user) = std::this_thread::get_id();
    return type == 0x1100 && login == 0 && buffer && length == 3 && buffer[2] == 9;
}

TEST_F(StandInLibraryTest, MessagesRunOnTheLibraryThread) {
    std::thread::id deliveredOn;
    ASSERT_TRUE(
        QXNETSDK_SetDVRMessCallBack(&answerMessage, reinterpret_cast<uint64_t>(&deliveredOn)));
    const uint8_t message[] = {1, 2, 9};
    // The last argument makes the call wait for the callback, so `deliveredOn` has been written
    // when the next line reads it.
    EXPECT_EQ(QXSIM_RaiseMessage(0, 0x1100, message, sizeof message, 1), 1);
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(QXSIM_RaiseMessage(0, 0x1101, message, sizeof message, 1), 0);
}

// The registration callback's parameter carries no length: whatever a device sends, the
// callback may read the whole record its command implies, and what the device did not send
// reads as zeros.
struct RegistrationRecordCase {
    uint32_t command;
    std::string payload;
    size_t handedOver;  // bytes the callback may read
};

// Shared between the test and the callback, which has no way to learn from its arguments how much
// it may read.
std::vector<uint8_t> registrationParameter;
size_t registrationParameterSize = 0;

// Reads exactly as many bytes as the test expects to be readable and copies them, so that they can
// be compared once the callback has returned.
int32_t keepRegistrationParameter(int64_t, const char*, uint16_t, uint32_t, void* parameter,
                                  uint64_t) {
    const auto* bytes = static_cast<const uint8_t*>(parameter);
    registrationParameter.assign(bytes, bytes + registrationParameterSize);
    return 0;
}

TEST_F(StandInLibraryTest, RegistrationCallbackGetsAWholeZeroPaddedRecord) {
    // The first payload gives its length because it contains NUL bytes, which would otherwise end
    // the string. Payloads of 130 and 64 bytes expect 131 and 65: the bytes sent plus one zero.
    const RegistrationRecordCase cases[] = {
        {QXNETSDK_REGISTER_RECORD, std::string("\x68\0\0\0DVR", 7), sizeof(QXNETSDK_REGISTRATION)},
        {QXNETSDK_REGISTER_RECORD, "", sizeof(QXNETSDK_REGISTRATION)},
        {QXNETSDK_REGISTER_RECORD, std::string(130, 'R'), 131},
        {QXNETSDK_REGISTER, "CAM", QXNETSDK_DEVICE_ID_SIZE},
        {QXNETSDK_LEAVE, std::string(64, 'L'), 65},
        {7, "x", QXNETSDK_DEVICE_ID_SIZE},
    };
    // Port 0 leaves the choice of a free port to the system; QXSIM_ListenPort tells which one it
    // was.
    const int64_t listen = QXNETSDK_ListenServer("127.0.0.1", 0, 0, &keepRegistrationParameter, 0);
    ASSERT_GT(listen, 0);
    const int64_t connection = QXSIM_Dial("127.0.0.1", QXSIM_ListenPort(listen));
    ASSERT_GT(connection, 0);
    for (const RegistrationRecordCase& c : cases) {
        SCOPED_TRACE(c.payload.size());
        // This has to be set before the send, because the callback reads it while the send below
        // is being handled.
        registrationParameterSize = c.handedOver;
        // An empty payload is a null parameter; one zero byte stands for the shortest record.
        const std::string sent = c.payload.empty() ? std::string(1, '\0') : c.payload;
        ASSERT_EQ(
            QXSIM_SendRaw(connection, c.command, sent.data(), static_cast<uint32_t>(sent.size())),
            0);
        ASSERT_EQ(registrationParameter.size(), c.handedOver);
        EXPECT_EQ(std::string(registrationParameter.begin(),
                              registrationParameter.begin() + static_cast<long>(sent.size())),
                  sent);
        for (size_t i = sent.size(); i < c.handedOver; ++i)
            EXPECT_EQ(registrationParameter[i], 0) << i;
    }
    QXSIM_HangUp(connection);
    EXPECT_TRUE(QXNETSDK_StopListenServer(listen));
}

// A plain TEST, since the fixture's SetUp would initialise the library. The refusals differ in
// form: 0 for a login or a listener, and -1 for a raised message.
TEST(StandInLibraryLifecycleTest, CallsBeforeInitAreRefused) {
    QXSIM_Reset();
    QXNETSDK_LOGIN_REPLY reply{};
    EXPECT_EQ(QXNETSDK_LoginEx("10.0.0.1", 80, "u", "p", 0, nullptr, &reply, nullptr), 0);
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_INITIALISED);
    EXPECT_EQ(QXNETSDK_ListenServer("127.0.0.1", 1, 0, nullptr, 0), 0);
    EXPECT_EQ(QXSIM_RaiseMessage(1, 1, nullptr, 0, 1), -1);
}

}  // namespace
}  // namespace keldan::test
