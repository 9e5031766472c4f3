#include "fleet.h"

#include <cstdio>
#include <ctime>
#include <iterator>

#include "named.h"
#include "say.h"

namespace probe {

namespace {

// The waste-bin device's web interface: digest authentication, and replies the network cuts at
// random places.
int64_t startWebInterface(const SimControl& sim, const FleetDevice& device) {
    QXSIM_EVENT_SERVER options{};
    std::snprintf(options.userName, sizeof options.userName, "admin");
    std::snprintf(options.password, sizeof options.password, "%s", device.password);
    options.flags = QXSIM_HTTP_BOUNDARY_DASHES;
    options.writeMode = QXSIM_WRITE_RANDOM;
    options.maxRandomWrite = 700;
    options.heartbeatMs = 200;
    return sim.startEventServer(&options);
}

// The cameras attached to the recorder, two of them online, each with its web port.
void attachCameras(const SimControl& sim, int64_t recorder) {
    const char* names[] = {"front-door", "loading-bay", "car-park"};
    QXNETSDK_REMOTE_DEVICE attached[3] = {};
    for (int i = 0; i < 3; ++i) {
        QXNETSDK_REMOTE_DEVICE& record = attached[i];
        record.size = sizeof record;
        std::snprintf(record.address, sizeof record.address, "10.20.1.%d", 21 + i);
        record.port = 8000;
        record.enabled = 1;
        std::snprintf(record.protocol, sizeof record.protocol, "QXP");
        std::snprintf(record.name, sizeof record.name, "%s", names[i]);
        record.localChannel = static_cast<uint32_t>(i);
        record.online = i != 2;
        sim.setRemoteWebPort(recorder, record.address, 80 + static_cast<uint32_t>(i), 1);
    }
    sim.setRemoteDevices(recorder, attached, 3, 3);
}

struct WasteBinEvent {
    const char* code;
    int32_t channel;
    uint32_t pictureWidth;  // width and height: multiples of 8
    uint32_t pictureHeight;
};

constexpr WasteBinEvent kWasteBinEvents[] = {
    {"TrashGarbagebin", 1, 320, 240},
    {"TrashGarbage", 1, 240, 176},
    {"TrashOverflow", 2, 320, 240},
    {"TrashOverflow", 1, 160, 120},
};

void raiseWasteBinEvents(const SimControl& sim, int64_t server, int count) {
    // The adapter's stream connects on its own thread once listening has started.
    if (!sim.eventServerWaitForStreams(server, 1, 5000)) {
        say("  (the adapter's event stream did not connect in 5 s)");
        return;
    }
    for (int32_t index = 1; index <= count; ++index) {
        const WasteBinEvent& bin = kWasteBinEvents[(index - 1) % std::size(kWasteBinEvents)];
        QXSIM_STREAM_EVENT event{};
        std::snprintf(event.code, sizeof event.code, "%s", bin.code);
        event.action = QXSIM_ACTION_START;
        event.channel = bin.channel;
        event.index = index;
        event.utc = static_cast<int64_t>(std::time(nullptr)) - 60 * (count - index);
        event.pictureWidth = bin.pictureWidth;
        event.pictureHeight = bin.pictureHeight;
        event.pictureShade = static_cast<uint8_t>(60 * event.index);
        if (sim.eventServerRaise(server, &event) != 1) say("  (event %d not sent)", event.index);
    }
}

QXSIM_DEVICE descriptionOf(const FleetDevice& device) {
    QXSIM_DEVICE description{};
    std::snprintf(description.address, sizeof description.address, "%s", device.address);
    description.port = device.port;
    std::snprintf(description.userName, sizeof description.userName, "admin");
    std::snprintf(description.password, sizeof description.password, "%s", device.password);
    description.deviceType = device.deviceType;
    description.channels = device.channels;
    description.alarmInputs = device.alarmInputs;
    description.secondCount = device.secondCount;
    std::snprintf(description.serial, sizeof description.serial, "%s", device.serial);
    std::snprintf(description.registrationId, sizeof description.registrationId, "%s",
                  device.registrationId);
    return description;
}

}  // namespace

const std::vector<FleetDevice>& fleetDevices() {
    static const std::vector<FleetDevice> devices = {
        {"camera", "camera", "10.20.0.11", 8000, "Lobby-7281", 20, 4, 2, 1, "QX-IPC-2641-000117",
         "", 0},
        {"recorder", "recorder", "10.20.0.50", 8000, "Vault-4410", 31, 16, 8, 1,
         "QX-NVR-5216-000042", "NVR-7F3A", 0},
        {"traffic", "traffic camera", "10.20.0.31", 8000, "Junction-3307", 34, 2, 0, 1,
         "QX-ITC-3702-000208", "", QXSIM_SCHEDULE_VEHICLES},
        {"analysis", "analysis camera", "10.20.0.32", 8000, "Aisle-5120", 1, 1, 0, 1,
         "QX-IVS-1801-000311", "", QXSIM_SCHEDULE_OBJECTS},
        {"porch", "porch camera", "10.20.0.77", 8000, "Porch-1184", 20, 1, 0, 0,
         "QX-IPC-2641-000390", "", 0},
        {"decoder", "video-wall decoder", "10.20.0.70", 8000, "Wall-9021", 41, 0, 0, 0,
         "QX-NVD-4108-000070", "", 0},
        {"waste-bin", "waste-bin device", "127.0.0.1", 37777, "Bins-2209", 20, 2, 0, 0,
         "QX-WB-2002-000512", "", 0},
    };
    return devices;
}

const FleetDevice* findFleetDevice(const std::string& name) {
    return findNamed(fleetDevices(), name);
}

std::string fleetDeviceNames() {
    std::string names;
    for (const FleetDevice& device : fleetDevices())
        names += (names.empty() ? "" : ", ") + std::string(device.name);
    return names;
}

Fleet::~Fleet() {
    if (eventServer_) sim_.stopEventServer(eventServer_);
}

int64_t Fleet::add(const FleetDevice& device) {
    if (const QXSIM_DEVICE* known = description(device.name); known) return id(device.name);
    QXSIM_DEVICE description = descriptionOf(device);
    const bool wasteBin = std::string(device.name) == "waste-bin";
    if (wasteBin) {
        eventServer_ = startWebInterface(sim_, device);
        if (eventServer_ == 0) return 0;
        std::snprintf(description.address, sizeof description.address, "%s:%u", device.address,
                      sim_.eventServerPort(eventServer_));
    }
    const int64_t added = sim_.addDevice(&description);
    if (added == 0) return 0;
    if (std::string(device.name) == "camera") {
        const QXSIM_JOB_SETTINGS brisk{25, 32768, 60};  // playbacks that do not keep you waiting
        sim_.setJobSettings(added, &brisk);
    }
    if (std::string(device.name) == "recorder") attachCameras(sim_, added);
    added_[device.name] = Added{description, added};
    return added;
}

void Fleet::addAll() {
    for (const FleetDevice& device : fleetDevices())
        if (std::string(device.name) != "waste-bin") add(device);
}

bool Fleet::raisesEvents(const FleetDevice& device) {
    return device.eventKinds != 0 || std::string(device.name) == "waste-bin";
}

bool Fleet::produceEvents(const std::string& name, bool on, int count) {
    const FleetDevice* device = findFleetDevice(name);
    if (!device || !raisesEvents(*device)) return false;
    if (device->eventKinds == 0) {
        if (on && eventServer_) raiseWasteBinEvents(sim_, eventServer_, count);
        return eventServer_ != 0;
    }
    sim_.setEventSchedule(id(name), on ? 150 : 0, on ? device->eventKinds : 0);
    return true;
}

const QXSIM_DEVICE* Fleet::description(const std::string& name) const {
    const auto found = added_.find(name);
    return found == added_.end() ? nullptr : &found->second.description;
}

int64_t Fleet::id(const std::string& name) const {
    const auto found = added_.find(name);
    return found == added_.end() ? 0 : found->second.id;
}

}  // namespace probe
