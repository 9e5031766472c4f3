// The reverse-registration endpoint: devices call in and are remembered by their identifier
// with the address and port they called from, so the host can log them in by identifier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keldan.h"

namespace keldan::frame {

// Serves SDK_StartReverseServer.
int64_t startReverseServer(const char* address, uint64_t port, SDK_MESSAGE_CALLBACK callback,
                           uint64_t user);
// Serves SDK_StopReverseServer.
int64_t stopReverseServer();

// The library's registration callback.
int32_t onRegistration(int64_t listen, const char* address, uint16_t port, uint32_t command,
                       void* parameter, uint64_t user);

struct RegisteredEndpoint {
    std::string address;
    uint16_t port = 0;
};

// Where a registered device called from; nothing for an unknown identifier (compared whole,
// byte by byte).
std::optional<RegisteredEndpoint> findRegistration(std::string_view deviceId);

// For SDK_CleanUp: closes an open endpoint and forgets its handle; forgets every device.
void closeReverseEndpoint();
void clearRegistrations();

// The handle of the open endpoint, 0 when none is open.
int64_t reverseEndpointHandle();

}  // namespace keldan::frame
