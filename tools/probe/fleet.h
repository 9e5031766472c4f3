// The simulated fleet: the stand-in's devices the probe works on, shaped through the stand-in's
// control API on the copy of the device library the adapter loaded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim_control.h"

namespace probe {

// A device of the fleet, as its table below gives it.
struct FleetDevice {
    const char* name;   // what --device calls it
    const char* label;  // what the output calls it
    const char* address;
    uint16_t port;
    const char* password;  // of the user "admin"
    uint8_t deviceType;
    uint8_t channels;
    uint8_t alarmInputs;
    uint8_t secondCount;
    const char* serial;
    const char* registrationId;  // "" unless it calls in to the reverse-registration endpoint
    uint32_t eventKinds;         // QXSIM_SCHEDULE_ kinds it raises when asked for events
};

// Every device of the fleet, in the order they are added. The waste-bin device's address is
// that of its web interface, a loopback server on a free port, known once it runs.
const std::vector<FleetDevice>& fleetDevices();
const FleetDevice* findFleetDevice(const std::string& name);
// "camera, recorder, ..." for messages.
std::string fleetDeviceNames();

class Fleet {
  public:
    explicit Fleet(const SimControl& sim) : sim_(sim) {}
    ~Fleet();
    Fleet(const Fleet&) = delete;
    Fleet& operator=(const Fleet&) = delete;

    // Adds the device with what it needs: the camera's brisk playbacks and downloads, the
    // recorder's attached cameras, the waste-bin device's web interface. Its id, 0 on failure.
    int64_t add(const FleetDevice& device);
    int64_t add(const char* name) { return add(*findFleetDevice(name)); }
    // Every device but the waste-bin device, which only a command that works on it adds.
    void addAll();

    // Makes the device raise events (`on`) or stop: an event every 150 ms for a camera of the
    // table's event kinds; `count` events over HTTP for the waste-bin device, once the
    // adapter's event stream has connected. False when the device raises none.
    bool produceEvents(const std::string& name, bool on, int count);
    static bool raisesEvents(const FleetDevice& device);

    // The device as it was added, null when it was not.
    const QXSIM_DEVICE* description(const std::string& name) const;
    int64_t id(const std::string& name) const;
    // The waste-bin device's web interface (a stand-in event server), 0 before it runs.
    int64_t eventServer() const { return eventServer_; }
    const SimControl& sim() const { return sim_; }

  private:
    struct Added {
        QXSIM_DEVICE description;
        int64_t id;
    };

    const SimControl& sim_;
    std::map<std::string, Added> added_;
    int64_t eventServer_ = 0;
};

}  // namespace probe
