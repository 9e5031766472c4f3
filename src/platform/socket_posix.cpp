/*
 * Implements the blocking IPv4 sockets and the Waker on the POSIX socket calls. listenTcp and
 * connectTcp put a new descriptor into a Socket at once, so an early return closes it.
 * waitReadable polls the waker's receiving end together with the caller's sockets; wake makes that
 * end readable from another thread, and it stays readable until drain empties it.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/socket_native.h"

namespace keldan::platform {

using detail::fromAddress;
using detail::toAddress;

namespace {

int fd(SocketHandle handle) {
    return static_cast<int>(handle);
}

}  // namespace

void Socket::close() {
    // release() clears the handle first, so a second close or the destructor can't close a
    // descriptor number that has since been reused.
    if (valid()) ::close(fd(release()));
}

void Socket::shutdownBoth() const {
    if (valid()) ::shutdown(fd(handle_), SHUT_RDWR);
}

bool Socket::sendAll(const void* data, size_t size) const {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE and by default
        // end the process; this way send just fails.
        ssize_t sent = ::send(fd(handle_), bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // The kernel may take part of the data: if 600 of 1000 bytes are sent, the next round
        // sends the last 400.
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

long Socket::receiveSome(void* data, size_t size) const {
    for (;;) {
        ssize_t received = ::recv(fd(handle_), data, size, 0);
        // A signal that interrupts the wait is neither an error nor a close, so the receive is
        // tried again.
        if (received < 0 && errno == EINTR) continue;
        return static_cast<long>(received);
    }
}

Socket listenTcp(const char* address, uint16_t port, std::string* error) {
    sockaddr_in bound;
    if (!toAddress(address, port, bound)) {
        if (error) *error = "not an IPv4 address";
        return Socket();
    }
    // A failed ::socket returns -1, which equals kNoSocket, so valid() detects it.
    Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener.valid()) {
        if (error) *error = std::strerror(errno);
        return Socket();
    }
    // Address reuse lets a restarted server bind its port while old connections still linger in
    // TIME_WAIT.
    int yes = 1;
    ::setsockopt(fd(listener.handle()), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd(listener.handle()), reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
        ::listen(fd(listener.handle()), 64) != 0) {
        // errno is read before the return destroys the listener, whose close could change it.
        if (error) *error = std::strerror(errno);
        return Socket();
    }
    return listener;
}

Socket acceptConnection(const Socket& listener, Endpoint* peer) {
    sockaddr_in address;
    socklen_t length = sizeof address;
    int accepted;
    do {
        accepted = ::accept4(fd(listener.handle()), reinterpret_cast<sockaddr*>(&address), &length,
                             SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR);
    if (accepted < 0) return Socket();
    if (peer) *peer = fromAddress(address);
    return Socket(accepted);
}

Socket connectTcp(const char* address, uint16_t port) {
    sockaddr_in target;
    if (!toAddress(address, port, target)) return Socket();
    Socket connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.valid()) return Socket();
    int result;
    do {
        result =
            ::connect(fd(connection.handle()), reinterpret_cast<sockaddr*>(&target), sizeof target);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return Socket();
    // The result is ignored because the connection works without the option, only with small
    // writes possibly delayed.
    setNoDelay(connection);
    return connection;
}

bool setNoDelay(const Socket& socket) {
    int yes = 1;
    return ::setsockopt(fd(socket.handle()), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) == 0;
}

Endpoint localEndpointOf(const Socket& socket) {
    sockaddr_in address;
    socklen_t length = sizeof address;
    if (::getsockname(fd(socket.handle()), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return Endpoint{};
    return fromAddress(address);
}

Waker::Waker() {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0) {
        ::fcntl(pair[1], F_SETFL, O_NONBLOCK);
        // If the pair can't be created, both handles stay kNoSocket and the destructor closes
        // nothing.
        sender_ = pair[0];
        receiver_ = pair[1];
    }
}

Waker::~Waker() {
    if (sender_ != kNoSocket) ::close(fd(sender_));
    if (receiver_ != kNoSocket) ::close(fd(receiver_));
}

void Waker::wake() const {
    const char byte = 1;
    // MSG_DONTWAIT keeps wake from blocking when the buffer is full. The byte may then be dropped,
    // since the unread ones already keep the receiver readable.
    ssize_t ignored = ::send(fd(sender_), &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
}

void Waker::drain() const {
    char bytes[64];
    // Reads until nothing is left, so many wakes collapse into one; a byte left behind would end
    // the next wait at once.
    while (::recv(fd(receiver_), bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
    }
}

WaitResult waitReadable(const std::vector<SocketHandle>& sockets, const Waker& waker,
                        int timeoutMs) {
    std::vector<pollfd> polled;
    polled.reserve(sockets.size() + 1);
    // The waker takes slot 0, so the caller's socket i sits in slot i + 1.
    polled.push_back(pollfd{fd(waker.handle()), POLLIN, 0});
    for (SocketHandle socket : sockets)
        polled.push_back(pollfd{fd(socket), POLLIN, 0});
    WaitResult result;
    int ready;
    do {
        ready = ::poll(polled.data(), polled.size(), timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        result.failed = true;
        return result;
    }
    result.woken = polled[0].revents != 0;
    for (size_t i = 1; i < polled.size(); ++i) {
        // Hang-ups and errors set revents as well, so a closed socket is listed and the following
        // receive reports its state. Slot 3 gives index 2; after a timeout the list is empty.
        if (polled[i].revents != 0) result.readable.push_back(i - 1);
    }
    return result;
}

}  // namespace keldan::platform
