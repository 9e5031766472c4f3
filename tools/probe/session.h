// One run of the probe against the adapter: the adapter loaded and started, the simulated fleet
// built (or a device of your own named), the command's device logged in, and everything logged
// out and cleaned up at the end. The fleet is set up here and nowhere else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "adapter_api.h"
#include "fleet.h"
#include "options.h"
#include "sim_control.h"

namespace probe {

// The device a command works on.
struct Target {
    int64_t login = 0;  // > 0 while logged in
    SDK_LOGIN_DEVICE device{};
    std::string label;                   // "camera 10.20.0.11:8000", or your own device's address
    const FleetDevice* fleet = nullptr;  // null for a device of your own
    int64_t simId = 0;                   // its id in the stand-in, 0 for a device of your own
};

struct SessionPlan {
    bool announce = false;   // print the adapter's exports found and SDK_Init's result
    bool buildFleet = true;  // add the fleet's devices (the demo adds them as it goes)
    bool needsFleet = true;  // without --address, refuse a device library that has no fleet
};

class Session {
  public:
    // Loads and starts the adapter and builds the fleet; null after printing why (exit code 1).
    // Throws UsageError for a --device that names no device of the fleet, or one given with
    // --address.
    static std::unique_ptr<Session> start(const CommandLine& line, const SessionPlan& plan = {});
    // The same, then logs in to the command's device: the one of --address, else the fleet's
    // device that --device names, or `fallback`. Prints the login; null after a refusal too.
    static std::unique_ptr<Session> startLoggedIn(const CommandLine& line, const char* fallback,
                                                  const SessionPlan& plan = {});
    // Logs the target out, closes the reverse-registration endpoint and cleans the adapter up.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const AdapterApi& api() const { return *api_; }
    const CommandLine& line() const { return line_; }
    // The stand-in's control API and the fleet; null against a device of your own.
    const SimControl* sim() const { return sim_.get(); }
    Fleet* fleet() { return fleet_.get(); }

    // The device logged in by startLoggedIn.
    const Target& target() const { return target_; }
    // Logs the target out now: before what its callbacks use goes away.
    int64_t logout();
    // SDK_CleanUp now (the demo prints its result); the session does not clean up again.
    int64_t cleanUp();

  private:
    explicit Session(const CommandLine& line) : line_(line) {}
    bool logIn(const char* fallback);
    int64_t loginToFleet(const FleetDevice& device, SDK_LOGIN_INFO& info);

    const CommandLine& line_;
    std::unique_ptr<AdapterApi> api_;
    std::unique_ptr<SimControl> sim_;
    std::unique_ptr<Fleet> fleet_;
    bool started_ = false;
    bool reverseServer_ = false;
    Target target_;
};

// A login request by address (port > 0) or registered identifier (port 0).
SDK_LOGIN_INFO loginInfo(int64_t port, const char* address, const std::string& user,
                         const std::string& password);
// "  serial ..., type 20, 4 channels, 2 alarm inputs".
void printDevice(const SDK_LOGIN_DEVICE& device);
// The host callbacks of a session: reverse-registration notices and other messages, and the
// disconnect notice.
void onMessage(int64_t kind, void* record, uint64_t user);
void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user);
// A free port on the loopback interface, for the reverse-registration endpoint.
uint16_t freeLoopbackPort();

}  // namespace probe
