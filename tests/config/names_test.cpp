// Channel, alarm input and alarm output names: one channel or all of them, bounded names in
// both directions, and no call or change for a name that does not fit.
#include <cstring>
#include <memory>
#include <string>

#include "config_fixture.h"

namespace keldan::test {
namespace {

// Used to build the keys for reading and seeding stored records, and also expected as argument 1
// of the device call, so seeded data and checked calls stay on the same command.
constexpr uint32_t kNameCommand = 3;

// Fills the list with 0x6B so that a field the SDK leaves alone cannot pass for a real count,
// number or name. Two filled lists are equal byte for byte, which lets the failure tests compare a
// used list with a fresh one.
std::unique_ptr<SDK_NAME_LIST> filledList() {
    auto list = std::make_unique<SDK_NAME_LIST>();
    std::memset(list.get(), 0x6B, sizeof *list);
    return list;
}

// Adds raw access to channel records on top of the shared configuration fixture. The tests go
// through the SDK on one side and through the stored bytes on the other, so they can see padding
// and neighbouring bytes that the SDK's name calls do not report.
class NamesTest : public ConfigTest {
  protected:
    std::vector<uint8_t> storedChannel(int32_t channel) const {
        return entry(configKey(QXSIM_CONFIG_DEVICE, kNameCommand, channel));
    }
    // Seeds a 340-byte record with the name in bytes 4 to 35 and zeros elsewhere except the marker
    // at 36. The copy is not limited to the 32-byte field, so callers must pass a length of at
    // most 32; a longer name would run into the marker.
    void storeChannel(int32_t channel, std::string_view name, size_t length) const {
        std::vector<uint8_t> record(340, 0);
        std::memcpy(record.data() + 4, name.data(), std::min(length, name.size()));
        record[36] = 0xA5;  // the device's own byte right after the name field
        store(configKey(QXSIM_CONFIG_DEVICE, kNameCommand, channel), record.data(), 340);
    }
};

// Channel numbers start at 0 while the device's default names start at 1, so channel 2 answers
// with "Channel 3".
TEST_F(NamesTest, ReadsOneChannelsName) {
    auto list = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 2, list.get()), SDK_OK);
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(list->entries[0].number, 2);
    EXPECT_STREQ(list->entries[0].name, "Channel 3");
    // "Channel 3" has 9 characters, so the check starts at index 9. The list held 0x6B before the
    // call, so a zero there proves that the SDK cleared the rest of the field.
    for (size_t k = std::strlen("Channel 3"); k < sizeof list->entries[0].name; ++k)
        ASSERT_EQ(list->entries[0].name[k], 0) << k;  // NUL-padded
    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], kNameCommand);
    EXPECT_EQ(calls[0].args[3], 340);
    EXPECT_EQ(calls[0].args[4], 3000);
}

// A 32-character name fills bytes 4 to 35 and leaves no room for a NUL. The next byte is the
// nonzero marker 0xA5, so a read that looked for a terminator instead of stopping at the field's
// end would return more than 32 characters.
TEST_F(NamesTest, AThirtyTwoCharacterNameEndsAtItsField) {
    storeChannel(1, std::string(32, 'N'), 32);
    auto list = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 1, list.get()), SDK_OK);
    EXPECT_EQ(std::string(list->entries[0].name), std::string(32, 'N'));
    // Reading the whole list must apply the same limit to a record in the middle of the returned
    // block, where more data follows the name.
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), -1, list.get()), SDK_OK);
    EXPECT_EQ(std::string(list->entries[1].name), std::string(32, 'N'));
}

TEST_F(NamesTest, ReadsAllChannelsTheDeviceReturns) {
    auto list = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), -1, list.get()), SDK_OK);
    ASSERT_EQ(list->count, 4);
    for (int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list->entries[i].number, i);
        EXPECT_EQ(std::string(list->entries[i].name), "Channel " + std::to_string(i + 1));
    }
    // A single call with channel -1 fetches the four records together, so the buffer size is 4 *
    // 340 = 1360 bytes.
    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[2], -1);
    EXPECT_EQ(calls[0].args[3], 4 * 340);
}

// The count must come from what the device returned, not from the number of channels the login
// reported. Sixteen channels are announced, the entries for 10 to 15 are removed, and so the list
// must end after entry 9.
TEST_F(NamesTest, ASixteenChannelLoginWhoseDeviceReturnsTenGetsTen) {
    QXSIM_DEVICE recorder = simDevice("10.5.0.16", 8000, 31);
    recorder.channels = 16;
    const int64_t device = QXSIM_AddDevice(&recorder);
    const SDK_LOGIN_INFO info = loginInfoFor(recorder);
    const int64_t handle = SDK_Login(2, &info, nullptr);
    ASSERT_GT(handle, 0);
    for (int32_t channel = 10; channel < 16; ++channel) {
        const QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_DEVICE, kNameCommand, channel);
        ASSERT_TRUE(QXSIM_RemoveConfigEntry(device, &key));
    }
    auto list = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(handle), -1, list.get()), SDK_OK);
    ASSERT_EQ(list->count, 10);
    EXPECT_EQ(list->entries[9].number, 9);
    EXPECT_STREQ(list->entries[9].name, "Channel 10");
    // Eight fill bytes read as one 64-bit number: the entry after the last returned one keeps what
    // the caller had there.
    EXPECT_EQ(list->entries[10].number, 0x6B6B6B6B6B6B6B6B);  // not written
}

