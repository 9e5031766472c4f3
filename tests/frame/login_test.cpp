// Login by address and by registered identifier, the login error map, and logout.
#include <cstring>
#include <string>

#include "adapter_fixture.h"
#include "frame/adapter_context.h"

namespace keldan::test {
namespace {

using LoginTest = AdapterTest;

// The temporary context reference ends with this statement, but the shared pointer keeps the
// record alive for the caller. It is null for a login that is not filed. The context is used
// without a check, so the adapter must be initialised.
std::shared_ptr<const frame::AX_DeviceInfo> deviceInfo(int64_t login) {
    return frame::acquireContext()->deviceInfo(login);
}

// The counts 6, 2, 3 and 16 all differ, so fields swapped on the way from the library's reply to
// the host's record would show.
TEST_F(LoginTest, LoginByAddressReportsTheDeviceAndFilesIt) {
    QXSIM_DEVICE camera = simDevice("10.3.0.1", 8000, 1);
    camera.alarmInputs = 6;
    camera.secondCount = 2;
    camera.thirdCount = 3;
    camera.channels = 16;
    SDK_LOGIN_DEVICE reply;
    // The fill makes a field that was left unwritten visible. In particular, reserved must be set
    // to 0 by the adapter, or it would still hold 0x5A bytes.
    std::memset(&reply, 0x5A, sizeof reply);

    const int64_t login = addAndLogin(camera, 1234, &reply);

    ASSERT_GT(login, 0);
    EXPECT_STREQ(reply.serial, camera.serial);
    EXPECT_EQ(reply.alarmInputs, 6);
    EXPECT_EQ(reply.secondCount, 2);
    EXPECT_EQ(reply.thirdCount, 3);
    EXPECT_EQ(reply.deviceType, 1);
    EXPECT_EQ(reply.channels, 16);
    EXPECT_EQ(reply.reserved, 0);

    const auto device = deviceInfo(login);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->hostDeviceId, 1234);
    EXPECT_EQ(device->login, login);
    EXPECT_STREQ(device->address, "10.3.0.1");
    EXPECT_EQ(device->port, 8000);
    EXPECT_STREQ(device->userName, "admin");
    EXPECT_STREQ(device->password, "Sim-Pass-1");
    EXPECT_EQ(device->alarmInputs, 6);
    EXPECT_EQ(device->channels, 16);
    EXPECT_EQ(device->additionalChannels, 0);
    EXPECT_EQ(device->deviceType, 1);
    EXPECT_EQ(frame::acquireContext()->hostDeviceId(login), 1234);

    // The journal numbers integer and text arguments separately: args[0] is the port and texts[0]
    // the address. texts[3] carries the registered identifier and is null for a login by address.
    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], 8000);                       // port
    EXPECT_EQ(calls[0].args[1], QXNETSDK_LOGIN_BY_ADDRESS);  // mode
    EXPECT_STREQ(calls[0].texts[0], "10.3.0.1");
    EXPECT_EQ(calls[0].textIsNull[3], 1);  // no extra text
}

TEST_F(LoginTest, WholeLoginReplyIsCarriedAsTheDeviceGaveIt) {
    // A reply of the largest counts, with a serial text that fills its field without a NUL.
    const QXSIM_DEVICE camera = simDevice("10.3.0.3");
    const int64_t device = QXSIM_AddDevice(&camera);
    QXNETSDK_LOGIN_REPLY given;
    std::memset(&given, 0xFF, sizeof given);
    std::memset(given.serial, 'S', sizeof given.serial);
    // Set after the fill, so that the type has a value that differs from the counts of 255.
    given.deviceType = 41;
    ASSERT_TRUE(QXSIM_SetLoginReply(device, &given));
    SDK_LOGIN_DEVICE reply;
    std::memset(&reply, 0x5A, sizeof reply);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    const int64_t login = SDK_Login(7, &info, &reply);
    ASSERT_GT(login, 0);
    // The last byte of the host's field is kept for the terminator, so 47 characters remain of a
    // serial that had no NUL.
    EXPECT_EQ(std::string(reply.serial), std::string(47, 'S'));
    EXPECT_EQ(reply.alarmInputs, 255);
    EXPECT_EQ(reply.secondCount, 255);
    EXPECT_EQ(reply.thirdCount, 255);
    EXPECT_EQ(reply.deviceType, 41);
    EXPECT_EQ(reply.channels, 255);
    EXPECT_EQ(reply.reserved, 0);
    // The filed record must hold 255 as well. Going through a signed byte would turn it into -1.
    EXPECT_EQ(deviceInfo(login)->channels, 255);

    // Without it the device's description answers again.
    ASSERT_TRUE(QXSIM_SetLoginReply(device, nullptr));
    // The same reply record is used again, so the checks also show that the 47 characters and the
    // count of 255 are overwritten.
    EXPECT_GT(SDK_Login(8, &info, &reply), 0);
    EXPECT_STREQ(reply.serial, camera.serial);
    EXPECT_EQ(reply.channels, camera.channels);
}

