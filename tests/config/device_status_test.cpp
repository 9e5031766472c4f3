// Device information, channel states and disks: the field mappings, the type-name and state
// tables, counts kept inside the host's slots, and what stays filled when a later read fails.
#include <cstring>
#include <memory>
#include <string>

#include "config/device_status.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

struct TypeNameCase {
    int64_t code;
    const char* name;
};

// Codes 29 and 30 share one name. The last three rows are codes without a name of their own, 42
// being the direct neighbour of 41, and they give "Other".
constexpr TypeNameCase kTypeNames[] = {
    {19, "SD"},  {20, "IPC"}, {29, "SVR"},   {30, "SVR"},  {31, "NVR"},    {34, "Traffic"},
    {41, "NVD"}, {60, "TPC"}, {42, "Other"}, {0, "Other"}, {255, "Other"},
};

TEST(DeviceStatusTablesTest, TypeNamesAndChannelStates) {
    for (const TypeNameCase& c : kTypeNames)
        EXPECT_EQ(config::deviceTypeName(c.code), c.name) << c.code;
    // Device state 2 maps to 0, states 4 and 5 map to 2, and the remaining values tried here, -1
    // included, map to 1.
    constexpr std::pair<int32_t, int64_t> kStates[] = {{2, 0}, {4, 2}, {5, 2}, {7, 1},
                                                       {0, 1}, {1, 1}, {-1, 1}};
    for (const auto& [device, host] : kStates)
        EXPECT_EQ(config::channelStateOf(device), host) << device;
}

// Builds a zeroed record with its own size in the first four bytes and each text at its offset.
// Texts are copied without a NUL or a bounds check: they must fit in the record, and they end at
// the zero fill unless another field follows directly.
std::vector<uint8_t> bytesWithText(size_t size,
                                   std::initializer_list<std::pair<size_t, std::string>> texts) {
    std::vector<uint8_t> bytes(size, 0);
    const uint32_t sizeField = static_cast<uint32_t>(size);
    std::memcpy(bytes.data(), &sizeField, 4);
    for (const auto& [offset, text] : texts)
        std::memcpy(bytes.data() + offset, text.data(), text.size());
    return bytes;
}

// Adds two kinds of devices to the logged-in camera's tests: storeInfo gives that camera the three
// records behind the device information, and recorder adds a second device with its own login and
// channel states.
class DeviceStatusTest : public ConfigTest {
  protected:
    void storeInfo(uint8_t type, uint16_t webPort) {
        // The 48 characters from offset 100 end right before the type byte at 148, so the serial
        // has no NUL and a reader has to stop at the field's width.
        auto info = bytesWithText(212, {{100, std::string(48, 'S')}, {149, "Model-X"}});
        info[148] = type;
        info[181] = 3;
        info[186] = 1;
        info[187] = 2;
        store(configKey(QXSIM_CONFIG_DEVICE, 1, 0), info.data(), 212);
        // The 20 characters from offset 68 reach up to the hardware address at 88 with no NUL
        // between them, so a reader that ignored the field's width would run on into that text.
        auto network =
            bytesWithText(3040, {{4, "192.168.7.20"},
                                 {36, "255.255.0.0"},
                                 {52, "192.168.7.1"},
                                 {68, std::string(20, 'D')},  // longer than its host field
                                 {88, "02:00:00:00:00:07"}});
        std::memcpy(network.data() + 26, &webPort, 2);
        store(configKey(QXSIM_CONFIG_DEVICE, 91, 0), network.data(), 3040);
        const auto version = bytesWithText(1004, {{88, "V9.1"}});
        store(configKey(QXSIM_CONFIG_DEVICE_STATE, 15, -1), version.data(), 1004);
    }

