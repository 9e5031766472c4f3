// A device's messages in sequence, read as a structure so that every message type's fields are
// reached: first the counts the device gave at login (a fresh alarm state memory for each
// input), then messages of (type, length, seconds passed, bytes). A length byte chooses the
// type's own length, one byte short of it, or any length up to 2048; the message is that many
// bytes, zero where the input has run out, in a buffer of exactly its length.
#include <array>
#include <cstring>
#include <vector>

#include "events/device_messages.h"
#include "fuzz_harness.h"
#include "fuzz_input.h"

namespace {

struct MessageType {
    int32_t type;
    uint32_t length;  // what the device sends
};

constexpr std::array kTypes{
    MessageType{0x1100, 56}, MessageType{0x1101, 16},   MessageType{0x1102, 16},
    MessageType{0x1103, 32}, MessageType{0x2101, 32},   MessageType{0x2102, 16},
    MessageType{0x2103, 16}, MessageType{0x2104, 16},   MessageType{0x2106, 16},
    MessageType{0x2107, 32}, MessageType{0x2132, 12},   MessageType{0x2183, 32},
    MessageType{0x218A, 60}, MessageType{0x2188, 8},    MessageType{0x2189, 8},
    MessageType{0x218F, 8},  MessageType{0x2194, 8},    MessageType{0x3180, 8},
    MessageType{0x318D, 8},  MessageType{0x31A8, 8},    MessageType{0x31B3, 8},
    MessageType{0x4000, 8},  MessageType{0x2101, 1024}, MessageType{0x2103, 1100},
};

uint32_t lengthOf(const MessageType& type, keldan::fuzz::FuzzInput& input) {
    const uint8_t choice = input.u8();
    switch (choice % 4) {
        case 0:
        case 1:
            return type.length;
        case 2:
            return type.length - 1;
        default:
            return input.u16() % 2049;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    keldan::fuzz::FuzzInput input(data, size);
    keldan::fuzz::DeviceCounts counts;
    counts.alarmInputs = input.u8();
    counts.channels = input.u8();
    counts.additionalChannels = input.u8() % 4;
    keldan::fuzz::resetDevice(counts);
    for (int messages = 0; !input.empty() && messages < 64; ++messages) {
        const uint8_t selector = input.u8();
        MessageType type = kTypes[selector % kTypes.size()];
        if (selector >= 0xF0) type.type = static_cast<int32_t>(input.u16());  // any type at all
        const uint32_t length = lengthOf(type, input);
        keldan::fuzz::advanceClock(int64_t{input.u8()} * 1'000'000'000);
        std::vector<uint8_t> message = input.bytes(length);
        message.resize(length, 0);
        message.shrink_to_fit();
        keldan::events::OnDeviceMessage(type.type, keldan::fuzz::kLogin,
                                        message.empty() ? nullptr : message.data(), length,
                                        "10.0.0.1", 8000, 0);
    }
    return 0;
}
