// Ground for the PTZ, maintenance and discovery tests: a logged-in PTZ camera, a recorder for
// the search callbacks (which have shapes of their own), firmware files, and short ways to read
// the records the adapter handed the library.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "collector.h"

namespace keldan::test {

// One answer that reached a search callback.
struct FoundDevice {
    int64_t key = 0;              // broadcast answers only
    std::vector<uint8_t> record;  // 600 bytes (broadcast) or 536 (by addresses)
    uint64_t user = 0;
    std::thread::id thread;
    bool broadcast = false;

    SDK_SEARCH_DEVICE_INFO device() const {
        SDK_SEARCH_DEVICE_INFO info{};
        std::memcpy(&info, record.data(), std::min(sizeof info, record.size()));
        return info;
    }
    SDK_BROADCAST_DEVICE_INFO broadcastInfo() const {
        SDK_BROADCAST_DEVICE_INFO info{};
        std::memcpy(&info, record.data(), std::min(sizeof info, record.size()));
        return info;
    }
};

// Stands in for the host's search callbacks; the user value given with them is user().
class SearchRecorder {
  public:
    static void onBroadcast(int64_t key, void* device, uint64_t user);
    static void onAddress(void* device, uint64_t user);
    uint64_t user() const { return reinterpret_cast<uint64_t>(this); }

    std::vector<FoundDevice> all() const { return found_.all(); }
    size_t count() const { return found_.count(); }
    void clear() { found_.clear(); }
    [[nodiscard]] bool waitForCount(size_t count) const { return found_.waitFor(count); }
    void setAction(std::function<void(const FoundDevice&)> action) {
        found_.then(std::move(action));
    }

  private:
    Collector<FoundDevice> found_;
};

// The record kept with the `occurrence`-th call of `function`, as `Record` (zeros where the
// journal kept fewer bytes).
template <class Record>
Record journalRecord(const char* function, int32_t occurrence = 0, size_t offset = 0) {
    Record record{};
    const int32_t index = QXSIM_JournalFind(function, occurrence);
    if (index < 0) return record;
    std::vector<uint8_t> bytes(offset + sizeof record, 0);
    QXSIM_JournalRecord(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

// A text field of a record as a string, up to its NUL or its end.
template <size_t N>
std::string textOf(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

class DevicesTest : public AdapterTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A firmware file of `size` bytes in the temporary folder, removed after the test.
    std::string firmwareFile(const std::string& name, size_t size = 4096);

    QXSIM_DEVICE camera = simDevice("10.9.0.5", 8000, 20);
    int64_t device = 0;  // the stand-in's id of the camera
    int64_t login = 0;

  private:
    std::vector<std::filesystem::path> files_;
};

}  // namespace keldan::test