TEST_F(LoginTest, NullDeviceRecordIsAllowed) {
    const int64_t login = addAndLogin(simDevice("10.3.0.2"), 5, nullptr);
    ASSERT_GT(login, 0);
    EXPECT_TRUE(deviceInfo(login));
}

struct LoginErrorCase {
    uint32_t libraryError;
    int64_t result;
};

// 0x80000064 to 0x80000069 run in step with -9932 to -9927, but the pattern stops there:
// 0x8000006A gives -9979, not -9926. So the result cannot be computed from the code. 0x8000006B
// and 0x8000006C share -9925, and -9979 also answers for 0 and 0xFFFFFFFF.
constexpr LoginErrorCase kLoginErrors[] = {
    {0x80000064, -9932}, {0x80000065, -9931}, {0x80000066, -9930}, {0x80000067, -9929},
    {0x80000068, -9928}, {0x80000069, -9927}, {0x8000006E, -9926}, {0x8000006B, -9925},
    {0x8000006C, -9925}, {0x80000077, -9924}, {0x8000006A, -9979}, {0x8000006D, -9979},
    {0x80000070, -9979}, {0x00000000, -9979}, {0xFFFFFFFF, -9979},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoginErrorCase. std::hex stays in force on a stream, which is why std::dec comes before the
// result.
void PrintTo(const LoginErrorCase& mapping, std::ostream* out) {
    *out << "0x" << std::hex << mapping.libraryError << " gives " << std::dec << mapping.result;
}

class LoginErrorTest : public AdapterTest, public ::testing::WithParamInterface<LoginErrorCase> {};

TEST_P(LoginErrorTest, RefusalMapsToItsResultAndFilesNothing) {
    const QXSIM_DEVICE camera = simDevice("10.3.0.3");
    ASSERT_GT(QXSIM_AddDevice(&camera), 0);
    QXSIM_ScriptResult("QXNETSDK_LoginEx", 0, GetParam().libraryError, 1);
    // The login is made to return 0 first, then the error lookup is made to return the code under
    // test. With code 0 the login must still count as failed, since the handle decides and not the
    // error.
    QXSIM_ScriptResult("QXNETSDK_GetLastError", GetParam().libraryError, 0, 1);
    SDK_LOGIN_DEVICE reply;
    std::memset(&reply, 0x5A, sizeof reply);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);

    EXPECT_EQ(SDK_Login(9, &info, &reply), GetParam().result);

    EXPECT_EQ(callsOf("QXNETSDK_GetLastError").size(), 1u);
    // Compared byte by byte, padding included: a refused login must not write to the host's record
    // at all.
    for (size_t i = 0; i < sizeof reply; ++i) {
        ASSERT_EQ(reinterpret_cast<const uint8_t*>(&reply)[i], 0x5A) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(LoginErrors, LoginErrorTest, ::testing::ValuesIn(kLoginErrors));

// The login details are rebuilt before each change, so exactly one of password, user name and port
// is wrong at a time and each refusal has a single cause.
TEST_F(LoginTest, DevicesRefuseWrongCredentialsAndUnknownAddresses) {
    const QXSIM_DEVICE camera = simDevice("10.3.0.4");
    ASSERT_GT(QXSIM_AddDevice(&camera), 0);
    SDK_LOGIN_INFO info = loginInfoFor(camera);
    std::strcpy(info.password, "wrong");
    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_PASSWORD);
    info = loginInfoFor(camera);
    std::strcpy(info.userName, "nobody");
    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_NO_USER);
    info = loginInfoFor(camera);
    info.port = 8001;
    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_UNREACHABLE);
}