    // A recorder login with `channels` channels and its query-14 entry.
    int64_t recorder(uint8_t type, uint8_t channels, int32_t reported,
                     std::initializer_list<int32_t> states) {
        QXSIM_DEVICE description = simDevice("10.5.0.31", 8000, type);
        description.channels = channels;
        recorderDevice = QXSIM_AddDevice(&description);
        const SDK_LOGIN_INFO info = loginInfoFor(description);
        const int64_t handle = SDK_Login(3, &info, nullptr);
        // The entry is a four-byte count followed by one fixed-size block per state. The count is
        // taken from reported and the length from states, so a test can make the two disagree.
        std::vector<uint8_t> entry(4 + states.size() * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE, 0);
        std::memcpy(entry.data(), &reported, 4);
        size_t k = 0;
        for (int32_t state : states) {
            std::memcpy(entry.data() + 4 + k * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE +
                            QXNETSDK_CHANNEL_STATE_OFFSET,
                        &state, 4);
            ++k;
        }
        const QXSIM_CONFIG_KEY key =
            configKey(QXSIM_CONFIG_DEVICE_INFO, QXNETSDK_QUERY_CHANNEL_STATES, 1);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a handle; EXPECT records the failure and goes on.
        EXPECT_TRUE(QXSIM_SetConfigEntry(recorderDevice, &key, entry.data(),
                                         static_cast<uint32_t>(entry.size())));
        QXSIM_JournalClear();
        return handle;
    }

    // The device added by the latest recorder() call, kept so that a test can remove it before
    // adding another at the same address.
    int64_t recorderDevice = 0;
};

// Sets every byte of a host structure to a known value, so a field that a call left alone can be
// told from one it wrote. With 0x41, an untouched 64-bit field reads 0x4141414141414141.
template <class Record>
std::unique_ptr<Record> filled(int byte) {
    auto record = std::make_unique<Record>();
    std::memset(record.get(), byte, sizeof *record);
    return record;
}

TEST_F(DeviceStatusTest, DeviceInformationFieldsTextsAndWebPort) {
    storeInfo(19, 0);
    auto info = filled<SDK_DEV_INFO_EX>(0x41);
    ASSERT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_OK);
    EXPECT_EQ(info->firstValue, 1u);
    EXPECT_EQ(info->secondValue, 2u);
    EXPECT_EQ(info->thirdValue, 3u);
    EXPECT_EQ(info->reserved, 0x4141414141414141u);  // not written
    EXPECT_EQ(info->webPort, 80u);                   // the device reports none
    EXPECT_EQ(std::string(info->serial), std::string(48, 'S'));
    EXPECT_STREQ(info->model, "Model-X");
    EXPECT_STREQ(info->typeName, "SD");
    EXPECT_STREQ(info->version, "V9.1");
    EXPECT_STREQ(info->address, "192.168.7.20");
    EXPECT_STREQ(info->netmask, "255.255.0.0");
    EXPECT_STREQ(info->gateway, "192.168.7.1");
    EXPECT_EQ(std::string(info->secondAddress), std::string(15, 'D'));  // cut to the host field
    EXPECT_STREQ(info->hardwareAddress, "02:00:00:00:00:07");

    // The version query comes between the two configuration reads. The failure test depends on
    // this order when it fails the second configuration read to reach the network settings alone.
    const char* expected[] = {"QXNETSDK_GetDevConfig", "QXNETSDK_QueryDevState",
                              "QXNETSDK_GetDevConfig"};
    ASSERT_EQ(journalFunctions(),
              std::vector<std::string>(std::begin(expected), std::end(expected)));
    const auto configs = callsOf("QXNETSDK_GetDevConfig");
    EXPECT_EQ(configs[0].args[1], 1);
    EXPECT_EQ(configs[0].args[3], 212);
    EXPECT_EQ(configs[0].args[4], 5000);
    EXPECT_EQ(configs[1].args[1], 91);
    EXPECT_EQ(configs[1].args[3], 3040);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevState")[0].args[1], 15);

    // The same structure is filled again over the earlier answer, so port 8080 and "SVR" must
    // replace the 80 and "SD" left from the first call.
    storeInfo(30, 8080);
    ASSERT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_OK);
    EXPECT_EQ(info->webPort, 8080u);
    EXPECT_STREQ(info->typeName, "SVR");
}

