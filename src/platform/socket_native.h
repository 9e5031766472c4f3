// The system's socket headers and the address conversions both socket implementations share.
// For the platform layer's own use.
#pragma once

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

#include "platform/socket.h"

namespace keldan::platform::detail {

// An IPv4 address text (null: any address) and a port; false when the text is no address.
bool toAddress(const char* text, uint16_t port, sockaddr_in& out);
Endpoint fromAddress(const sockaddr_in& address);

}  // namespace keldan::platform::detail