// A handle counts as good only when it is above 0, so a test for zero alone would take -7 as a
// login. The result still comes from the library's error, and nothing is filed under -7.
TEST_F(LoginTest, HandleThatIsNotPositiveIsAFailedLogin) {
    const QXSIM_DEVICE camera = simDevice("10.3.0.5");
    ASSERT_GT(QXSIM_AddDevice(&camera), 0);
    QXSIM_ScriptResult("QXNETSDK_LoginEx", -7, QXNETSDK_ERROR_TIMEOUT, 1);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);

    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_TIMEOUT);
    EXPECT_FALSE(deviceInfo(-7));
}

TEST_F(LoginTest, ArgumentsFailingTheirChecksNeverReachTheLibrary) {
    SDK_LOGIN_INFO info = loginInfoFor(simDevice("10.3.0.6"));
    info.port = -1;
    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_Login(1, nullptr, nullptr), SDK_E_INVALID_ARGUMENT);
    // Port 0 is a valid argument that selects login by identifier. The result is therefore a
    // failed login and not an invalid argument, and without a registration there is no address to
    // pass to the library.
    info.port = 0;  // by identifier: this one never registered
    std::strcpy(info.address, "NEVER-SEEN");
    EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_FAILED);
    EXPECT_TRUE(callsOf("QXNETSDK_LoginEx").empty());
}

TEST_F(LoginTest, TextsFillingTheirFieldsAreCutAndTerminated) {
    QXSIM_DEVICE camera = simDevice("10.3.0.7");
    std::memset(camera.serial, 'S', sizeof camera.serial);  // no NUL in the reply's serial
    ASSERT_GT(QXSIM_AddDevice(&camera), 0);
    SDK_LOGIN_DEVICE reply{};
    const SDK_LOGIN_INFO good = loginInfoFor(camera);
    ASSERT_GT(SDK_Login(1, &good, &reply), 0);
    EXPECT_EQ(std::string(reply.serial), std::string(47, 'S'));

    // All three texts lack a NUL, so a plain string copy would read past the field. They must
    // reach the library with 63, 127 and 127 characters, one less than each field holds.
    SDK_LOGIN_INFO info{};
    info.port = 8000;
    std::memset(info.address, 'a', sizeof info.address);
    std::memset(info.userName, 'u', sizeof info.userName);
    std::memset(info.password, 'p', sizeof info.password);
    // No device has this address, so the login fails. Only the texts that were passed on matter,
    // and they are in calls[1], because calls[0] is the good login above.
    EXPECT_LT(SDK_Login(1, &info, nullptr), 0);
    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::string(calls[1].texts[0]), std::string(63, 'a'));
    EXPECT_EQ(std::string(calls[1].texts[1]), std::string(127, 'u'));
    EXPECT_EQ(std::string(calls[1].texts[2]), std::string(127, 'p'));
}

// Sets up a recorder that has called in to the adapter's endpoint, so that its identifier is
// registered before each test. The endpoint must be listening before the device dials it.
class RegisteredLoginTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        port = freeLoopbackPort();
        ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", port, host.callback(), host.user()), SDK_OK);
        recorder = simDevice("192.168.7.20", 9000, 3);
        std::strcpy(recorder.registrationId, "NVR-7");
        // The assignment inside the assertion keeps the handle and checks it in one step. The same
        // is done for the connection.
        ASSERT_GT(device = QXSIM_AddDevice(&recorder), 0);
        ASSERT_GT(connection = QXSIM_CallIn(device, "127.0.0.1", port), 0);
    }

    // Port 0 selects login by identifier, which travels in the address field. The field is zeroed
    // first so that nothing of the longer address remains behind a short identifier. The copy is
    // unbounded, so id must fit with its NUL.
    SDK_LOGIN_INFO byIdentifier(const char* id) const {
        SDK_LOGIN_INFO info = loginInfoFor(recorder);
        info.port = 0;
        std::memset(info.address, 0, sizeof info.address);
        std::strcpy(info.address, id);
        return info;
    }

    uint16_t port = 0;
    QXSIM_DEVICE recorder{};
    int64_t device = 0;
    int64_t connection = 0;
};