// A rename must read the record, replace only the 32-byte name field and write the whole record
// back. Short, full and empty names cover the padding from its largest to none.
TEST_F(NamesTest, RenamesAChannelAndKeepsTheRestOfItsRecord) {
    struct Case {
        std::string name;
        size_t nameBytes;  // bytes of the field the name fills
    };
    const Case cases[] = {{"Gate", 4}, {std::string(32, 'G'), 32}, {"", 0}};
    for (const Case& c : cases) {
        // The old name fills bytes 4 to 23. After renaming to "Gate", which ends at byte 7,
        // leftovers would show in bytes 8 to 23 if the field were not cleared first.
        storeChannel(0, std::string(20, 'o'), 20);
        ASSERT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 0, c.name.c_str()), SDK_OK)
            << c.name;
        const auto stored = storedChannel(0);
        ASSERT_EQ(stored.size(), 340u);
        EXPECT_EQ(std::string(stored.begin() + 4, stored.begin() + 4 + c.nameBytes), c.name);
        for (size_t k = 4 + c.nameBytes; k < 36; ++k)
            ASSERT_EQ(stored[k], 0) << c.name << " " << k;  // a 32-character name has no NUL
        EXPECT_EQ(stored[36], 0xA5);
    }
    // One write per case, each expected to carry a complete record; the first is checked for its
    // size of 340.
    const auto sets = callsOf("QXNETSDK_SetDevConfig");
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].args[3], 340);
    EXPECT_EQ(sets[0].args[4], 500);
}

// Failures are taken in the order a rename meets them: bad arguments, a failed read, a failed
// write, an unknown login. The stored record is compared only after the last of them, so it must
// have survived them together.
TEST_F(NamesTest, BadNamesAndFailuresLoseNothing) {
    const auto before = storedChannel(1);
    // One character more than the field holds. The name has to be refused rather than cut to 32.
    const std::string tooLong(33, 'L');
    EXPECT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 1, tooLong.c_str()), SDK_FAILED);
    EXPECT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 1, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 1, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), -1, nullptr), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);  // refused before any call

    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 1, "New"), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_SetDevConfig").size(), 0u);  // no write after a failed read
    // The read now succeeds and the failure hits the write, so the SDK must report the device's
    // refusal although it had a complete record ready.
    QXSIM_FailCall("QXNETSDK_SetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 1, "New"), SDK_FAILED);
    EXPECT_EQ(SDK_SetChannelName(987654, 1, "New"), SDK_FAILED);
    EXPECT_EQ(storedChannel(1), before);

    auto list = filledList();
    // A second filled list serves as the reference: the four failing reads below share one list,
    // and a single changed byte from any of them breaks the comparison at the end.
    const auto untouched = filledList();
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 1, list.get()), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), -1, list.get()), SDK_FAILED);
    EXPECT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 7, list.get()), SDK_FAILED);
    EXPECT_EQ(SDK_GetChannelName(987654, -1, list.get()), SDK_FAILED);  // unknown login
    EXPECT_EQ(std::memcmp(list.get(), untouched.get(), sizeof *list), 0);
}

// Writing back the name just read must reproduce the record byte for byte, including the padding
// behind the name.
TEST_F(NamesTest, ChannelRoundTripLeavesTheDeviceAsItWas) {
    const auto before = storedChannel(3);
    auto list = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 3, list.get()), SDK_OK);
    ASSERT_EQ(SDK_SetChannelName(static_cast<uint64_t>(login), 3, list->entries[0].name), SDK_OK);
    auto again = filledList();
    ASSERT_EQ(SDK_GetChannelName(static_cast<uint64_t>(login), 3, again.get()), SDK_OK);
    EXPECT_STREQ(again->entries[0].name, list->entries[0].name);
    EXPECT_EQ(storedChannel(3), before);
}

// ---- Alarm inputs and outputs ----

using GetName = int64_t (*)(int64_t, int64_t, SDK_NAME_LIST*);
using SetName = int64_t (*)(int64_t, int64_t, const char*);

// One row per kind lets the same test bodies run for inputs and outputs. This works because both
// getters and both setters share the signatures GetName and SetName.
struct AlarmKind {
    const char* config;
    GetName get;
    SetName set;
    size_t longest;  // characters that fit the device's field with its NUL
    // Expected as the size argument of both the read and the write, whatever the length of the
    // text in the buffer.
    uint32_t textSize;
    const char* firstName;
};

// With the NUL, the longest names fill 256 bytes for inputs and 128 bytes for outputs.
const AlarmKind kAlarmKinds[] = {
    {"Alarm", SDK_GetAlarmInName, SDK_SetAlarmInName, 255, 4096, "Alarm input 1"},
    {"AlarmOut", SDK_GetAlarmOutName, SDK_SetAlarmOutName, 127, 1024, "Alarm output 1"},
};