TEST_F(DeviceStatusTest, DeviceInformationFailures) {
    storeInfo(20, 81);
    EXPECT_EQ(SDK_GetDevInfoEx(login, nullptr), SDK_FAILED);
    // A null output is refused before the library is called, so the journal stays empty.
    EXPECT_EQ(QXSIM_JournalSize(), 0);

    auto info = filled<SDK_DEV_INFO_EX>(0x41);
    const auto untouched = filled<SDK_DEV_INFO_EX>(0x41);
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_FAILED);
    EXPECT_EQ(SDK_GetDevInfoEx(987654, info.get()), SDK_FAILED);
    // Both structures were filled by memset, so comparing them whole is valid, padding included,
    // and shows that neither failed call wrote a byte.
    EXPECT_EQ(std::memcmp(info.get(), untouched.get(), sizeof *info), 0);

    // No version: the text stays empty and the rest is filled.
    QXSIM_FailCall("QXNETSDK_QueryDevState", 1, QXNETSDK_ERROR_TIMEOUT);
    ASSERT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_OK);
    // The structure still held 0x41 bytes before this call, so an empty version means the text was
    // cleared and not just skipped.
    EXPECT_STREQ(info->version, "");
    EXPECT_STREQ(info->address, "192.168.7.20");

    // No network settings: what the device information gave stays filled.
    info = filled<SDK_DEV_INFO_EX>(0x41);
    // The second configuration read is the one for the network settings. By then the type name and
    // the version are written, while the address and the web port still hold the fill.
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 2, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_FAILED);
    EXPECT_STREQ(info->typeName, "IPC");
    EXPECT_STREQ(info->version, "V9.1");
    EXPECT_EQ(info->address[0], 0x41);
    EXPECT_EQ(info->webPort, 0x4141414141414141u);
}

TEST_F(DeviceStatusTest, TheStartingRecordsReadAsAPlausibleDevice) {
    auto info = filled<SDK_DEV_INFO_EX>(0);
    ASSERT_EQ(SDK_GetDevInfoEx(login, info.get()), SDK_OK);
    EXPECT_STREQ(info->address, "10.5.0.1");
    EXPECT_STREQ(info->serial, "QX-10.5.0.1-8000");
    EXPECT_STREQ(info->typeName, "Other");
    EXPECT_EQ(info->webPort, 80u);
}

TEST_F(DeviceStatusTest, CameraTypesReportEveryChannelWithoutAQuery) {
    struct Case {
        uint8_t type;
        uint8_t channels;
    };
    // The type also forms the last part of the address, which gives each case a device of its own.
    // Type 19 with three channels shows that the count follows the device's channels and not its
    // type.
    for (const Case c : {Case{20, 1}, Case{19, 3}, Case{60, 2}}) {
        QXSIM_DEVICE description =
            simDevice(("10.6.0." + std::to_string(c.type)).c_str(), 8000, c.type);
        description.channels = c.channels;
        const int64_t handle = addAndLogin(description, 4);
        QXSIM_JournalClear();
        auto states = filled<SDK_NET_CHN_STATE>(0x22);
        ASSERT_EQ(SDK_GetNetChnState(handle, states.get()), SDK_OK) << int{c.type};
        EXPECT_EQ(states->count, c.channels);
        for (int64_t i = 0; i < c.channels; ++i) {
            EXPECT_EQ(states->entries[i].channel, i);
            EXPECT_EQ(states->entries[i].state, 0);
            EXPECT_EQ(states->entries[i].reserved[0], 0x22);  // not written
        }
        // The slot after the last channel must keep its fill, and the empty journal shows that the
        // states were set without asking the device.
        EXPECT_EQ(states->entries[c.channels].channel, 0x2222222222222222);
        EXPECT_EQ(QXSIM_JournalSize(), 0);
    }
}