TEST_F(RegisteredLoginTest, DeviceThatCalledInLogsInByItsIdentifier) {
    const SDK_LOGIN_INFO info = byIdentifier("NVR-7");
    SDK_LOGIN_DEVICE reply{};

    const int64_t login = SDK_Login(77, &info, &reply);

    ASSERT_GT(login, 0);
    EXPECT_EQ(reply.deviceType, 3);
    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], QXSIM_DialPort(connection));  // where the device called from
    EXPECT_EQ(calls[0].args[1], QXNETSDK_LOGIN_REGISTERED);
    EXPECT_STREQ(calls[0].texts[0], "127.0.0.1");
    EXPECT_STREQ(calls[0].texts[3], "NVR-7");
    const auto filed = deviceInfo(login);
    ASSERT_TRUE(filed);
    EXPECT_STREQ(filed->address, "NVR-7");
    EXPECT_EQ(filed->port, 0);
    EXPECT_EQ(filed->hostDeviceId, 77);
}

// Against the registered NVR-7 these are a prefix, a longer text, another letter case and an empty
// text. None may match, and the lookup fails before any library call.
TEST_F(RegisteredLoginTest, IdentifiersAreComparedWhole) {
    for (const char* id : {"NVR-", "NVR-77", "nvr-7", ""}) {
        const SDK_LOGIN_INFO info = byIdentifier(id);
        EXPECT_EQ(SDK_Login(1, &info, nullptr), SDK_E_LOGIN_FAILED) << id;
    }
    EXPECT_TRUE(callsOf("QXNETSDK_LoginEx").empty());
}

TEST_F(RegisteredLoginTest, HostIdentifierFillingItsFieldIsCut) {
    char registered[64];
    std::memset(registered, 'I', 63);
    registered[63] = '\0';
    // The open connection registers again under 63 letters, the length that the host's full field
    // is cut to. The two match only if the cut happens before the lookup.
    ASSERT_EQ(QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, registered), 0);
    SDK_LOGIN_INFO info = byIdentifier("");
    std::memset(info.address, 'I', sizeof info.address);  // no NUL

    // The result is ignored. That the library was called at all shows that the cut identifier was
    // found in the registry.
    SDK_Login(1, &info, nullptr);

    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::string(calls[0].texts[3]), std::string(registered));
}

// The library's refusal is reported, yet the device record and the message callback go all the
// same. The host therefore has no login left in the adapter to retry with.
TEST_F(LoginTest, LogoutRemovesTheLoginEvenWhenTheLibraryRefuses) {
    const int64_t login = addAndLogin(simDevice("10.3.0.8"), 3);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    QXSIM_ScriptResult("QXNETSDK_Logout", 0, QXNETSDK_ERROR_TIMEOUT, 1);

    EXPECT_EQ(SDK_Logout(login), SDK_E_LOGOUT);

    frame::ContextRef context = frame::acquireContext();
    EXPECT_FALSE(context->deviceInfo(login));
    EXPECT_FALSE(context->messages.find(login));
}

TEST_F(LoginTest, LogoutOfGoodBadAndNegativeHandles) {
    const int64_t login = addAndLogin(simDevice("10.3.0.9"), 3);
    EXPECT_EQ(SDK_Logout(login), SDK_OK);
    // The simulator can still name the device of an ended login, and that device now counts no
    // logins, so the logout really reached it.
    EXPECT_EQ(QXSIM_LoginCount(QXSIM_DeviceOfLogin(login)), 0);
    EXPECT_EQ(SDK_Logout(login), SDK_E_LOGOUT);  // the library no longer knows it
    EXPECT_EQ(SDK_Logout(0), SDK_E_LOGOUT);
    // Counted after the logout of 0, so this says nothing about whether 0 reaches the library. The
    // check that follows is for negative handles, which must be refused without a library call.
    const size_t libraryCalls = callsOf("QXNETSDK_Logout").size();
    EXPECT_EQ(SDK_Logout(-3), SDK_E_LOGOUT);
    EXPECT_EQ(callsOf("QXNETSDK_Logout").size(), libraryCalls);
}

}  // namespace
}  // namespace keldan::test
