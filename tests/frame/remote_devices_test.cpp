// The devices attached to a recorder: every field of the recorder's records lands at its place
// in the host's list, bounded; and the web port of one of them.
#include <cstring>

#include "adapter_fixture.h"

namespace keldan::test {
namespace {

// Checks how the records of devices attached to a recorder are copied into the host's list, and
// how the web port of one such device is fetched. SetUp adds a simulated recorder, logs in to it
// and fills the host's list with 0xEE, so that bytes the adapter leaves alone can be recognised. A
// test then plants records or a failure in the simulator, calls the SDK function and compares the
// result, the list and the journal of library calls. The field test does this once for each row of
// a table of offsets.
class RemoteDevicesTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        const QXSIM_DEVICE nvr = simDevice("10.4.0.1", 8000, 3);
        recorder = QXSIM_AddDevice(&nvr);
        const SDK_LOGIN_INFO info = loginInfoFor(nvr);
        // The assignment inside the macro keeps the handle for the tests. If the login fails, the
        // assertion ends SetUp and GoogleTest skips the test body.
        ASSERT_GT(login = SDK_Login(1, &info, nullptr), 0);
        list = std::make_unique<SDK_REMOTE_DEVICE_LIST>();
        std::memset(list.get(), 0xEE, sizeof *list);
    }

    int64_t recorder = 0;
    int64_t login = 0;
    std::unique_ptr<SDK_REMOTE_DEVICE_LIST> list;
};

// One field of the mapping: where it is in the recorder's record and in the host's entry.
struct FieldCase {
    // Also the suffix of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* field;
    size_t libraryOffset;
    size_t libraryWidth;  // bytes; for texts the width of the source field
    size_t hostOffset;
    size_t hostWidth;
    bool text;
};

// The offsets are plain numbers, so a changed struct layout shows as a failing test. Numbers may
// widen on the way: port goes from 2 bytes to 4 and localChannel from 4 to 8. Texts may shrink:
// address has 71 bytes in the record and 16 in the host's entry, which leaves 15 characters and
// the NUL.
constexpr FieldCase kFields[] = {
    {"address", 133, 71, 0, 16, true},       {"port", 16, 2, 16, 4, false},
    {"enabled", 18, 1, 20, 1, false},        {"protocol", 20, 16, 21, 16, true},
    {"model", 36, 16, 37, 19, true},         {"remoteChannel", 52, 4, 56, 4, false},
    {"streamType", 56, 4, 60, 4, false},     {"name", 68, 65, 64, 72, true},
    {"localChannel", 204, 4, 136, 8, false}, {"deviceType", 208, 4, 144, 8, false},
    {"serial", 212, 32, 152, 32, true},      {"online", 244, 4, 184, 8, false},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of FieldCase.
void PrintTo(const FieldCase& field, std::ostream* out) {
    *out << field.field;
}

// The bytes fill the low end of a zeroed value, which reads them as a little-endian number on a
// little-endian machine. width must not exceed 8.
uint64_t readUnsigned(const uint8_t* bytes, size_t width) {
    uint64_t value = 0;
    std::memcpy(&value, bytes, width);
    return value;
}

class RemoteDeviceFieldTest : public RemoteDevicesTest,
                              public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RemoteDeviceFieldTest, FieldLandsAtItsPlace) {
    const FieldCase& field = GetParam();
    QXNETSDK_REMOTE_DEVICE record{};
    uint8_t* source = reinterpret_cast<uint8_t*>(&record) + field.libraryOffset;
    if (field.text) {
        std::memset(source, 'T', field.libraryWidth);  // fills its field, no NUL
    } else {
        // The low bytes are 0x88, 0x9788 and 0xB5A69788 for widths 1, 2 and 4. Each has its top
        // bit set, so a copy that extended the sign into a wider host field would be noticed.
        const uint64_t value = 0xF1E2D3C4B5A69788ull;
        std::memcpy(source, &value, field.libraryWidth);
    }
    ASSERT_TRUE(QXSIM_SetRemoteDevices(recorder, &record, 1, 1));

    ASSERT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, list.get()), SDK_OK);

    EXPECT_EQ(list->count, 1u);
    const uint8_t* entry = reinterpret_cast<const uint8_t*>(&list->devices[0]);
    const uint8_t* target = entry + field.hostOffset;
    if (field.text) {
        // The host's field keeps one byte for the NUL: serial gives min(32, 31) = 31 characters.
        // name gives min(65, 71) = 65, and its bytes 66 to 71 must still be 0xEE.
        const size_t copied = std::min(field.libraryWidth, field.hostWidth - 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(target)), std::string(copied, 'T'));
        // Bytes after the NUL stay as the host had them.
        for (size_t i = copied + 1; i < field.hostWidth; ++i)
            EXPECT_EQ(target[i], 0xEE) << i;
    } else {
        // Reads the full host width, so upper bytes left at 0xEE instead of being zeroed fail here
        // too.
        EXPECT_EQ(readUnsigned(target, field.hostWidth), readUnsigned(source, field.libraryWidth));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, RemoteDeviceFieldTest, ::testing::ValuesIn(kFields),
                         [](const auto& param) { return std::string(param.param.field); });