TEST_F(DeviceStatusTest, RecorderStatesComeFromTheDevice) {
    const int64_t handle = recorder(31, 4, 4, {2, 4, 5, 7});
    auto states = filled<SDK_NET_CHN_STATE>(0x22);
    ASSERT_EQ(SDK_GetNetChnState(handle, states.get()), SDK_OK);
    EXPECT_EQ(states->count, 4);
    // The stored states 2, 4, 5 and 7 turn into these host values by the mapping checked in the
    // table test above.
    const int64_t expected[] = {0, 2, 2, 1};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(states->entries[k].channel, static_cast<int64_t>(k));
        EXPECT_EQ(states->entries[k].state, expected[k]);
    }
    const auto calls = callsOf("QXNETSDK_QueryDevInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], QXNETSDK_QUERY_CHANNEL_STATES);
    EXPECT_EQ(calls[0].args[3], 1000);
    std::vector<uint8_t> request(QXNETSDK_CHANNEL_STATE_REQUEST_SIZE);
    ASSERT_EQ(
        QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_QueryDevInfo", 0), request.data(), 4096),
        4096u);  // the journal keeps the request's first 4096 bytes
    // The request begins with its own full size, which is larger than the part the journal
    // returns, and has 1 at offset 4. Both fields lie inside the journalled bytes.
    EXPECT_EQ(ConfigTest::i32At(request, 0), static_cast<int32_t>(request.size()));
    EXPECT_EQ(ConfigTest::i32At(request, 4), 1);
}

TEST_F(DeviceStatusTest, ReportedCountsStayInsideTheSlots) {
    struct Case {
        int32_t reported;
        size_t written;
    };
    // The device always has three states stored, and only the count it reports varies: -3 and 0
    // write no slot, 2 writes two, and 5000 stops at the three that exist. The host's count stays
    // 8, the channels of the login, in all four cases.
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{2, 2}, Case{5000, 3}}) {
        // A device that says it wrote more than the list holds is read no further than the
        // list; one that holds three entries writes three.
        const int64_t handle = recorder(30, 8, c.reported, {2, 2, 2});
        auto states = filled<SDK_NET_CHN_STATE>(0x22);
        ASSERT_EQ(SDK_GetNetChnState(handle, states.get()), SDK_OK) << c.reported;
        EXPECT_EQ(states->count, 8);
        for (size_t k = 0; k < c.written; ++k)
            EXPECT_EQ(states->entries[k].state, 0) << c.reported;
        // Where fewer than three are written, the device has more states stored than it reported,
        // and the next slot must still hold the fill.
        if (c.written < 3) {
            EXPECT_EQ(states->entries[c.written].channel, 0x2222222222222222) << c.reported;
        }
        // The next pass adds a device at the same address and logs in under the same number 3, so
        // this login and device have to go first.
        ASSERT_EQ(SDK_Logout(handle), SDK_OK);
        QXSIM_RemoveDevice(recorderDevice);
    }
}

