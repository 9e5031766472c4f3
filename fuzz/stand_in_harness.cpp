/*
 * Brings up the adapter with two simulated devices on first use and hands out references to them.
 * camera(), recorder() and beginInput() all go through fleet(), which calls SDK_Init before it
 * adds the devices and logs them in. That happens once, so later inputs share the same logins. A
 * failed start or login aborts the process.
 */
#include "stand_in_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_checks.h"
#include "keldan.h"

namespace keldan::fuzz {

namespace {

struct Fleet {
    StandInDevice camera;
    StandInDevice recorder;
};

StandInDevice addAndLogin(const char* address, uint8_t type, uint8_t channels, int64_t hostId) {
    StandInDevice added;
    QXSIM_DEVICE& device = added.description;
    std::snprintf(device.address, sizeof device.address, "%s", address);
    device.port = 8000;
    std::snprintf(device.userName, sizeof device.userName, "admin");
    std::snprintf(device.password, sizeof device.password, "Fuzz-Pass-1");
    device.deviceType = type;
    device.alarmInputs = 4;
    device.secondCount = 1;
    device.channels = channels;
    std::snprintf(device.serial, sizeof device.serial, "QX-FUZZ-%u", type);
    added.device = QXSIM_AddDevice(&device);
    SDK_LOGIN_INFO info{};
    info.port = device.port;
    // The copy length is the source's, so the description's arrays must be no wider than the login
    // fields: 64, 128 and 128 bytes.
    std::memcpy(info.address, device.address, sizeof device.address);
    std::memcpy(info.userName, device.userName, sizeof device.userName);
    std::memcpy(info.password, device.password, sizeof device.password);
    added.login = SDK_Login(hostId, &info, nullptr);
    if (added.device <= 0 || added.login <= 0) {
        std::fprintf(stderr, "the stand-in's %s did not log in\n", address);
        std::abort();
    }
    return added;
}

void ignoreDisconnect(int64_t, SDK_MESSAGE_CALLBACK, uint64_t) {}

const Fleet& fleet() {
    // Allocated once and never freed, so the references handed out stay valid until the process
    // ends.
    static const Fleet* const ready = [] {
        if (SDK_Init(&ignoreDisconnect, 0) != SDK_OK) std::abort();
        auto* made = new Fleet;
        made->camera = addAndLogin("10.9.0.1", 1, 4, 1);
        made->recorder = addAndLogin("10.9.0.2", 31, 16, 2);
        return made;
    }();
    return *ready;
}

}  // namespace

const StandInDevice& camera() {
    return fleet().camera;
}

const StandInDevice& recorder() {
    return fleet().recorder;
}

void beginInput() {
    fleet();
    QXSIM_ClearScripts();
    QXSIM_JournalClear();
}

void readWhole(const void* record, size_t size) {
    readBytes(record, size);
}

}  // namespace keldan::fuzz
