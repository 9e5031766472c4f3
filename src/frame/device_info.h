// What the adapter keeps per login: identity, counts, type, credentials and the memory of
// alarm states that decides which states are reported again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace keldan::frame {

template <size_t N>
struct RememberedStates {
    std::array<uint8_t, N> states{};
    std::array<int64_t, N> times{};  // calendar seconds of the last report
};

// The memory of one alarm class, made (all zero) on the login's first alarm of that class:
// most logins never report most classes, and the full memory is some 28 KB per login.
template <class Memory>
class OnFirstUse {
  public:
    Memory& get() {
        if (!memory_) memory_ = std::make_unique<Memory>();
        return *memory_;
    }
    bool made() const { return memory_ != nullptr; }

  private:
    std::unique_ptr<Memory> memory_;
};

struct AlarmStateMemory {
    OnFirstUse<RememberedStates<1024>> class1;
    OnFirstUse<RememberedStates<32>> class2;
    OnFirstUse<RememberedStates<1024>> class3;
    OnFirstUse<RememberedStates<1024>> class4;
    OnFirstUse<std::array<uint8_t, 32>> class6;
};

// Device types with a meaning of their own.
constexpr int64_t kDecoderType = 26;
constexpr int64_t kDecoderTypeWide = 41;
constexpr int64_t kEventStreamType = 20;

inline bool isDecoder(int64_t deviceType) {
    return deviceType == kDecoderType || deviceType == kDecoderTypeWide;
}

// One per login, filed in DeviceRegistry under the login handle. Everything but the alarm
// memory is fixed once filed; the alarm memory changes only under the registry's exclusive
// lock, which is also when each class's memory is made.
struct AX_DeviceInfo {
    int64_t hostDeviceId = -1;
    char address[64] = {};  // for a registered device: its identifier
    int64_t port = 0;
    int64_t login = -1;
    char userName[128] = {};
    char password[128] = {};  // kept for the device's web interface
    int64_t alarmInputs = 0;
    int64_t secondCount = 0;
    int64_t channels = 0;
    int64_t additionalChannels = 0;
    int64_t thirdCount = 0;
    int64_t deviceType = 0;
    AlarmStateMemory alarms;
};

}  // namespace keldan::frame