TEST_F(DeviceStatusTest, ChannelStateFailures) {
    auto states = filled<SDK_NET_CHN_STATE>(0x22);
    EXPECT_EQ(SDK_GetNetChnState(login, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_GetNetChnState(987654, states.get()), SDK_FAILED);  // not registered
    EXPECT_EQ(SDK_GetNetChnState(-1, states.get()), SDK_FAILED);
    // None of the three refused calls may touch the output, so the count still shows the fill.
    EXPECT_EQ(states->count, 0x2222222222222222);

    const int64_t handle = recorder(31, 4, 4, {2, 2, 2, 2});
    QXSIM_FailCall("QXNETSDK_QueryDevInfo", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetNetChnState(handle, states.get()), SDK_FAILED);
    EXPECT_EQ(states->entries[0].channel, 0x2222222222222222);

    // A login of another type with a single channel: entry (0, 0) without a query.
    QXSIM_DEVICE single = simDevice("10.5.0.77", 8000, 1);
    single.channels = 1;
    const int64_t one = addAndLogin(single, 5);
    QXSIM_JournalClear();
    ASSERT_EQ(SDK_GetNetChnState(one, states.get()), SDK_OK);
    EXPECT_EQ(states->count, 1);
    EXPECT_EQ(states->entries[0].channel, 0);
    EXPECT_EQ(states->entries[0].state, 0);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

// Builds a reply of 3076 bytes: a four-byte count, then entries of 12 bytes each. Exactly 256
// entries fit, since 4 + 256 * 12 = 3076, so entries must not exceed that. The count is written as
// given and may be negative or larger than the entries present.
std::vector<uint8_t> diskReply(int32_t count, size_t entries) {
    std::vector<uint8_t> reply(3076, 0);
    std::memcpy(reply.data(), &count, 4);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = 4 + 12 * i;
        const uint32_t total = 1000 + static_cast<uint32_t>(i);
        const uint32_t free = 0xFFFFFFF0u;
        std::memcpy(reply.data() + entry, &total, 4);
        std::memcpy(reply.data() + entry + 4, &free, 4);
        reply[entry + 8] = 0x35;
        reply[entry + 9] = static_cast<uint8_t>(i);
    }
    return reply;
}

TEST_F(DeviceStatusTest, DisksAreCopiedWithinTheHostsSlots) {
    struct Case {
        int32_t count;
        int32_t written;
    };
    // A count of -1 copies nothing, 256 fills the list exactly, and 100000 is cut to 256. The
    // host's count gives the entries copied, not the number the device claimed.
    for (const Case c : {Case{2, 2}, Case{-1, 0}, Case{256, 256}, Case{100000, 256}}) {
        const auto reply = diskReply(c.count, 256);
        store(configKey(QXSIM_CONFIG_DEVICE_STATE, 4, -1), reply.data(), 3076);
        auto disks = filled<SDK_DISK_STATUS>(0x11);
        ASSERT_EQ(SDK_GetDiskStatus(login, disks.get(), 2500), SDK_OK) << c.count;
        EXPECT_EQ(disks->count, c.written);
        // With nothing written there is no last entry, and the index would be -1.
        if (c.written > 0) {
            const SDK_DISK_ENTRY& last = disks->disks[c.written - 1];
            EXPECT_EQ(last.firstValue, 1000u + static_cast<uint32_t>(c.written - 1));
            EXPECT_EQ(last.secondValue, 0xFFFFFFF0u);
            EXPECT_EQ(last.state, 5);  // low four bits of 0x35
            EXPECT_EQ(last.value, static_cast<uint8_t>(c.written - 1));
        }
        // When the list is full there is no slot after the last one to check.
        if (c.written < SDK_MAX_DISKS) {
            EXPECT_EQ(disks->disks[c.written].state, 0x11);
        }
    }
    // The journal spans all four passes, so calls[0] is the first pass; it shows the reply size
    // and the caller's wait of 2500 passed on unchanged.
    const auto calls = callsOf("QXNETSDK_QueryDevState");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].args[1], 4);
    EXPECT_EQ(calls[0].args[2], 3076);
    EXPECT_EQ(calls[0].args[3], 2500);
}

TEST_F(DeviceStatusTest, DiskFailures) {
    auto disks = filled<SDK_DISK_STATUS>(0x11);
    EXPECT_EQ(SDK_GetDiskStatus(login, nullptr, 1000), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
    QXSIM_FailCall("QXNETSDK_QueryDevState", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetDiskStatus(login, disks.get(), 1000), SDK_FAILED);
    EXPECT_EQ(SDK_GetDiskStatus(987654, disks.get(), 1000), SDK_FAILED);
    EXPECT_EQ(disks->count, 0x11111111);
    // The planted failure was used up by one call, so this one succeeds. Its wait of 2^40 does not
    // fit the library's 32-bit argument, and a plain cast would have turned it into 0.
    ASSERT_EQ(SDK_GetDiskStatus(login, disks.get(), int64_t{1} << 40), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevState").back().args[3], INT32_MAX);  // wait saturates
    EXPECT_EQ(disks->count, 1);  // the starting camera's card
}

}  // namespace
}  // namespace keldan::test
