// Listening endpoints for devices that call in. Devices speak a small framed protocol over
// TCP: a frame {magic, command, payload length} and the payload; the endpoint hands each frame
// to the registration callback on its own thread and answers with the callback's result.
#pragma once

#include <cstdint>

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

uint16_t registrationServerPort(int64_t listen);
void stopAllRegistrationServers();
// Hangs up every connection that simulated devices dialled.
void closeAllConnections();

}  // namespace qxsim
