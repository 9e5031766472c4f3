/*
 * Implements the blocking IPv4 sockets and the Waker on Winsock. listenTcp and connectTcp start
 * Winsock before their first socket call; the other functions work on sockets that came from these
 * two. Native handles are converted by native and wrap at the border to the shared Socket class.
 * waitReadable polls the waker's receiving end with the caller's sockets, and wake sends it a byte
 * that drain later removes.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <mutex>

#include "platform/socket_native.h"

namespace keldan::platform {

using detail::fromAddress;
using detail::toAddress;

namespace {

// Winsock is started once per process and stays up until it ends.
void startWinsock() {
    static std::once_flag started;
    // call_once makes threads that arrive together wait until the first one has finished the
    // startup.
    std::call_once(started, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

SOCKET native(SocketHandle handle) {
    return static_cast<SOCKET>(handle);
}
SocketHandle wrap(SOCKET socket) {
    // Maps Winsock's failure value to kNoSocket, so that valid() works as on the other systems.
    return socket == INVALID_SOCKET ? kNoSocket : static_cast<SocketHandle>(socket);
}

// Reads the calling thread's last Winsock error, so it must run before another socket call,
// including the close in a destructor, replaces it.
std::string errorText() {
    return "winsock error " + std::to_string(WSAGetLastError());
}

// send and recv take an int length, so larger sizes are capped at 1 GiB. For 3 GiB, sendAll needs
// at least three rounds.
int chunk(size_t size) {
    return size > 1 << 30 ? 1 << 30 : static_cast<int>(size);
}

}  // namespace

void Socket::close() {
    // The handle is cleared by release() before the close, so closing again does nothing.
    if (valid()) closesocket(native(release()));
}

void Socket::shutdownBoth() const {
    if (valid()) shutdown(native(handle_), SD_BOTH);
}

bool Socket::sendAll(const void* data, size_t size) const {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const int sent = send(native(handle_), bytes, chunk(size), 0);
        // With a size above zero, a result of 0 would make no progress, so it ends the loop like
        // an error.
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

long Socket::receiveSome(void* data, size_t size) const {
    const int received = recv(native(handle_), static_cast<char*>(data), chunk(size), 0);
    return received == SOCKET_ERROR ? -1 : received;
}

Socket listenTcp(const char* address, uint16_t port, std::string* error) {
    startWinsock();
    sockaddr_in bound;
    if (!toAddress(address, port, bound)) {
        // This text is set directly because a malformed address need not leave a Winsock error to
        // read.
        if (error) *error = "not an IPv4 address";
        return Socket();
    }
    Socket listener(wrap(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!listener.valid()) {
        if (error) *error = errorText();
        return Socket();
    }
    // Windows' SO_REUSEADDR would let two listeners share a port; exclusive use is the default
    // that matches the other systems.
    BOOL exclusive = TRUE;
    setsockopt(native(listener.handle()), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
               reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    if (bind(native(listener.handle()), reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
        listen(native(listener.handle()), 64) != 0) {
        if (error) *error = errorText();
        return Socket();
    }
    return listener;
}

Socket acceptConnection(const Socket& listener, Endpoint* peer) {
    sockaddr_in address;
    int length = sizeof address;
    SOCKET accepted =
        accept(native(listener.handle()), reinterpret_cast<sockaddr*>(&address), &length);
    if (accepted == INVALID_SOCKET) return Socket();
    // The peer is filled in only after a successful accept; on failure the caller's Endpoint stays
    // unchanged.
    if (peer) *peer = fromAddress(address);
    return Socket(wrap(accepted));
}

Socket connectTcp(const char* address, uint16_t port) {
    startWinsock();
    sockaddr_in target;
    if (!toAddress(address, port, target)) return Socket();
    Socket connection(wrap(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!connection.valid()) return Socket();
    if (connect(native(connection.handle()), reinterpret_cast<sockaddr*>(&target), sizeof target) !=
        0)
        return Socket();
    // A failure here is ignored, as the connection is usable without the option.
    setNoDelay(connection);
    return connection;
}

bool setNoDelay(const Socket& socket) {
    BOOL yes = TRUE;
    return setsockopt(native(socket.handle()), IPPROTO_TCP, TCP_NODELAY,
                      reinterpret_cast<const char*>(&yes), sizeof yes) == 0;
}

Endpoint localEndpointOf(const Socket& socket) {
    sockaddr_in address;
    int length = sizeof address;
    if (getsockname(native(socket.handle()), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return Endpoint{};
    return fromAddress(address);
}

// Windows has no socket pair: the waker is a connected pair of loopback sockets.
Waker::Waker() {
    // Port 0 lets the system pick a free port, which localEndpointOf then reads back for the
    // connect.
    Socket listener = listenTcp("127.0.0.1", 0);
    if (!listener.valid()) return;
    // The connection completes in the listener's backlog, so one thread can connect first and
    // accept afterwards without blocking itself.
    Socket sender = connectTcp("127.0.0.1", localEndpointOf(listener).port);
    Socket receiver = acceptConnection(listener);
    // On this early return the local Socket objects close whatever was opened, and both members
    // stay kNoSocket.
    if (!sender.valid() || !receiver.valid()) return;
    u_long nonBlocking = 1;
    // drain reads until recv fails, so a blocking receiver would hang it once the buffer is empty.
    ioctlsocket(native(receiver.handle()), FIONBIO, &nonBlocking);
    // A full send buffer must not block the thread that calls wake.
    ioctlsocket(native(sender.handle()), FIONBIO, &nonBlocking);
    // Ownership moves to the Waker; without release() the local objects would close both ends on
    // return.
    sender_ = sender.release();
    receiver_ = receiver.release();
}

Waker::~Waker() {
    if (sender_ != kNoSocket) closesocket(native(sender_));
    if (receiver_ != kNoSocket) closesocket(native(receiver_));
}

void Waker::wake() const {
    const char byte = 1;
    // The result is not needed: if the buffer is full, unread bytes already keep the receiver
    // readable.
    send(native(sender_), &byte, 1, 0);
}

void Waker::drain() const {
    char bytes[64];
    // Takes out the bytes of all earlier wakes, so that one drain answers several of them.
    while (recv(native(receiver_), bytes, sizeof bytes, 0) > 0) {
    }
}

WaitResult waitReadable(const std::vector<SocketHandle>& sockets, const Waker& waker,
                        int timeoutMs) {
    std::vector<WSAPOLLFD> polled;
    polled.reserve(sockets.size() + 1);
    // Slot 0 belongs to the waker, which shifts the caller's sockets up by one.
    polled.push_back(WSAPOLLFD{native(waker.handle()), POLLRDNORM, 0});
    for (SocketHandle socket : sockets)
        polled.push_back(WSAPOLLFD{native(socket), POLLRDNORM, 0});
    WaitResult result;
    const int ready = WSAPoll(polled.data(), static_cast<ULONG>(polled.size()), timeoutMs);
    if (ready == SOCKET_ERROR) {
        result.failed = true;
        return result;
    }
    result.woken = polled[0].revents != 0;
    for (size_t i = 1; i < polled.size(); ++i) {
        // Errors and hang-ups also set revents, so a closed socket counts as readable. The index
        // is shifted back: slot 1 is the caller's socket 0.
        if (polled[i].revents != 0) result.readable.push_back(i - 1);
    }
    return result;
}

}  // namespace keldan::platform
