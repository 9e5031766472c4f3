/*
 * Copies search answers into a recorder and prepares a logged-in camera for each test. The search
 * callbacks are static, so the recorder's address travels as the user value and is cast back to
 * reach its collector; the recorder must outlive the search. Firmware files are listed as they are
 * made, and TearDown removes them.
 */
#include "devices_fixture.h"

#include <atomic>
#include <fstream>
#include <random>

namespace keldan::test {

void SearchRecorder::onBroadcast(int64_t key, void* device, uint64_t user) {
    FoundDevice found;
    found.key = key;
    found.user = user;
    found.broadcast = true;
    const auto* bytes = static_cast<const uint8_t*>(device);
    // The bytes are copied so that a test can read them after the callback returns. A null device
    // leaves the record empty.
    if (bytes) found.record.assign(bytes, bytes + sizeof(SDK_BROADCAST_DEVICE_INFO));
    reinterpret_cast<SearchRecorder*>(user)->found_.add(std::move(found));
}

void SearchRecorder::onAddress(void* device, uint64_t user) {
    FoundDevice found;
    found.user = user;
    const auto* bytes = static_cast<const uint8_t*>(device);
    if (bytes) found.record.assign(bytes, bytes + sizeof(SDK_SEARCH_DEVICE_INFO));
    reinterpret_cast<SearchRecorder*>(user)->found_.add(std::move(found));
}

void DevicesTest::SetUp() {
    AdapterTest::SetUp();
    device = QXSIM_AddDevice(&camera);
    ASSERT_GT(device, 0);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    login = SDK_Login(7, &info, nullptr);
    ASSERT_GT(login, 0);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    const QXSIM_UPGRADE_SETTINGS stepped{10, 0, 0};
    ASSERT_TRUE(QXSIM_SetUpgradeSettings(device, &stepped));
    // Drops the calls made by this setup, so occurrence 0 of a function is the test's own.
    QXSIM_JournalClear();
}

void DevicesTest::TearDown() {
    AdapterTest::TearDown();
    for (const auto& path : files_) {
        // With an error_code, remove does not throw, so a file that cannot be removed does not
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

std::string DevicesTest::firmwareFile(const std::string& name, size_t size) {
    // Tests run in processes of their own at the same time: each file gets a name of its own.
    static const uint64_t process =
        std::random_device{}() * 0x100000000ull + std::random_device{}();
    // Tells apart the files of one process, even when they share a name.
    static std::atomic<uint64_t> files{0};
    const auto path =
        std::filesystem::temp_directory_path() /
        (name + "-" + std::to_string(process) + "-" + std::to_string(++files) + ".bin");
    std::ofstream file(path, std::ios::binary);
    const std::string bytes(size, '\x5A');
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files_.push_back(path);
    return path.string();
}

}  // namespace keldan::test
