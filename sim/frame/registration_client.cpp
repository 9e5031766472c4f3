// The device side of reverse registration: simulated devices dial an endpoint and register.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "sim/frame/registration_server.h"
#include "sim/frame/simulator.h"

namespace {

using keldan::platform::Socket;

std::mutex connectionsLock;
std::map<int64_t, std::shared_ptr<Socket>> connections;

std::shared_ptr<Socket> connection(int64_t id) {
    std::lock_guard<std::mutex> guard(connectionsLock);
    auto found = connections.find(id);
    return found == connections.end() ? nullptr : found->second;
}

std::vector<uint8_t> payloadOf(uint32_t command, const char* deviceId) {
    const std::string id = deviceId ? deviceId : "";
    if (command == QXNETSDK_REGISTER_RECORD) {
        QXNETSDK_REGISTRATION record{};
        record.size = sizeof record;
        std::strncpy(record.deviceId, id.c_str(), sizeof record.deviceId - 1);
        std::strncpy(record.model, "QX-SIM", sizeof record.model - 1);
        record.channels = 4;
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
        return std::vector<uint8_t>(bytes, bytes + sizeof record);
    }
    return std::vector<uint8_t>(id.begin(), id.end());
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXSIM_Dial(const char* address, uint16_t port) {
    auto socket = std::make_shared<Socket>(keldan::platform::connectTcp(address, port));
    if (!socket->valid()) return 0;
    const int64_t id = qxsim::newHandle();
    std::lock_guard<std::mutex> guard(connectionsLock);
    connections[id] = std::move(socket);
    return id;
}

QXNETSDK_API uint16_t QXSIM_DialPort(int64_t id) {
    auto socket = connection(id);
    return socket ? keldan::platform::localEndpointOf(*socket).port : 0;
}

QXNETSDK_API int32_t QXSIM_SendRaw(int64_t id, uint32_t command, const void* payload,
                                   uint32_t length) {
    auto socket = connection(id);
    if (!socket) return -2;
    const qxsim::RegistrationFrame frame{qxsim::kRegistrationMagic, command, length};
    std::vector<uint8_t> bytes(sizeof frame + length);
    std::memcpy(bytes.data(), &frame, sizeof frame);
    if (length > 0) std::memcpy(bytes.data() + sizeof frame, payload, length);
    qxsim::RegistrationAnswer answer{};
    if (!socket->sendAll(bytes.data(), bytes.size()) ||
        !socket->receiveAll(&answer, sizeof answer) || answer.magic != qxsim::kRegistrationMagic) {
        return -2;
    }
    return answer.result;
}

QXNETSDK_API int32_t QXSIM_SendRegistration(int64_t id, uint32_t command, const char* deviceId) {
    std::vector<uint8_t> payload = payloadOf(command, deviceId);
    if (command != QXNETSDK_REGISTER_RECORD) payload.push_back(0);
    return QXSIM_SendRaw(id, command, payload.data(), static_cast<uint32_t>(payload.size()));
}

QXNETSDK_API void QXSIM_HangUp(int64_t id) {
    std::shared_ptr<Socket> socket;
    {
        std::lock_guard<std::mutex> guard(connectionsLock);
        auto found = connections.find(id);
        if (found == connections.end()) return;
        socket = std::move(found->second);
        connections.erase(found);
    }
    socket->shutdownBoth();
}

QXNETSDK_API int64_t QXSIM_CallIn(int64_t device, const char* address, uint16_t port) {
    std::string id;
    {
        qxsim::Simulator& sim = qxsim::simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        auto found = sim.devices.find(device);
        if (found == sim.devices.end()) return 0;
        const auto& field = found->second.description.registrationId;
        id.assign(field, static_cast<size_t>(std::find(field, field + sizeof field, '\0') - field));
    }
    if (id.empty()) return 0;
    const int64_t connectionId = QXSIM_Dial(address, port);
    if (connectionId == 0) return 0;
    if (QXSIM_SendRegistration(connectionId, QXNETSDK_REGISTER, id.c_str()) != 0) {
        QXSIM_HangUp(connectionId);
        return 0;
    }
    return connectionId;
}

}  // extern "C"

void qxsim::closeAllConnections() {
    std::map<int64_t, std::shared_ptr<Socket>> closing;
    std::lock_guard<std::mutex> guard(connectionsLock);
    closing.swap(connections);
}
