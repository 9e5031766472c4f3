/*
 * Works on the simulated camera's stored records as raw bytes and digs sent commands and records
 * back out of the call journal. The change helpers load a stored record, overwrite four-byte
 * values at given offsets and store the whole record again, so bytes that are not named keep their
 * values. deviceState gathers the stored entries into a map that expectSameState compares key by
 * key. commandsOf and sentRecord look at the journal instead of the store, so what they return
 * depends on when the journal was last cleared.
 */
#include "camera_fixture.h"

namespace keldan::test {

// Gives 0 when four bytes do not fit at the offset, so an empty or short record looks like one
// holding zeros; tests that expect 0 check the size first where that matters.
int32_t valueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::vector<uint8_t> CameraConfigTest::sub(uint32_t command, int32_t profile,
                                           int32_t channel) const {
    return entry(configKey(QXSIM_CONFIG_NUMBERED, command, channel, profile));
}

void CameraConfigTest::changeSub(uint32_t command, int32_t profile,
                                 std::initializer_list<std::pair<uint32_t, int32_t>> values) const {
    std::vector<uint8_t> bytes = sub(command, profile);
    // Returns from this helper only, the calling test goes on. Without it the copies below would
    // write through an empty vector.
    ASSERT_FALSE(bytes.empty());
    for (const auto& [offset, value] : values)
        std::memcpy(bytes.data() + offset, &value, 4);
    store(configKey(QXSIM_CONFIG_NUMBERED, command, 0, profile), bytes.data(),
          static_cast<uint32_t>(bytes.size()));
}

std::vector<uint8_t> CameraConfigTest::caps(uint32_t type) const {
    return entry(configKey(QXSIM_CONFIG_CAPABILITY, type, 0));
}

void CameraConfigTest::changeCaps(
    uint32_t type, std::initializer_list<std::pair<uint32_t, int32_t>> values) const {
    std::vector<uint8_t> bytes = caps(type);
    ASSERT_FALSE(bytes.empty());
    for (const auto& [offset, value] : values)
        std::memcpy(bytes.data() + offset, &value, 4);
    store(configKey(QXSIM_CONFIG_CAPABILITY, type, 0), bytes.data(),
          static_cast<uint32_t>(bytes.size()));
}

std::vector<uint8_t> CameraConfigTest::lighting() const {
    std::vector<uint8_t> record(6184);
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that has a
    // result.
    EXPECT_TRUE(QXSIM_GetNamedRecord(camera, "Lighting_V2", 0, record.data(), 6184));
    return record;
}

std::vector<uint8_t> CameraConfigTest::videoInOptions() const {
    std::vector<uint8_t> record(652);
    EXPECT_TRUE(QXSIM_GetNamedRecord(camera, "VideoInOptions", 0, record.data(), 652));
    return record;
}

void CameraConfigTest::storeNamed(const char* name, const std::vector<uint8_t>& record) const {
    ASSERT_TRUE(
        QXSIM_SetNamedRecord(camera, name, 0, record.data(), static_cast<uint32_t>(record.size())));
}

std::map<std::string, std::vector<uint8_t>> CameraConfigTest::deviceState() const {
    std::map<std::string, std::vector<uint8_t>> state;
    // Keys look like "1301/0", "caps25" and "Lighting_V2". The write tests split the numbered ones
    // at the slash to put entries back.
    for (const CameraCommand& command : kCameraCommands) {
        for (int32_t p = 0; p < 3; ++p)
            state[std::to_string(command.command) + "/" + std::to_string(p)] =
                sub(command.command, p);
    }
    for (uint32_t type : kCameraCapsTypes)
        state["caps" + std::to_string(type)] = caps(type);
    for (const char* name : {"Lighting_V2", "VideoInOptions"}) {
        const std::string text = storedText(name, 0);
        state[name] = std::vector<uint8_t>(text.begin(), text.end());
    }
    return state;
}

void CameraConfigTest::expectSameState(const std::map<std::string, std::vector<uint8_t>>& expected,
                                       const std::map<std::string, std::vector<uint8_t>>& actual) {
    // Equal sizes plus every expected key being found below means that neither map has an extra
    // entry.
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [key, bytes] : expected) {
        const auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << key;
        const std::vector<uint8_t>& other = found->second;
        if (bytes == other) continue;
        size_t first = 0;
        // When one entry is a prefix of the other, this stops at the shorter one's length.
        while (first < bytes.size() && first < other.size() && bytes[first] == other[first])
            ++first;
        ADD_FAILURE() << key << " differs from byte " << first << ": "
                      << std::string(bytes.begin(), bytes.end()) << " / "
                      << std::string(other.begin(), other.end());
    }
}

SDK_CAMERA_CONFIG CameraConfigTest::readCamera(uint64_t wait) const {
    SDK_CAMERA_CONFIG config;
    // The fill makes a byte the call leaves untouched show up as 0x5A, so a field that reads 0 was
    // really cleared.
    std::memset(&config, 0x5A, sizeof config);
    EXPECT_EQ(SDK_GetCameraConfig(static_cast<uint64_t>(login), 0, &config, wait), 0);
    return config;
}

std::vector<int64_t> CameraConfigTest::commandsOf(const char* function) {
    std::vector<int64_t> commands;
    for (const QXSIM_CALL& call : callsOf(function))
        commands.push_back(call.args[1]);
    return commands;
}

std::vector<uint8_t> CameraConfigTest::sentRecord(uint32_t command, int occurrence) {
    // Counts only the SetConfig calls of this command, from 0: for occurrence 1 the first match is
    // passed over and the second is returned.
    int seen = 0;
    for (int32_t i = 0; i < QXSIM_JournalSize(); ++i) {
        QXSIM_CALL call;
        if (!QXSIM_JournalEntry(i, &call) || std::string(call.function) != "QXNETSDK_SetConfig" ||
            call.args[1] != command)
            continue;
        if (seen++ != occurrence) continue;
        std::vector<uint8_t> record(call.recordSize);
        QXSIM_JournalRecord(i, record.data(), call.recordSize);
        return record;
    }
    return {};
}

}  // namespace keldan::test
