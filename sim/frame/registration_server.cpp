#include "sim/frame/registration_server.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "platform/thread.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

using keldan::platform::Endpoint;
using keldan::platform::Socket;
using keldan::platform::SocketHandle;
using keldan::platform::Waker;

// One device connection and the bytes it sent that do not make a whole frame yet.
struct Caller {
    Socket socket;
    Endpoint peer;
    std::vector<uint8_t> pending;
};

}  // namespace

std::vector<uint8_t> registrationRecord(uint32_t command, std::vector<uint8_t> payload) {
    const size_t size = std::max(registrationRecordSize(command), payload.size() + 1);
    payload.resize(size, 0);
    return payload;
}

namespace {

class RegistrationServer : public std::enable_shared_from_this<RegistrationServer> {
  public:
    RegistrationServer(int64_t handle, Socket listener, QXNETSDK_REGISTER_CALLBACK callback,
                       uint64_t user)
        : handle_(handle), listener_(std::move(listener)), callback_(callback), user_(user) {}

    void start() {
        auto self = shared_from_this();
        thread_ = keldan::platform::startThread("qxsim-register", [self] { self->run(); });
    }

    void stop() {
        stopping_.store(true);
        waker_.wake();
        if (!thread_.joinable()) return;
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();  // stopped from its own callback; the thread holds the server
        else
            thread_.join();
    }

    uint16_t port() const { return keldan::platform::localEndpointOf(listener_).port; }

  private:
    void run() {
        std::vector<Caller> callers;
        while (!stopping_.load()) {
            std::vector<SocketHandle> handles{listener_.handle()};
            for (const Caller& caller : callers)
                handles.push_back(caller.socket.handle());
            const auto ready = keldan::platform::waitReadable(handles, waker_, -1);
            if (ready.failed || stopping_.load()) break;
            if (ready.woken) waker_.drain();
            for (size_t index : ready.readable) {
                if (index == 0) {
                    Caller caller;
                    caller.socket = keldan::platform::acceptConnection(listener_, &caller.peer);
                    if (caller.socket.valid()) callers.push_back(std::move(caller));
                } else if (!receive(callers[index - 1])) {
                    callers[index - 1].socket.close();
                }
            }
            std::erase_if(callers, [](const Caller& caller) { return !caller.socket.valid(); });
        }
    }

    // Reads what arrived and answers every whole frame; false when the caller is gone or
    // broke the protocol.
    bool receive(Caller& caller) {
        uint8_t bytes[2048];
        const long received = caller.socket.receiveSome(bytes, sizeof bytes);
        if (received <= 0) return false;
        caller.pending.insert(caller.pending.end(), bytes, bytes + received);
        while (caller.pending.size() >= sizeof(RegistrationFrame)) {
            RegistrationFrame frame;
            std::memcpy(&frame, caller.pending.data(), sizeof frame);
            if (frame.magic != kRegistrationMagic || frame.length > kMaxRegistrationPayload)
                return false;
            if (caller.pending.size() < sizeof frame + frame.length) break;
            std::vector<uint8_t> payload(caller.pending.begin() + sizeof frame,
                                         caller.pending.begin() + sizeof frame + frame.length);
            caller.pending.erase(caller.pending.begin(),
                                 caller.pending.begin() + sizeof frame + frame.length);
            const RegistrationAnswer answer{kRegistrationMagic,
                                            deliver(caller.peer, frame.command, payload)};
            if (!caller.socket.sendAll(&answer, sizeof answer)) return false;
        }
        return true;
    }

    int32_t deliver(const Endpoint& peer, uint32_t command, std::vector<uint8_t> payload) {
        const bool empty = payload.empty();
        payload = registrationRecord(command, std::move(payload));
        void* parameter = empty ? nullptr : payload.data();
        const int32_t result =
            callback_(handle_, peer.address.c_str(), peer.port, command, parameter, user_);
        remember(command, payload);
        return result;
    }

    // Devices that registered may log in by identifier until they leave.
    static void remember(uint32_t command, const std::vector<uint8_t>& payload) {
        const char* text = reinterpret_cast<const char*>(payload.data());
        std::string id;
        if (command == QXNETSDK_REGISTER || command == QXNETSDK_LEAVE) {
            id = text;
        } else if (command == QXNETSDK_REGISTER_RECORD &&
                   payload.size() > offsetof(QXNETSDK_REGISTRATION, deviceId)) {
            id = text + offsetof(QXNETSDK_REGISTRATION, deviceId);
        } else {
            return;
        }
        Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (command == QXNETSDK_LEAVE)
            sim.registeredIds.erase(id);
        else
            sim.registeredIds.insert(id);
    }

    const int64_t handle_;
    Socket listener_;
    const QXNETSDK_REGISTER_CALLBACK callback_;
    const uint64_t user_;
    Waker waker_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

std::mutex serversLock;
std::map<int64_t, std::shared_ptr<RegistrationServer>> servers;

std::shared_ptr<RegistrationServer> takeServer(int64_t listen) {
    std::lock_guard<std::mutex> guard(serversLock);
    auto found = servers.find(listen);
    if (found == servers.end()) return nullptr;
    auto server = std::move(found->second);
    servers.erase(found);
    return server;
}

}  // namespace

uint16_t registrationServerPort(int64_t listen) {
    std::lock_guard<std::mutex> guard(serversLock);
    auto found = servers.find(listen);
    return found == servers.end() ? 0 : found->second->port();
}

void stopAllRegistrationServers() {
    std::map<int64_t, std::shared_ptr<RegistrationServer>> stopping;
    {
        std::lock_guard<std::mutex> guard(serversLock);
        stopping.swap(servers);
    }
    for (auto& [handle, server] : stopping)
        server->stop();
}

}  // namespace qxsim

using qxsim::Call;

extern "C" {

QXNETSDK_API int64_t QXNETSDK_ListenServer(const char* address, uint16_t port, int32_t mode,
                                           QXNETSDK_REGISTER_CALLBACK callback, uint64_t user) {
    Call call("QXNETSDK_ListenServer", {port, mode, static_cast<int64_t>(user)}, {address});
    if (call.scripted()) return call.scriptedResult();
    {
        qxsim::Simulator& sim = qxsim::simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (!sim.initialised) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    }
    if (!callback || !address) return call.fail(QXNETSDK_ERROR_PARAMETER);
    keldan::platform::Socket listener = keldan::platform::listenTcp(address, port);
    if (!listener.valid()) return call.fail(QXNETSDK_ERROR_ADDRESS_IN_USE);
    const int64_t handle = qxsim::newHandle();
    auto server =
        std::make_shared<qxsim::RegistrationServer>(handle, std::move(listener), callback, user);
    try {
        server->start();
    } catch (...) {
        return call.fail(QXNETSDK_ERROR_ADDRESS_IN_USE);
    }
    {
        std::lock_guard<std::mutex> guard(qxsim::serversLock);
        qxsim::servers[handle] = std::move(server);
    }
    return call.succeed(handle);
}

QXNETSDK_API QXBOOL QXNETSDK_StopListenServer(int64_t listen) {
    Call call("QXNETSDK_StopListenServer", {listen});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto server = qxsim::takeServer(listen);
    if (!server) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    server->stop();
    return succeeded(call);
}

QXNETSDK_API uint16_t QXSIM_ListenPort(int64_t listen) {
    return qxsim::registrationServerPort(listen);
}

}  // extern "C"
