// TCP sockets on IPv4: just what the registration endpoint, simulated devices and the
// stand-in's HTTP event server need. Blocking sockets; a Waker interrupts a wait for readable
// sockets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keldan::platform {

using SocketHandle = intptr_t;
constexpr SocketHandle kNoSocket = -1;

class Socket {
  public:
    Socket() = default;
    explicit Socket(SocketHandle handle) : handle_(handle) {}
    Socket(Socket&& other) noexcept : handle_(other.release()) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(); }

    bool valid() const { return handle_ != kNoSocket; }
    SocketHandle handle() const { return handle_; }
    SocketHandle release();
    void close();
    // Ends both directions, so that a thread blocked in a receive returns.
    void shutdownBoth() const;

    bool sendAll(const void* data, size_t size) const;
    // Bytes received (> 0), 0 when the peer closed, -1 on error.
    long receiveSome(void* data, size_t size) const;
    bool receiveAll(void* data, size_t size) const;

  private:
    SocketHandle handle_ = kNoSocket;
};

struct Endpoint {
    std::string address;
    uint16_t port = 0;
};

// A listening socket bound to address:port (port 0: any free port); invalid on failure with
// the reason in `error`.
Socket listenTcp(const char* address, uint16_t port, std::string* error = nullptr);
// The next connection of a listening socket, and who made it.
Socket acceptConnection(const Socket& listener, Endpoint* peer = nullptr);
Socket connectTcp(const char* address, uint16_t port);
Endpoint localEndpointOf(const Socket& socket);
// Sends every write at once instead of gathering small ones (TCP_NODELAY); false on failure.
bool setNoDelay(const Socket& socket);

// Interrupts waitReadable from another thread.
class Waker {
  public:
    Waker();
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;
    void wake() const;
    void drain() const;
    SocketHandle handle() const { return receiver_; }

  private:
    SocketHandle sender_ = kNoSocket;
    SocketHandle receiver_ = kNoSocket;
};

struct WaitResult {
    std::vector<size_t> readable;  // indices into the sockets waited on
    bool woken = false;
    bool failed = false;
};

// Waits until a socket is readable (or has closed), the waker fires, or timeoutMs passes
// (-1: no timeout).
WaitResult waitReadable(const std::vector<SocketHandle>& sockets, const Waker& waker,
                        int timeoutMs);

}  // namespace keldan::platform
