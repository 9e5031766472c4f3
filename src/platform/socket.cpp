// The parts of the sockets that are the same on every system.
#include <cstring>

#include "platform/socket_native.h"

namespace keldan::platform {

namespace detail {

bool toAddress(const char* text, uint16_t port, sockaddr_in& out) {
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    // inet_pton gives 1 just for a well-formed dotted address, so host names such as "localhost"
    // are refused.
    return inet_pton(AF_INET, text ? text : "0.0.0.0", &out.sin_addr) == 1;
}

Endpoint fromAddress(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return Endpoint{text, ntohs(address.sin_port)};
}

}  // namespace detail

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        // The socket held so far must be closed before its handle is overwritten, or it would
        // leak.
        close();
        handle_ = other.release();
    }
    return *this;
}

// Gives up ownership: the caller must close the returned handle, and this object's destructor then
// does nothing.
SocketHandle Socket::release() {
    SocketHandle handle = handle_;
    handle_ = kNoSocket;
    return handle;
}

bool Socket::receiveAll(void* data, size_t size) const {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const long received = receiveSome(bytes, size);
        // A peer that closes early counts as failure too; the bytes that did arrive are already in
        // the buffer.
        if (received <= 0) return false;
        bytes += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

}  // namespace keldan::platform
