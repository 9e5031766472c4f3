// Devices calling in: a sequence of registration commands, each with the caller's address and
// port and the command's record. The record is handed over as the library hands it: at least
// the size its command implies, zero-padded (the callback gets no length), so the fuzzer
// chooses the record's contents. The table and the notices are checked against what the
// commands imply: a new identifier is noticed once, a known one moves silently, one that
// leaves is noticed and forgotten.
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/reverse_registration.h"
#include "fuzz_checks.h"
#include "fuzz_harness.h"
#include "fuzz_input.h"
#include "qxnetsdk/qxnetsdk.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;

constexpr std::array<uint32_t, 4> kCommands{QXNETSDK_REGISTER, QXNETSDK_REGISTER_RECORD,
                                            QXNETSDK_LEAVE, 7};

// The record the library hands over for a payload.
std::vector<uint8_t> recordOf(uint32_t command, std::vector<uint8_t> payload) {
    const size_t implied = command == QXNETSDK_REGISTER_RECORD ? sizeof(QXNETSDK_REGISTRATION)
                                                               : QXNETSDK_DEVICE_ID_SIZE;
    payload.resize(std::max(implied, payload.size() + 1), 0);
    payload.shrink_to_fit();
    return payload;
}

// A text as a 64-byte field of DEVSDK_RevRegist holds it.
std::string fieldText(const void* source, size_t width) {
    const auto* text = static_cast<const char*>(source);
    size_t length = 0;
    while (length < width && length < 63 && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

struct Expected {
    std::string address;
    uint16_t port;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    keldan::fuzz::keepDeliveries(true);
    FuzzInput input(data, size);
    std::map<std::string, Expected> expected;
    for (int commands = 0; !input.empty() && commands < 32; ++commands) {
        const uint8_t selector = input.u8();
        const uint32_t command = selector >= 0xF0 ? input.u32() : kCommands[selector % 4];
        const std::vector<uint8_t> addressBytes = input.bytes(input.u8() % 80);
        const std::string address(addressBytes.begin(), addressBytes.end());
        const uint16_t port = input.u16();
        const bool null = (selector & 0x10) != 0 && selector < 0xF0;
        std::vector<uint8_t> record = recordOf(command, input.bytes(input.u8()));
        const int32_t result = keldan::frame::onRegistration(1, address.c_str(), port, command,
                                                             null ? nullptr : record.data(), 0);
        const std::vector<std::string> notices = keldan::fuzz::takeDeliveries();
        if (null) {
            check(result == -1 && notices.empty());
            continue;
        }
        check(result == 0);
        const bool leave = command == QXNETSDK_LEAVE;
        const bool registers = command == QXNETSDK_REGISTER || command == QXNETSDK_REGISTER_RECORD;
        if (!leave && !registers) {
            check(notices.empty());
            continue;
        }
        const size_t at = command == QXNETSDK_REGISTER_RECORD ? 4 : 0;
        const std::string id = fieldText(record.data() + at, QXNETSDK_DEVICE_ID_SIZE);
        const bool known = expected.count(id) != 0;
        const std::string calledFrom = fieldText(address.c_str(), address.size() + 1);
        if (registers) {
            expected[id] = Expected{calledFrom, port};
            check(notices.size() == (known ? 0u : 1u));
        } else {
            expected.erase(id);
            check(notices.size() == (known ? 1u : 0u));
        }
        if (!notices.empty()) {
            DEVSDK_RevRegist notice;
            check(notices[0].size() == 3 + sizeof notice);
            std::memcpy(&notice, notices[0].data() + 3, sizeof notice);
            check(std::string(notice.manufacturer) == "MIRAX" && notice.deviceId == id &&
                  notice.state == (leave ? 1u : 0u));
        }
        const auto found = keldan::frame::findRegistration(id);
        check(found.has_value() == !leave);
        if (found) check(found->address == calledFrom && found->port == port);
    }
    keldan::frame::clearRegistrations();
    keldan::fuzz::keepDeliveries(false);
    return 0;
}
