#include "adapter_fixture.h"

#include <atomic>
#include <cstring>
#include <thread>

#include "frame/deliveries.h"

#include "platform/socket.h"

namespace keldan::test {

QXSIM_DEVICE simDevice(const char* address, uint16_t port, uint8_t deviceType) {
    QXSIM_DEVICE device{};
    // The record starts zeroed and the copy stops one byte short of the field, so a text that is
    // too long is cut but still ends in a NUL.
    std::strncpy(device.address, address, sizeof device.address - 1);
    device.port = port;
    std::strncpy(device.userName, "admin", sizeof device.userName - 1);
    std::strncpy(device.password, "Sim-Pass-1", sizeof device.password - 1);
    device.deviceType = deviceType;
    device.alarmInputs = 2;
    device.secondCount = 1;
    device.thirdCount = 0;
    device.channels = 4;
    std::snprintf(device.serial, sizeof device.serial, "QX-%s-%u", address, port);
    return device;
}

SDK_LOGIN_INFO loginInfoFor(const QXSIM_DEVICE& device) {
    SDK_LOGIN_INFO info{};
    info.port = device.port;
    // Sized by the destination, whereas the two copies below are sized by the source, so the login
    // fields for name and password must be at least as large as the device's.
    std::memcpy(info.address, device.address, sizeof info.address);
    std::memcpy(info.userName, device.userName, sizeof device.userName);
    std::memcpy(info.password, device.password, sizeof device.password);
    return info;
}

std::vector<QXSIM_CALL> callsOf(const char* function) {
    std::vector<QXSIM_CALL> calls;
    for (int32_t i = 0;; ++i) {
        // Here i is the occurrence of the function, not a journal position; a negative index means
        // there are no more.
        const int32_t index = QXSIM_JournalFind(function, i);
        if (index < 0) break;
        QXSIM_CALL call;
        QXSIM_JournalEntry(index, &call);
        calls.push_back(call);
    }
    return calls;
}

std::vector<std::string> journalFunctions() {
    std::vector<std::string> names;
    const int32_t size = QXSIM_JournalSize();
    for (int32_t i = 0; i < size; ++i) {
        QXSIM_CALL call;
        if (QXSIM_JournalEntry(i, &call)) names.emplace_back(call.function);
    }
    return names;
}

int64_t addSteppedDevice(const QXSIM_DEVICE& device) {
    const int64_t added = QXSIM_AddDevice(&device);
    EXPECT_GT(added, 0);
    // The leading rate is 0, where the stress tests pass 1000 blocks a second, which leaves
    // delivery to the test's own steps.
    const QXSIM_STREAM_SETTINGS manualStream{0, 4096, 0};
    EXPECT_TRUE(QXSIM_SetStreamSettings(added, &manualStream));
    const QXSIM_JOB_SETTINGS manualJobs{0, 8192, 60};
    EXPECT_TRUE(QXSIM_SetJobSettings(added, &manualJobs));
    return added;
}

uint16_t freeLoopbackPort() {
    // Port 0 lets the system choose an unused port, which is then read back from the listening
    // socket.
    platform::Socket probe = platform::listenTcp("127.0.0.1", 0);
    return platform::localEndpointOf(probe).port;
}

void AdapterTest::SetUp() {
    QXSIM_Reset();
    DisconnectRecorder::clear();
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
}

void AdapterTest::TearDown() {
    SDK_CleanUp();
    QXSIM_Reset();
    // Cleared after the cleanup, so that disconnects recorded during it do not carry over into the
    // next test.
    DisconnectRecorder::clear();
}

void CameraTest::SetUp() {
    AdapterTest::SetUp();
    camera = simDevice("10.8.0.1");
    login = addAndLogin(camera, 1);
    ASSERT_GT(login, 0);
    device = QXSIM_DeviceOfLogin(login);
}

int64_t AdapterTest::addAndLogin(const QXSIM_DEVICE& device, int64_t hostDeviceId,
                                 SDK_LOGIN_DEVICE* reply) {
    EXPECT_GT(QXSIM_AddDevice(&device), 0);
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    return SDK_Login(hostDeviceId, &info, reply);
}

}  // namespace keldan::test
