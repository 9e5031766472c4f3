#include "session.h"

#include <cstdio>
#include <cstring>

#include "command.h"
#include "platform/socket.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr int64_t kHostDeviceId = 1;

}  // namespace

SDK_LOGIN_INFO loginInfo(int64_t port, const char* address, const std::string& user,
                         const std::string& password) {
    SDK_LOGIN_INFO info{};
    info.port = port;
    std::snprintf(info.address, sizeof info.address, "%s", address);
    std::snprintf(info.userName, sizeof info.userName, "%s", user.c_str());
    std::snprintf(info.password, sizeof info.password, "%s", password.c_str());
    return info;
}

void printDevice(const SDK_LOGIN_DEVICE& device) {
    say("  serial %s, type %lld, %lld channels, %lld alarm inputs", device.serial,
        static_cast<long long>(device.deviceType), static_cast<long long>(device.channels),
        static_cast<long long>(device.alarmInputs));
}

void onMessage(int64_t kind, void* record, uint64_t user) {
    if (kind == SDK_KIND_REGISTRATION && record) {
        DEVSDK_RevRegist notice;
        std::memcpy(&notice, record, sizeof notice);
        say("  notice: %s %s from %s:%u", notice.deviceId,
            notice.state == 0 ? "registered" : "left", notice.address, notice.port);
        return;
    }
    say("  message kind %lld for host user %llu", static_cast<long long>(kind),
        static_cast<unsigned long long>(user));
}

void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    say("  disconnect notice: host device %lld (its message callback %s, user %llu)",
        static_cast<long long>(hostDeviceId), callback ? "set" : "missing",
        static_cast<unsigned long long>(user));
}

uint16_t freeLoopbackPort() {
    keldan::platform::Socket probe = keldan::platform::listenTcp("127.0.0.1", 0);
    return keldan::platform::localEndpointOf(probe).port;
}

std::unique_ptr<Session> Session::start(const CommandLine& line, const SessionPlan& plan) {
    if (line.device && line.address)
        throw UsageError(
            "--device picks a device of the simulated fleet; it does not go with "
            "--address");
    if (line.device && !findFleetDevice(*line.device))
        throw UsageError("the fleet has no device " + *line.device + " (it has " +
                         fleetDeviceNames() + ")");
    std::unique_ptr<Session> session(new Session(line));
    std::string error;
    session->api_ = AdapterApi::load(line.adapter, error);
    if (!session->api_) {
        failed(error);
        return nullptr;
    }
    const AdapterApi& api = *session->api_;
    if (plan.announce)
        say("adapter %s: %d of %d exported functions found", line.adapter.c_str(), api.exportsFound,
            api.exportsListed);
    // The stand-in's control API only for the simulated fleet: never against your own device.
    if (!line.address) session->sim_ = SimControl::find(line.adapter);
    if (!line.address && !session->sim_ && plan.needsFleet) {
        failed(
            "the device library beside the adapter has no simulated fleet; give --address, "
            "--port, --user and --password of a device");
        return nullptr;
    }
    const int64_t started = api.init(&onDisconnect, 0);
    if (plan.announce) say("SDK_Init: %s", describeResult(started).c_str());
    if (started != SDK_OK) {
        refused("SDK_Init", started);
        return nullptr;
    }
    session->started_ = true;
    if (session->sim_) {
        session->fleet_ = std::make_unique<Fleet>(*session->sim_);
        if (plan.buildFleet) {
            session->fleet_->addAll();
            if (line.device) session->fleet_->add(line.device->c_str());
        }
    }
    return session;
}

Session::~Session() {
    if (target_.login > 0) logout();
    if (reverseServer_) api_->stopReverseServer();
    if (started_) {
        const int64_t cleaned = cleanUp();
        if (cleaned != SDK_OK) refused("SDK_CleanUp", cleaned);
    }
    fleet_.reset();
}

int64_t Session::cleanUp() {
    started_ = false;
    return api_->cleanUp();
}

int64_t Session::loginToFleet(const FleetDevice& device, SDK_LOGIN_INFO& info) {
    const QXSIM_DEVICE* description = fleet_->description(device.name);
    if (!description && fleet_->add(device) != 0) description = fleet_->description(device.name);
    if (!description) return SDK_FAILED;
    target_.fleet = &device;
    target_.simId = fleet_->id(device.name);
    const std::string user = line_.user.value_or(description->userName);
    const std::string password = line_.password.value_or(description->password);
    if (!*device.registrationId) {
        info = loginInfo(description->port, description->address, user, password);
        // The waste-bin device's address names its web interface's port already.
        const std::string address = description->address;
        target_.label =
            std::string(device.label) + " " + address +
            (address.find(':') == std::string::npos ? ":" + std::to_string(description->port) : "");
        return api_->login(kHostDeviceId, &info, &target_.device);
    }
    // A device that calls in is logged in by its identifier once it has registered.
    const uint16_t port = freeLoopbackPort();
    const int64_t opened = api_->startReverseServer("127.0.0.1", port, &onMessage, 0);
    say("SDK_StartReverseServer 127.0.0.1:%u: %s", port, describeResult(opened).c_str());
    if (opened != SDK_OK) return opened;
    reverseServer_ = true;
    say("%s %s calls in", device.label, device.registrationId);
    if (fleet_->sim().callIn(target_.simId, "127.0.0.1", port) == 0)
        say("  the call did not go through");
    info = loginInfo(0, device.registrationId, user, password);
    target_.label = std::string(device.label) + " by identifier " + device.registrationId;
    return api_->login(kHostDeviceId, &info, &target_.device);
}

std::unique_ptr<Session> Session::startLoggedIn(const CommandLine& line, const char* fallback,
                                                const SessionPlan& plan) {
    auto session = start(line, plan);
    if (!session || !session->logIn(fallback)) return nullptr;
    return session;
}

bool Session::logIn(const char* fallback) {
    SDK_LOGIN_INFO info{};
    int64_t login = SDK_FAILED;
    if (line_.address) {
        info = loginInfo(line_.port, line_.address->c_str(), line_.user.value_or("admin"),
                         line_.password.value_or(""));
        target_.label = *line_.address + ":" + std::to_string(line_.port);
        login = api_->login(kHostDeviceId, &info, &target_.device);
    } else {
        const FleetDevice* device = findFleetDevice(line_.device.value_or(fallback));
        if (device) login = loginToFleet(*device, info);
    }
    std::memset(info.password, 0, sizeof info.password);
    const std::string what = "SDK_Login " + target_.label + " as " + info.userName;
    say("%s: %s", what.c_str(), describeResult(login).c_str());
    if (login <= 0) {
        refused(what, login);
        return false;
    }
    target_.login = login;
    printDevice(target_.device);
    return true;
}

int64_t Session::logout() {
    if (target_.login <= 0) return SDK_OK;
    const int64_t result = api_->logout(target_.login);
    target_.login = 0;
    if (result != SDK_OK) refused("SDK_Logout", result);
    return result;
}

}  // namespace probe
