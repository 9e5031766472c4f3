#include "config_fixture.h"

namespace keldan::test {

QXSIM_CONFIG_KEY configKey(int32_t style, uint32_t number, int32_t channel, int32_t index) {
    QXSIM_CONFIG_KEY key{};
    key.style = style;
    key.number = number;
    key.channel = channel;
    key.index = index;
    return key;
}

QXSIM_CONFIG_KEY namedKey(const char* name, int32_t channel) {
    QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_NAMED, 0, channel);
    std::strncpy(key.name, name, sizeof key.name - 1);
    return key;
}

void ConfigTest::SetUp() {
    AdapterTest::SetUp();
    const QXSIM_DEVICE device = simDevice("10.5.0.1");
    camera = QXSIM_AddDevice(&device);
    ASSERT_GT(camera, 0);
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    ASSERT_GT(login = SDK_Login(1, &info, nullptr), 0);
    // Drops the calls made by the set-up, so that the journal a test reads starts with its own.
    QXSIM_JournalClear();
}

std::vector<uint8_t> ConfigTest::entry(const QXSIM_CONFIG_KEY& key) const {
    // The call without a buffer only asks for the size; zero or less yields an empty result.
    const int32_t size = QXSIM_GetConfigEntry(camera, &key, nullptr, 0);
    if (size <= 0) return {};
    // One byte more than reported is offered and then trimmed: an entry of 5 bytes is read into 6
    // and cut back to 5.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
    QXSIM_GetConfigEntry(camera, &key, bytes.data(), static_cast<uint32_t>(bytes.size()));
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

std::string ConfigTest::storedText(const char* name, int32_t channel) const {
    const auto bytes = entry(namedKey(name, channel));
    return std::string(bytes.begin(), bytes.end());
}

void ConfigTest::store(const QXSIM_CONFIG_KEY& key, const void* data, uint32_t size) const {
    ASSERT_TRUE(QXSIM_SetConfigEntry(camera, &key, data, size));
}

std::vector<uint8_t> subRecord(uint32_t size, int32_t index,
                               std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes(size, 0);
    // The size must be at least 8, since both header values are written without a check.
    std::memcpy(bytes.data(), &size, 4);
    std::memcpy(bytes.data() + 4, &index, 4);
    size_t offset = 8;
    for (int32_t value : values) {
        // Values that do not fit whole are dropped: a size of 16 takes two, at offsets 8 and 12.
        if (offset + 4 > size) break;
        std::memcpy(bytes.data() + offset, &value, 4);
        offset += 4;
    }
    return bytes;
}

int32_t ConfigTest::i32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    // A read that would pass the end gives 0, which looks the same as a stored 0.
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

}  // namespace keldan::test
