// Listening endpoints for devices that call in. Devices speak a small framed protocol over
// TCP: a frame {magic, command, payload length} and the payload; the endpoint hands each frame
// to the registration callback on its own thread and answers with the callback's result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qxnetsdk.h"

namespace qxsim {

struct RegistrationFrame {
    uint32_t magic;
    uint32_t command;
    uint32_t length;
};

struct RegistrationAnswer {
    uint32_t magic;
    int32_t result;
};

constexpr uint32_t kRegistrationMagic = 0x47525851;  // "QXRG"
constexpr uint32_t kMaxRegistrationPayload = 4096;

// The callback's parameter carries no length, so it always gets at least the record a command
// implies: a QXNETSDK_REGISTRATION for QXNETSDK_REGISTER_RECORD, an identifier field of
// QXNETSDK_DEVICE_ID_SIZE bytes for the other commands. A shorter payload is zero-padded to that
// size; a longer one is handed over whole with a NUL after it.
constexpr size_t registrationRecordSize(uint32_t command) {
    return command == QXNETSDK_REGISTER_RECORD ? sizeof(QXNETSDK_REGISTRATION)
                                               : QXNETSDK_DEVICE_ID_SIZE;
}
std::vector<uint8_t> registrationRecord(uint32_t command, std::vector<uint8_t> payload);

uint16_t registrationServerPort(int64_t listen);
void stopAllRegistrationServers();
// Hangs up every connection that simulated devices dialled.
void closeAllConnections();

}  // namespace qxsim
