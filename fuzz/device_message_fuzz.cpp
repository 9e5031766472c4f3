// Arbitrary bytes as a device message: the first two bytes choose the message type (mostly
// one the adapter handles), the rest is the message.
#include <array>
#include <cstring>
#include <memory>

#include "events/device_messages.h"
#include "fuzz_harness.h"

namespace {

constexpr std::array<int32_t, 22> kTypes{
    0x1100, 0x1101, 0x1102, 0x1103, 0x2101, 0x2102, 0x2103, 0x2104, 0x2106, 0x2107, 0x2132,
    0x2183, 0x218A, 0x2188, 0x2189, 0x218F, 0x2194, 0x3180, 0x318D, 0x31A8, 0x31B3, 0x4000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    if (size < 2) return 0;
    int32_t type;
    if (data[0] < 0xF0) {
        type = kTypes[data[0] % kTypes.size()];
    } else {
        type = static_cast<int32_t>(data[1]) << 8 | data[0];
    }
    // A copy of exactly the message's length, so that reading past it shows.
    const size_t length = size - 2;
    std::unique_ptr<uint8_t[]> message(new uint8_t[length ? length : 1]);
    std::memcpy(message.get(), data + 2, length);
    keldan::events::OnDeviceMessage(type, keldan::fuzz::kLogin, length ? message.get() : nullptr,
                                    static_cast<uint32_t>(length), "10.0.0.1", 8000, 0);
    return 0;
}