TEST_F(RemoteDevicesTest, RecorderReportingMoreThanFitsFillsAtMost128Entries) {
    std::vector<QXNETSDK_REMOTE_DEVICE> records(200);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].localChannel = static_cast<uint32_t>(i + 1);
        std::snprintf(records[i].address, sizeof records[i].address, "10.9.%zu.%zu", i / 250, i);
    }
    ASSERT_TRUE(QXSIM_SetRemoteDevices(recorder, records.data(), 200, 200));

    ASSERT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, list.get()), SDK_OK);

    // The count is passed on as the recorder reported it, although only entries 0 to 127 are
    // filled. Whoever walks the list has to stop at SDK_MAX_REMOTE_DEVICES as well as at count.
    EXPECT_EQ(list->count, 200u);
    for (size_t i = 0; i < SDK_MAX_REMOTE_DEVICES; ++i) {
        ASSERT_EQ(list->devices[i].localChannel, i + 1) << i;
    }
    EXPECT_STREQ(list->devices[127].address, "10.9.0.127");
    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], QXNETSDK_CONFIG_REMOTE_DEVICES);
    EXPECT_EQ(calls[0].args[2], -1);
    EXPECT_EQ(calls[0].args[3], 32008);
    EXPECT_EQ(calls[0].args[4], 3000);
}

TEST_F(RemoteDevicesTest, EmptyOrNegativeCountsTouchNoEntry) {
    for (int32_t reported : {0, -4}) {
        // One record is planted although the reported count is 0 or -4, so an entry copied by
        // mistake would overwrite the 0xEE bytes.
        QXNETSDK_REMOTE_DEVICE record{};
        ASSERT_TRUE(QXSIM_SetRemoteDevices(recorder, &record, 1, reported));
        ASSERT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, list.get()), SDK_OK);
        // A negative count reaches the host as a huge unsigned one: -4 becomes 4294967292.
        EXPECT_EQ(list->count, static_cast<uint32_t>(reported));
        EXPECT_EQ(list->devices[0].port, 0xEEEEEEEEu);
    }
}

TEST_F(RemoteDevicesTest, FailuresAndMissingList) {
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, list.get()), SDK_FAILED);
    // A failed call leaves even the count as the host had it.
    EXPECT_EQ(list->count, 0xEEEEEEEEu);
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceInfo(login + 1000, 0, list.get()), SDK_FAILED);
    // Counted after the calls above, so the comparison below covers only the call with the null
    // list, which must be refused before the library is asked.
    const size_t calls = callsOf("QXNETSDK_GetDevConfig").size();
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceInfo(login, 0, nullptr), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_GetDevConfig").size(), calls);
}

TEST_F(RemoteDevicesTest, WebPortOfAnAttachedDevice) {
    // The simulator's enabled value of 5 reaches the host as 1: any non-zero value planted here
    // would do, but the host's flag is compared with exactly 1.
    ASSERT_TRUE(QXSIM_SetRemoteWebPort(recorder, "10.9.0.5", 8080, 5));
    ASSERT_TRUE(QXSIM_SetRemoteWebPort(recorder, "10.9.0.6", 80, 0));
    uint32_t port = 0;
    // Starts at a value that neither answer has, so the 1 below must have been written by the
    // call.
    uint8_t enabled = 9;

    ASSERT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.9.0.5", &port, &enabled), SDK_OK);
    EXPECT_EQ(port, 8080u);
    EXPECT_EQ(enabled, 1);
    ASSERT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.9.0.6", &port, &enabled), SDK_OK);
    EXPECT_EQ(port, 80u);
    EXPECT_EQ(enabled, 0);

    const int32_t index = QXSIM_JournalFind("QXNETSDK_QueryDevInfo", 0);
    QXSIM_CALL call;
    ASSERT_TRUE(QXSIM_JournalEntry(index, &call));
    EXPECT_EQ(call.args[1], QXNETSDK_QUERY_WEB_PORT);
    EXPECT_EQ(call.args[2], 0);
    EXPECT_EQ(call.args[3], 1000);
    QXNETSDK_WEB_PORT_QUERY request{};
    ASSERT_EQ(QXSIM_JournalRecord(index, &request, sizeof request), sizeof request);
    EXPECT_EQ(request.size, 56u);
    EXPECT_STREQ(request.address, "10.9.0.5");
}

TEST_F(RemoteDevicesTest, WebPortFailuresAndMissingPointers) {
    uint32_t port = 0;
    uint8_t enabled = 0;
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.9.9.9", &port, &enabled), SDK_FAILED);
    // The three calls with a null pointer must leave this number unchanged, each failing on a
    // different missing argument.
    const size_t calls = callsOf("QXNETSDK_QueryDevInfo").size();
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, nullptr, &port, &enabled), SDK_FAILED);
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.9.0.5", nullptr, &enabled), SDK_FAILED);
    EXPECT_EQ(SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.9.0.5", &port, nullptr), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevInfo").size(), calls);
}

}  // namespace
}  // namespace keldan::test
