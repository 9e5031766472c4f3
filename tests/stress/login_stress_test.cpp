// Logins and logouts on many host threads while the stand-in's threads deliver messages,
// picture events, snapshots and disconnect notices for those very logins: no data race, no
// deadlock, and nothing reaches a login's callbacks once its logout has returned.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "stress_fixture.h"

namespace keldan::test {
namespace {

constexpr int kHostThreads = 6;
constexpr int kIterations = 80;  // per host thread
constexpr int kDevices = 3;
constexpr uint8_t kChannels = 2;
constexpr uint32_t kEventPeriodMs = 2;  // each device's schedule of picture events and motion
constexpr int kStreamIterations = 30;   // per host thread, on the HTTP event stream
// Events the waste-bin device sends at most; the end of the host threads ends it sooner.
constexpr int kMaxStreamEvents = 100000;
constexpr const char* kBinPassword = "Bin-Pass-7";

// The device of a login sends a message of a kind the adapter reports, without waiting.
void raiseMessages(int64_t login, int32_t eventNumber) {
    const uint8_t motion[kChannels] = {static_cast<uint8_t>(eventNumber % 2), 1};
    QXSIM_MESSAGE message{};
    message.states = motion;
    message.stateCount = kChannels;
    QXSIM_RaiseDeviceMessage(login, 0x2103, &message, 0);
    message = QXSIM_MESSAGE{};
    message.eventNumber = eventNumber;
    QXSIM_RaiseDeviceMessage(login, 0x218A, &message, 0);  // a plain event
    message.index = 1;
    message.value = static_cast<uint32_t>(eventNumber % 2);
    QXSIM_RaiseDeviceMessage(login, 0x2132, &message, 0);  // a disk alarm
}

using LoginStressTest = StressTest;

TEST_F(LoginStressTest, LoginsAndLogoutsWhileMessagesAndPictureEventsArrive) {
    QXSIM_DEVICE cameras[kDevices];
    for (int i = 0; i < kDevices; ++i) {
        cameras[i] = busyCamera(("10.61.0." + std::to_string(i + 1)).c_str(), kChannels);
        const int64_t device = add(cameras[i]);
        ASSERT_TRUE(QXSIM_SetEventSchedule(device, kEventPeriodMs,
                                           QXSIM_SCHEDULE_VEHICLES | QXSIM_SCHEDULE_OBJECTS));
    }
    // The login each host thread holds now, for messages raised by its neighbour.
    std::atomic<int64_t> held[kHostThreads] = {};
    std::atomic<int64_t> events{0};
    std::atomic<int64_t> alarms{0};

    StressBoard::instance().step("host threads log in and out");
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        for (int i = 0; i < kIterations; ++i) {
            progress.iteration.store(i);
            const int number = index * 1000 + i;
            Watch& watch = watches.make("login " + std::to_string(number));
            const int64_t handle = login(cameras[(index + i) % kDevices], number + 1, watch);
            if (handle <= 0) {
                faults.add(watch.name() + " failed: " + std::to_string(handle));
                continue;
            }
            held[index].store(handle);
            const bool listens = i % 3 != 2;
            const uint8_t options[2] = {0, 1};
            if (listens && inside("SDK_StartIvaListen",
                                  [&] { return SDK_StartIvaListen(handle, options); }) != SDK_OK)
                faults.add(watch.name() + " did not listen");
            SDK_SNAP_REQUEST snap{};
            snap.serial = number;
            inside("SDK_ManualSnap", [&] { return SDK_ManualSnap(handle, &snap); });
            raiseMessages(handle, number);
            if (const int64_t neighbour = held[(index + 1) % kHostThreads].load()) {
                raiseMessages(neighbour, number);
                if (i % 4 == 0) QXSIM_DropConnection(neighbour, 0);
            }
            // Every other time the logout comes once something has surely arrived.
            if (i % 2 == 0 && !watch.waitFor(1)) faults.add(watch.name() + " got nothing");
            if (listens && i % 2 == 1)
                inside("SDK_StopListen", [&] { return SDK_StopListen(handle); });
            held[index].store(0);
            const int64_t loggedOut = inside("SDK_Logout", [&] { return SDK_Logout(handle); });
            watch.close();
            if (loggedOut != SDK_OK) faults.add(watch.name() + " logout failed");
            events.fetch_add(watch.delivered(SDK_KIND_EVENT));
            alarms.fetch_add(watch.delivered(SDK_KIND_ALARM_STATE));
        }
    });
    hosts.join();

    StressBoard::instance().step("checks");
    EXPECT_GT(events.load(), 0);
    EXPECT_GT(alarms.load(), 0);
    expectNoFaults();
}

TEST_F(LoginStressTest, HttpEventStreamsStartAndStopWhileTheDeviceReports) {
    QXSIM_EVENT_SERVER web{};
    std::strncpy(web.userName, "admin", sizeof web.userName - 1);
    std::strncpy(web.password, kBinPassword, sizeof web.password - 1);
    const int64_t server = QXSIM_StartEventServer(&web);
    ASSERT_GT(server, 0);
    const std::string address = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server));
    QXSIM_DEVICE bin = busyCamera(address.c_str(), 1, 20);
    std::strncpy(bin.password, kBinPassword, sizeof bin.password - 1);
    add(bin);
    std::atomic<bool> hostsDone{false};

    StressBoard::instance().step("the device reports; host threads listen and stop");
    std::thread device([&] {
        labelThisThread("waste bin");
        // Only events that reached a stream count: between logins none may be open.
        for (int sent = 0; sent < kMaxStreamEvents && !hostsDone.load();) {
            QXSIM_STREAM_EVENT event{};
            std::strncpy(event.code, "TrashOverflow", sizeof event.code - 1);
            event.index = sent;
            event.pictureWidth = 32;
            event.pictureHeight = 32;
            if (raiseWhenListened(server, event) > 0) ++sent;
        }
    });
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        for (int i = 0; i < kStreamIterations; ++i) {
            progress.iteration.store(i);
            Watch& watch =
                watches.make("waste bin login " + std::to_string(index) + "." + std::to_string(i));
            const int64_t handle = login(bin, index + 1, watch);
            if (handle <= 0) {
                faults.add(watch.name() + " failed");
                continue;
            }
            const uint8_t options[2] = {0, 1};
            inside("SDK_StartIvaListen", [&] { return SDK_StartIvaListen(handle, options); });
            if (i % 2 == 0 && !watch.waitFor(1)) faults.add(watch.name() + " got no event");
            if (i % 3 != 0) inside("SDK_StopListen", [&] { return SDK_StopListen(handle); });
            inside("SDK_Logout", [&] { return SDK_Logout(handle); });
            watch.close();
        }
    });
    hosts.join();
    hostsDone.store(true);
    device.join();
    EXPECT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, 30000));  // every stream was closed
    expectNoFaults();
}

}  // namespace
}  // namespace keldan::test
