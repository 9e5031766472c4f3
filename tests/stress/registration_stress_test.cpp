// Devices calling in and leaving on threads of their own while host threads log them in by
// their identifiers and out again, and the host restarts the endpoint meanwhile: no data race,
// no deadlock, and no registration notice once the endpoint's last stop has returned.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "stress_fixture.h"

namespace keldan::test {
namespace {

constexpr int kHostThreads = 6;
constexpr int kIterations = 120;  // per host thread
constexpr int kCallers = 4;
constexpr int kRestarts = 4;
// Registrations and leaves per device at most; the end of the host threads ends them sooner.
constexpr int kMaxCalls = 100000;

using RegistrationStressTest = StressTest;

TEST_F(RegistrationStressTest, DevicesCallInAndLeaveWhileHostsLogInByIdentifier) {
    QXSIM_DEVICE callers[kCallers];
    int64_t devices[kCallers];
    for (int i = 0; i < kCallers; ++i) {
        callers[i] = busyCamera(("10.65.0." + std::to_string(i + 1)).c_str(), 1, 3);
        std::snprintf(callers[i].registrationId, sizeof callers[i].registrationId, "CALLER-%d", i);
        devices[i] = add(callers[i]);
    }
    Watch& notices = watches.make("registration notices");
    std::atomic<uint16_t> port{freeLoopbackPort()};
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", port.load(), &Watch::onMessage, notices.user()),
              SDK_OK);
    std::atomic<int64_t> loggedIn{0};
    std::atomic<bool> hostsDone{false};

    for (int i = 0; i < kCallers; ++i) {
        const int64_t connection = QXSIM_CallIn(devices[i], "127.0.0.1", port.load());
        ASSERT_GT(connection, 0);
        QXSIM_HangUp(connection);
    }

    StressBoard::instance().step("devices call in and leave; hosts log in by identifier");
    std::vector<std::thread> callersThreads;
    for (int i = 0; i < kCallers; ++i) {
        callersThreads.emplace_back([&, i] {
            labelThisThread("device calling in");
            int64_t connection = 0;
            for (int call = 0; call < kMaxCalls && !hostsDone.load();) {
                // One connection, calling in and leaving in turn, dialled again after a restart.
                // Dialling does not count: while the endpoint restarts it fails at once.
                if (connection == 0) {
                    connection = QXSIM_CallIn(devices[i], "127.0.0.1", port.load());
                    continue;
                }
                const uint32_t command = call++ % 2 ? QXNETSDK_LEAVE : QXNETSDK_REGISTER;
                if (QXSIM_SendRegistration(connection, command, callers[i].registrationId) == -2) {
                    QXSIM_HangUp(connection);
                    connection = 0;
                }
            }
            if (connection) QXSIM_HangUp(connection);
        });
    }
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        for (int i = 0; i < kIterations; ++i) {
            progress.iteration.store(i);
            // At the devices' pace: a registration or a leave in between.
            if (!notices.waitFor(notices.delivered() + 1)) faults.add("devices went silent");
            const QXSIM_DEVICE& caller = callers[(index + i) % kCallers];
            SDK_LOGIN_INFO info = loginInfoFor(caller);
            info.port = 0;
            std::memset(info.address, 0, sizeof info.address);
            std::strcpy(info.address, caller.registrationId);
            Watch& watch = watches.make(std::string(caller.registrationId) + " login");
            const int64_t login =
                inside("SDK_Login", [&] { return SDK_Login(index + 1, &info, nullptr); });
            if (login <= 0) continue;  // it had just left
            loggedIn.fetch_add(1);
            inside("SDK_SetMessCallback",
                   [&] { return SDK_SetMessCallback(login, &Watch::onMessage, watch.user()); });
            inside("SDK_Logout", [&] { return SDK_Logout(login); });
            watch.close();
        }
    });
    for (int restart = 0; restart < kRestarts; ++restart) {
        StressBoard::instance().step("the endpoint restarts");
        ASSERT_EQ(SDK_StopReverseServer(), SDK_OK);
        port.store(freeLoopbackPort());
        ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", port.load(), nullptr, 0), SDK_OK);
        ASSERT_TRUE(notices.waitFor(notices.delivered() + 1));
    }
    hosts.join();
    hostsDone.store(true);
    for (std::thread& caller : callersThreads)
        caller.join();

    StressBoard::instance().step("the endpoint stops; devices call again");
    ASSERT_EQ(SDK_StopReverseServer(), SDK_OK);
    notices.close();
    for (int i = 0; i < kCallers; ++i)
        EXPECT_EQ(QXSIM_CallIn(devices[i], "127.0.0.1", port.load()), 0);
    EXPECT_GT(notices.delivered(SDK_KIND_REGISTRATION), 0);
    EXPECT_GT(loggedIn.load(), 0);
    expectNoFaults();
}

}  // namespace
}  // namespace keldan::test