TEST_F(NamesTest, AlarmNamesReadAndRenameThroughTheirConfigurations) {
    for (const AlarmKind& kind : kAlarmKinds) {
        // Both kinds go through the same device functions, so without clearing, the second round
        // would count the first round's calls too.
        QXSIM_JournalClear();
        auto list = filledList();
        ASSERT_EQ(kind.get(login, 0, list.get()), SDK_OK) << kind.config;
        EXPECT_EQ(list->count, 1);
        EXPECT_EQ(list->entries[0].number, 0);
        EXPECT_STREQ(list->entries[0].name, kind.firstName);

        const std::string longest(kind.longest, 'z');
        ASSERT_EQ(kind.set(login, 1, longest.c_str()), SDK_OK) << kind.config;
        ASSERT_EQ(kind.get(login, 1, list.get()), SDK_OK);
        EXPECT_EQ(list->entries[0].number, 1);
        EXPECT_EQ(std::string(list->entries[0].name), longest);

        const auto reads = callsOf("QXNETSDK_GetNewDevConfig");
        // Three reads come from the first get, the read inside the rename, and the get that checks
        // the new name.
        ASSERT_EQ(reads.size(), 3u);
        EXPECT_STREQ(reads[0].texts[0], kind.config);
        EXPECT_EQ(reads[0].args[2], kind.textSize);
        EXPECT_EQ(reads[0].args[3], 5000);
        const auto writes = callsOf("QXNETSDK_SetNewDevConfig");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].args[1], 1);
        EXPECT_EQ(writes[0].args[2], kind.textSize);  // the whole buffer
        EXPECT_EQ(writes[0].args[4], 1);              // error and restart asked for
        EXPECT_EQ(writes[0].args[5], 1);
    }
}

// Arguments are refused before the device is asked; later failures must leave both the caller's
// list and the stored text unchanged.
TEST_F(NamesTest, AlarmNameFailuresLoseNothing) {
    for (const AlarmKind& kind : kAlarmKinds) {
        const std::string before = storedText(kind.config, 0);
        const std::string tooLong(kind.longest + 1, 'q');
        QXSIM_JournalClear();
        EXPECT_EQ(kind.set(login, 0, tooLong.c_str()), SDK_FAILED) << kind.config;
        EXPECT_EQ(kind.set(login, 0, nullptr), SDK_FAILED);
        // Alarm names have no "all" form: -1, which reads the whole list for channels, is refused
        // here by both the setter and the getter.
        EXPECT_EQ(kind.set(login, -1, "x"), SDK_FAILED);
        auto list = filledList();
        const auto untouched = filledList();
        EXPECT_EQ(kind.get(login, -1, list.get()), SDK_FAILED);
        EXPECT_EQ(kind.get(login, 0, nullptr), SDK_FAILED);
        EXPECT_EQ(QXSIM_JournalSize(), 0) << kind.config;  // no device call

        QXSIM_FailCall("QXNETSDK_GetNewDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_EQ(kind.get(login, 0, list.get()), SDK_FAILED);
        // The device's answer arrives this time, but turning its text into a record fails, so the
        // list must still be untouched.
        QXSIM_FailCall("QXNETSDK_ParseData", 1, QXNETSDK_ERROR_PARAMETER);
        EXPECT_EQ(kind.get(login, 0, list.get()), SDK_FAILED);
        EXPECT_EQ(kind.get(login, 9, list.get()), SDK_FAILED);  // no such input or output
        EXPECT_EQ(kind.get(987654, 0, list.get()), SDK_FAILED);
        EXPECT_EQ(std::memcmp(list.get(), untouched.get(), sizeof *list), 0);

        // A rename depends on these four steps: read the text, parse it, pack it again and send
        // it. Failing them one at a time shows that none of the errors is swallowed.
        const char* calls[] = {"QXNETSDK_GetNewDevConfig", "QXNETSDK_ParseData",
                               "QXNETSDK_PacketData", "QXNETSDK_SetNewDevConfig"};
        for (const char* call : calls) {
            QXSIM_FailCall(call, 1, QXNETSDK_ERROR_TIMEOUT);
            EXPECT_EQ(kind.set(login, 0, "Renamed"), SDK_FAILED) << call;
            // Removes the scripted failure so that the next round fails only at its own call.
            QXSIM_ClearScripts();
        }
        EXPECT_EQ(storedText(kind.config, 0), before);
    }
}

// The stored text is compared whole, so the settings around the name must survive being parsed and
// packed again.
TEST_F(NamesTest, AlarmNameRoundTripLeavesTheDeviceAsItWas) {
    for (const AlarmKind& kind : kAlarmKinds) {
        const std::string before = storedText(kind.config, 1);
        auto list = filledList();
        ASSERT_EQ(kind.get(login, 1, list.get()), SDK_OK);
        ASSERT_EQ(kind.set(login, 1, list->entries[0].name), SDK_OK);
        EXPECT_EQ(storedText(kind.config, 1), before) << kind.config;
    }
}

}  // namespace
}  // namespace keldan::test
