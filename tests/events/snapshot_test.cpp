// Snapshots: requests, the pictures that answer them (kind 24) with the channel each serial
// asked for, kept per login and bounded, deliveries racing with logout and cleanup, and the
// current frame of a live view saved to a file.
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "event_fixture.h"
#include "events/snap_registry.h"
#include "events/snapshots.h"

namespace keldan::test {
namespace {

// Sends snapshot requests through the SDK to the simulated device library and checks the pictures
// the host gets back. A granted request files its channel under login and serial; the picture with
// that serial takes the entry out and reports its channel, or 0 if there is none. Some tests let
// the simulator answer by itself, while others hold its answers back and raise pictures by hand.
// Logout, cleanup and a bounded capacity also remove entries, and that is tested with threads and
// on the registry alone. The last tests save a frame of a live view, which needs a running view
// before each capture.
constexpr uint32_t kEncoding = 7;

// The 99 is a field the library record has no use for: the record sent holds 0 in that place. Any
// other non-zero value would show this as well.
SDK_SNAP_REQUEST snapRequest(int64_t channel, int64_t serial) {
    return SDK_SNAP_REQUEST{channel, 3, 4, 5, 99, serial};
}

// Looks for the JPEG start marker FF D8 and end marker FF D9. The size test comes first, so the
// indexes from the end cannot wrap around on an empty buffer.
bool isJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 &&
           bytes[bytes.size() - 2] == 0xFF && bytes[bytes.size() - 1] == 0xD9;
}

class SnapshotTest : public EventsTest {
  protected:
    void TearDown() override {
        // The base class goes first, because the registry can only be expected to be empty once
        // its cleanup has run.
        EventsTest::TearDown();
        EXPECT_EQ(events::snapRegistry().size(), 0u);  // cleanup forgets what is pending
    }

    std::vector<SDK_SNAP_PICTURE> pictures() const {
        return host.records<SDK_SNAP_PICTURE>(SDK_KIND_SNAPSHOT);
    }
    // The channel the last picture reported.
    int64_t lastChannel() const {
        const auto delivered = pictures();
        // -1 stands for no picture at all, which keeps it apart from channel 0, reported for a
        // serial nobody asked for.
        return delivered.empty() ? -1 : delivered.back().channel;
    }
    // The device of `of` sends a picture for `serial`; returns once the adapter has handled it.
    void pictureFor(int64_t of, uint32_t serial) {
        ASSERT_TRUE(QXSIM_RaiseSnapshot(of, serial, kEncoding, picture.data(),
                                        static_cast<uint32_t>(picture.size()), 1));
    }
    // Requests are accepted and no picture comes unless a test raises one.
    void acceptEveryRequest() { QXSIM_ScriptResult("QXNETSDK_SnapPicture", 1, 0, -1); }
    // Adds a further device and logs in to it. Without the callback the login exists but has
    // nowhere to deliver. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    int64_t loginAnother(const char* address, int64_t hostDeviceId, bool withCallback) {
        const QXSIM_DEVICE other = simDevice(address);
        EXPECT_GT(QXSIM_AddDevice(&other), 0);
        const SDK_LOGIN_INFO info = loginInfoFor(other);
        const int64_t handle = SDK_Login(hostDeviceId, &info, nullptr);
        EXPECT_GT(handle, 0);
        if (withCallback) {
            EXPECT_EQ(SDK_SetMessCallback(handle, host.callback(), host.user()), SDK_OK);
        }
        return handle;
    }
    // Counts the pending requests of all logins together, since they share one registry.
    static size_t pending() { return events::snapRegistry().size(); }

    std::vector<uint8_t> picture = pictureOf(96);
};

TEST_F(SnapshotTest, PictureOfARequestReachesTheMessageCallbackAsKind24) {
    const SDK_SNAP_REQUEST request = snapRequest(1, 77);
    ASSERT_EQ(SDK_ManualSnap(login, &request), SDK_OK);

    const int32_t sent = QXSIM_JournalFind("QXNETSDK_SnapPicture", 0);
    ASSERT_GE(sent, 0);
    QXSIM_CALL call;
    ASSERT_TRUE(QXSIM_JournalEntry(sent, &call));
    EXPECT_EQ(call.args[0], login);
    SnapRequestRecord record;
    ASSERT_EQ(QXSIM_JournalRecord(sent, &record, sizeof record), sizeof record);
    // The fifth value is 0 although the request holds 99, and the trailing part must be zero as
    // well, because memcmp compares the whole record.
    const SnapRequestRecord expected{1, 3, 4, 5, 0, 77, {}};
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);

    // The simulator answers from another thread, so the picture may not have come yet when the
    // request returns.
    ASSERT_TRUE(host.waitForCount(1));
    const HostCall delivered = host.callsOfKind(SDK_KIND_SNAPSHOT).at(0);
    const auto snapshot = delivered.as<SDK_SNAP_PICTURE>();
    EXPECT_EQ(snapshot.hostDeviceId, 5);
    EXPECT_EQ(snapshot.encoding, QXNETSDK_SNAP_JPEG);
    EXPECT_EQ(snapshot.serial, 77);
    EXPECT_EQ(snapshot.channel, 1);
    ASSERT_EQ(delivered.pictures.size(), 1u);
    EXPECT_EQ(snapshot.size, delivered.pictures[0].size());
    EXPECT_TRUE(isJpeg(delivered.pictures[0]));
    EXPECT_EQ(delivered.user, host.user());
    EXPECT_NE(delivered.thread, std::this_thread::get_id());  // the library's thread
    // The picture has used up its entry; a request is answered once.
    EXPECT_EQ(pending(), 0u);
}

TEST_F(SnapshotTest, RequestCarriesTheLow32BitsOfEachFieldAndTheSerialComesBackAsSent) {
    struct FieldCase {
        SDK_SNAP_REQUEST request;
        SnapRequestRecord sent;
    };
    // The upper halves are cut off: 0x1'0000'0001 is sent as 1 and -1 as 0xFFFFFFFF. The fifth
    // field is sent as 0 whether it holds 123 or -1.
    const FieldCase cases[] = {
        {{0x1'0000'0001, -1, 0x2'0000'0003, 7, 123, 0x5'0000'0009},
         {1, 0xFFFFFFFF, 3, 7, 0, 9, {}}},
        {{1, 0, 0, 0, 0, -2}, {1, 0, 0, 0, 0, 0xFFFFFFFE, {}}},
        {{1, 8, 9, 10, -1, 0xFFFF'FFFF}, {1, 8, 9, 10, 0, 0xFFFFFFFF, {}}},
    };
    acceptEveryRequest();
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.sent.serial);
        ASSERT_EQ(SDK_ManualSnap(login, &c.request), SDK_OK);
        SnapRequestRecord record;
        // A granted request is the latest call in the journal. Nothing else, such as a query for
        // the last error, may follow it.
        ASSERT_EQ(QXSIM_JournalRecord(QXSIM_JournalSize() - 1, &record, sizeof record),
                  sizeof record);
        EXPECT_EQ(std::memcmp(&record, &c.sent, sizeof record), 0);
        // The device returns the 32-bit serial: it finds the channel asked for.
        pictureFor(login, c.sent.serial);
        // The serial comes back as an unsigned 32-bit number, so a host that asked with -2 gets
        // 4294967294. The entry has to be filed under the shortened serial or this picture would
        // not find it.
        EXPECT_EQ(pictures().back().serial, int64_t{c.sent.serial});
        EXPECT_EQ(lastChannel(), 1);
    }
    EXPECT_EQ(pending(), 0u);
}

TEST_F(SnapshotTest, SameSerialTwiceKeepsTheNewerChannel) {
    acceptEveryRequest();
    const SDK_SNAP_REQUEST first = snapRequest(1, 9), second = snapRequest(2, 9);
    ASSERT_EQ(SDK_ManualSnap(login, &first), SDK_OK);
    ASSERT_EQ(SDK_ManualSnap(login, &second), SDK_OK);
    // The second request replaces the first under the same key, so one entry remains and it holds
    // channel 2.
    EXPECT_EQ(pending(), 1u);
    pictureFor(login, 9);
    EXPECT_EQ(lastChannel(), 2);
    EXPECT_EQ(pending(), 0u);
    // The first picture removed the entry, so a repeat of it is still delivered but has no channel
    // to report.
    pictureFor(login, 9);
    EXPECT_EQ(lastChannel(), 0);
    EXPECT_EQ(pictures().size(), 2u);
}

TEST_F(SnapshotTest, RefusedRequestFailsAndLeavesNoEntry) {
    struct RefusalCase {
        const char* name;
        int64_t login;
        int64_t channel;
        std::function<void()> prepare;
    };
    // The failures come from a refusal by the library as well as from bad handles. Even the
    // negative login is passed on to the library, which the call count at the end confirms.
    const RefusalCase cases[] = {
        {"injected failure", login, 1,
         [] { QXSIM_FailCall("QXNETSDK_SnapPicture", 1, QXNETSDK_ERROR_TIMEOUT); }},
        {"channel the device lacks", login, 5, [] {}},
        {"unknown login", login + 1000, 1, [] {}},
        {"negative login", -1, 1, [] {}},
    };
    uint32_t serial = 40;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a serial of its own, 41 to 44, so the picture raised below cannot match
        // an entry of an earlier case.
        ++serial;
        c.prepare();
        const SDK_SNAP_REQUEST request = snapRequest(c.channel, serial);
        EXPECT_EQ(SDK_ManualSnap(c.login, &request), SDK_FAILED);
        EXPECT_EQ(pending(), 0u);
        const std::vector<std::string> functions = journalFunctions();
        ASSERT_GE(functions.size(), 2u);
        // The error is fetched directly after the refused call, with no other library call in
        // between that could replace it.
        EXPECT_EQ(functions[functions.size() - 2], "QXNETSDK_SnapPicture");
        EXPECT_EQ(functions.back(), "QXNETSDK_GetLastError");
        // Raised on the valid login, whichever login the case used. Channel 0 shows that the
        // refused request left nothing behind under this serial.
        pictureFor(login, serial);
        EXPECT_EQ(lastChannel(), 0);
    }
    // A null request fails before the library is reached, so the count below stays at one call per
    // table row.
    EXPECT_EQ(SDK_ManualSnap(login, nullptr), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SnapPicture"), static_cast<int32_t>(std::size(cases)));
}

TEST_F(SnapshotTest, RefusedRepeatForgetsTheRequestPendingUnderItsSerial) {
    // The device accepts requests but sends nothing, which keeps the first request pending while
    // the second is refused.
    ASSERT_TRUE(QXSIM_SetSnapshotsIgnored(device, 1));
    const SDK_SNAP_REQUEST request = snapRequest(1, 12);
    ASSERT_EQ(SDK_ManualSnap(login, &request), SDK_OK);
    QXSIM_FailCall("QXNETSDK_SnapPicture", 1, QXNETSDK_ERROR_SEND);
    EXPECT_EQ(SDK_ManualSnap(login, &request), SDK_FAILED);
    // Both requests share one key, so removing the refused one removes the earlier one too. Its
    // picture, if it still comes, is delivered with channel 0.
    EXPECT_EQ(pending(), 0u);
    pictureFor(login, 12);
    EXPECT_EQ(lastChannel(), 0);
}

TEST_F(SnapshotTest, PictureOfAnUnknownSerialIsDeliveredWithChannelZero) {
    pictureFor(login, 4242);
    ASSERT_EQ(pictures().size(), 1u);
    const SDK_SNAP_PICTURE snapshot = pictures()[0];
    EXPECT_EQ(snapshot.hostDeviceId, 5);
    EXPECT_EQ(snapshot.serial, 4242);
    // The encoding is handed on as the device gave it, here a value the test made up and not the
    // JPEG constant of the first test.
    EXPECT_EQ(snapshot.encoding, kEncoding);
    EXPECT_EQ(snapshot.size, picture.size());
    EXPECT_EQ(snapshot.channel, 0);
    EXPECT_EQ(host.callsOfKind(SDK_KIND_SNAPSHOT)[0].pictures.at(0), picture);
}

// Unlike analysis events, snapshots do not depend on listening or on its picture switch; they
// arrive in all three states.
TEST_F(SnapshotTest, NoSwitchOfTheHolderIsConsulted) {
    struct SwitchCase {
        const char* name;
        bool listen;
        uint8_t option;
        uint8_t pictures;
    };
    const SwitchCase cases[] = {
        {"never listened", false, 0, 0},
        {"listening without pictures", true, 0, 0},
        {"listening with pictures", true, 3, 1},
    };
    size_t delivered = 0;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.listen) listen(c.option, c.pictures);
        pictureFor(login, 1);
        // The host is not cleared, so the total has to grow by one per case: 1, 2, 3.
        EXPECT_EQ(pictures().size(), ++delivered);
        if (c.listen) {
            // Ends the listening so that the next case starts it afresh with its own switches.
            ASSERT_EQ(SDK_StopListen(login), SDK_OK);
        }
    }
}

TEST_F(SnapshotTest, NothingIsDeliveredWithoutAHostCallbackOrAHostDeviceId) {
    struct SilentCase {
        const char* name;
        std::function<int64_t()> target;  // the login whose picture arrives
    };
    // Each target is set up only when its case runs, with an address of its own, so the cases do
    // not share a device or a login.
    const SilentCase cases[] = {
        {"no message callback", [&] { return loginAnother("10.6.1.1", 8, false); }},
        {"a holder without a callback",
         [&] {
             const int64_t other = loginAnother("10.6.1.2", 9, false);
             const uint8_t options[2] = {0, 1};
             EXPECT_EQ(SDK_StartIvaListen(other, options), SDK_OK);
             return other;
         }},
        {"host device id 0", [&] { return loginAnother("10.6.1.3", 0, true); }},
        {"negative host device id", [&] { return loginAnother("10.6.1.4", -3, true); }},
        {"logged out",
         [&] {
             const int64_t other = loginAnother("10.6.1.5", 10, true);
             EXPECT_EQ(SDK_Logout(other), SDK_OK);
             return other;
         }},
    };
    acceptEveryRequest();
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t target = c.target();
        const SDK_SNAP_REQUEST request = snapRequest(1, 61);
        // The scripted result grants requests even for the handle that is already logged out, so
        // an entry is filed in all five cases.
        ASSERT_EQ(SDK_ManualSnap(target, &request), SDK_OK);
        pictureFor(target, 61);
        EXPECT_EQ(host.count(), 0u);
        // The entry must go even though nobody receives the picture. Otherwise logins without a
        // receiver would fill the registry.
        EXPECT_EQ(pending(), 0u);  // the picture took its request along
    }
}

// Logging one device out forgets only its own requests: pending pictures of other devices
// keep their channels.
TEST_F(SnapshotTest, LogoutForgetsOnlyItsOwnRequests) {
    acceptEveryRequest();
    const int64_t other = loginAnother("10.6.2.1", 6, true);
    // Serial 21 is used on both logins with different channels, which shows that the serial alone
    // does not identify a request.
    const SDK_SNAP_REQUEST mine = snapRequest(1, 21), theirs = snapRequest(3, 22),
                           theirsSameSerial = snapRequest(2, 21);
    ASSERT_EQ(SDK_ManualSnap(login, &mine), SDK_OK);
    ASSERT_EQ(SDK_ManualSnap(other, &theirs), SDK_OK);
    ASSERT_EQ(SDK_ManualSnap(other, &theirsSameSerial), SDK_OK);
    EXPECT_EQ(pending(), 3u);

    ASSERT_EQ(SDK_Logout(login), SDK_OK);
    // One of three entries is gone; the equal serial on the other login must survive.
    EXPECT_EQ(pending(), 2u);
    pictureFor(other, 22);
    pictureFor(other, 21);
    const auto delivered = pictures();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].hostDeviceId, 6);
    EXPECT_EQ(delivered[0].channel, 3);
    // Channel 2 is what the other login asked for under 21. A 1 here would mean the entry of the
    // logged-out device had been used.
    EXPECT_EQ(delivered[1].channel, 2);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(SnapshotTest, SameSerialOnTwoLoginsKeepsTwoChannels) {
    acceptEveryRequest();
    const int64_t other = loginAnother("10.6.2.2", 6, true);
    const SDK_SNAP_REQUEST mine = snapRequest(3, 30), theirs = snapRequest(1, 30);
    ASSERT_EQ(SDK_ManualSnap(login, &mine), SDK_OK);
    ASSERT_EQ(SDK_ManualSnap(other, &theirs), SDK_OK);
    // Answered in the opposite order to the requests, so handing out entries simply in filing
    // order would give the wrong channels.
    pictureFor(other, 30);
    EXPECT_EQ(lastChannel(), 1);
    pictureFor(login, 30);
    EXPECT_EQ(lastChannel(), 3);
}

// Requests whose pictures never come are not kept for good: beyond the capacity the oldest
// are forgotten first.
TEST_F(SnapshotTest, RequestsWhosePicturesNeverComeAreForgottenOldestFirst) {
    ASSERT_TRUE(QXSIM_SetSnapshotsIgnored(device, 1));
    constexpr uint32_t kBeyond = 100;
    // With 100 requests beyond the capacity, serials 0 to 99 are pushed out and 100 is the oldest
    // one kept.
    const uint32_t total = static_cast<uint32_t>(events::SnapRegistry::kCapacity) + kBeyond;
    for (uint32_t serial = 0; serial < total; ++serial) {
        // Odd serials ask for channel 1 and even ones for channel 0. As 0 is also reported for a
        // forgotten serial, only odd serials can prove anything.
        const SDK_SNAP_REQUEST request = snapRequest(serial % 2, serial);
        ASSERT_EQ(SDK_ManualSnap(login, &request), SDK_OK);
    }
    EXPECT_EQ(pending(), events::SnapRegistry::kCapacity);
    // No picture was sent, so the entries that are missing were dropped for room and not used up
    // by answers.
    EXPECT_EQ(QXSIM_SnapshotsSent(device), 0);
    const struct {
        uint32_t serial;
        int64_t channel;
    } answers[] = {{1, 0}, {kBeyond - 1, 0}, {kBeyond + 1, 1}, {total - 1, 1}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.serial);
        pictureFor(login, answer.serial);
        EXPECT_EQ(lastChannel(), answer.channel);
    }
}

TEST_F(SnapshotTest, LogoutWaitsForAPictureBeingDelivered) {
    // The helper gets a delivery and a stop. While the host is still inside its callback the
    // logout must not return, or the host could free what the callback is using.
    expectStopWaitsForRunningCallback(
        host,
        [&] {
            events::OnSnapPicture(login, picture.data(), static_cast<uint32_t>(picture.size()), 1,
                                  5, 0);
        },
        [&] { EXPECT_EQ(SDK_Logout(login), SDK_OK); });
}

// A logout waits for running callbacks, but here it is called from inside one. It must not wait
// for itself, or the thread would hang.
TEST_F(SnapshotTest, HostThatLogsOutFromItsSnapshotCallbackReturns) {
    std::atomic<int64_t> loggedOut{1};
    host.setAction([&](const HostCall&) { loggedOut = SDK_Logout(login); });
    pictureFor(login, 3);
    EXPECT_EQ(loggedOut.load(), SDK_OK);
    pictureFor(login, 4);
    // Still the one picture from before the logout; the second found no login to deliver to.
    EXPECT_EQ(pictures().size(), 1u);
}

// Pictures and requests race with SDK_CleanUp, whose library does not wait for its callbacks:
// after it returns nothing reaches the host, and under ThreadSanitizer no access is unordered.
TEST_F(SnapshotTest, DeliveriesRacingWithCleanUpFindNothingAfterwards) {
    QXSIM_SetCleanupWaits(0);
    std::atomic<bool> cleanedUp{false};
    std::atomic<int> late{0};
    host.setAction([&](const HostCall&) {
        // Counts callbacks that run after cleanup has returned. The counter is atomic because
        // several threads deliver at once.
        if (cleanedUp) ++late;
    });
    std::atomic<bool> done{false};
    std::vector<std::thread> libraryThreads;
    for (int t = 0; t < 3; ++t) {
        // Three threads request and answer under the same login and with overlapping serials, so
        // filing, taking and cleanup meet in the registry.
        libraryThreads.emplace_back([&, t] {
            for (uint32_t serial = 0; !done; ++serial) {
                const SDK_SNAP_REQUEST request = snapRequest(t % 2, serial);
                // The result is ignored on purpose: once cleanup has run, requests may well be
                // refused.
                SDK_ManualSnap(login, &request);
                events::OnSnapPicture(login, picture.data(), static_cast<uint32_t>(picture.size()),
                                      1, serial, 0);
            }
        });
    }
    // Cleanup starts only after 20 deliveries, so that the threads are known to be busy when it
    // does.
    ASSERT_TRUE(host.waitForCount(20));
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    cleanedUp = true;
    // Pictures from this thread come with certainty after the flag is set, so the check does not
    // depend on how the other threads are scheduled.
    for (uint32_t serial = 0; serial < 200; ++serial) {
        events::OnSnapPicture(login, picture.data(), static_cast<uint32_t>(picture.size()), 1,
                              serial, 0);
    }
    done = true;
    // The threads use local variables of this test by reference and must end before those go out
    // of scope.
    for (std::thread& thread : libraryThreads)
        thread.join();
    EXPECT_EQ(late.load(), 0);
}

// Logins come and go while their pictures are being delivered: once a logout has returned,
// nothing of that login reaches the host.
TEST_F(SnapshotTest, DeliveriesRacingWithLogoutEndWithIt) {
    struct Seen {
        std::atomic<int64_t> loggedOut{0};  // host device id logged out last
        std::atomic<int> late{0};
    } seen;
    // The SDK takes a plain function pointer, so the lambda captures nothing and finds its state
    // through the user value.
    auto onSnapshot = [](int64_t, void* record, uint64_t user) {
        auto* state = reinterpret_cast<Seen*>(user);
        // Device ids grow from 101 to 150, so "at or below the last one logged out" covers every
        // login that has ended. The starting value 0 matches none of them.
        if (static_cast<const SDK_SNAP_PICTURE*>(record)->hostDeviceId <= state->loggedOut.load())
            ++state->late;
    };
    ASSERT_TRUE(QXSIM_SetSnapshotsIgnored(device, 1));  // the pictures come from the test
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    for (int64_t round = 1; round <= 50; ++round) {
        const int64_t hostDeviceId = 100 + round;
        const int64_t handle = SDK_Login(hostDeviceId, &info, nullptr);
        ASSERT_GT(handle, 0);
        ASSERT_EQ(SDK_SetMessCallback(handle, onSnapshot, reinterpret_cast<uint64_t>(&seen)),
                  SDK_OK);
        std::atomic<bool> done{false};
        std::thread library([&] {
            for (uint32_t serial = 0; !done; ++serial) {
                const SDK_SNAP_REQUEST request = snapRequest(1, serial);
                SDK_ManualSnap(handle, &request);
                events::OnSnapPicture(handle, picture.data(), static_cast<uint32_t>(picture.size()),
                                      1, serial, 0);
            }
        });
        ASSERT_EQ(SDK_Logout(handle), SDK_OK);
        // Set only after the logout has returned, so a callback that overlaps the logout is not
        // counted as late.
        seen.loggedOut = hostDeviceId;
        done = true;
        // The thread goes on delivering between the logout and the stop flag, and that is the
        // stretch in which a late picture would show.
        library.join();
    }
    EXPECT_EQ(seen.late.load(), 0);
}

// ---- The registry itself ---------------------------------------------------------------------

TEST(SnapRegistryTest, KeepsTheNewestRequestsUpToItsCapacity) {
    // Room for three: filing the fourth pushes out serial 1, so its take() finds nothing, while
    // serial 2 still gives 20.
    events::SnapRegistry registry(3);
    for (uint32_t serial = 1; serial <= 4; ++serial)
        registry.file(7, serial, static_cast<int32_t>(serial * 10));
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_FALSE(registry.take(7, 1).has_value());
    EXPECT_EQ(registry.take(7, 2), 20);
    // take() removes what it returns, so a second call for the same serial comes back empty and
    // two entries remain.
    EXPECT_FALSE(registry.take(7, 2).has_value());
    EXPECT_EQ(registry.size(), 2u);
}

TEST(SnapRegistryTest, FilingASerialAgainMakesItTheNewest) {
    events::SnapRegistry registry(3);
    registry.file(7, 1, 10);
    registry.file(7, 2, 20);
    registry.file(7, 3, 30);
    // Replacing an entry does not raise the count, but it must also move it to the end. If serial
    // 1 kept its old place, filing 4 would drop it and not 2.
    registry.file(7, 1, 11);  // 2 is now the oldest
    registry.file(7, 4, 40);
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_FALSE(registry.take(7, 2).has_value());
    EXPECT_EQ(registry.take(7, 1), 11);
    EXPECT_EQ(registry.take(7, 3), 30);
    EXPECT_EQ(registry.take(7, 4), 40);
}

TEST(SnapRegistryTest, ForgettingALoginLeavesEveryOtherLogin) {
    struct Request {
        int64_t login;
        uint32_t serial;
    };
    // The entries sit right at the borders of login 7: the highest serial of login 6 before it,
    // its own lowest and highest, and the lowest serial of login 8 after it. A range that is off
    // by one would take a neighbour along or leave one of its own.
    constexpr Request kRequests[] = {{-1, 0xFFFFFFFF}, {6, 0xFFFFFFFF}, {7, 0},
                                     {7, 0xFFFFFFFF},  {8, 0},          {INT64_MAX, 0}};
    events::SnapRegistry registry;
    for (const Request& request : kRequests)
        registry.file(request.login, request.serial, 1);
    registry.forgetLogin(7);
    // Six entries are filed and the two of login 7 are gone, which leaves four.
    EXPECT_EQ(registry.size(), std::size(kRequests) - 2);
    for (const Request& request : kRequests) {
        SCOPED_TRACE(request.login);
        EXPECT_EQ(registry.take(request.login, request.serial).has_value(), request.login != 7);
    }
    // No login number follows INT64_MAX, so an upper limit computed as login + 1 would overflow.
    // The loop above has taken out the rest, so this entry is the only one.
    registry.file(INT64_MAX, 5, 1);
    registry.forgetLogin(INT64_MAX);
    EXPECT_EQ(registry.size(), 0u);
}

// ---- The current frame of a live view -----------------------------------------------------

class CapturePictureTest : public SnapshotTest {
  protected:
    // The base class has to come first, since the live view needs its login. The file itself is
    // not created here; a file at path after a capture was written by that capture.
    void SetUp() override {
        SnapshotTest::SetUp();
        live = SDK_StartRealPlay(login, 1, 1, 0, host.user(), 0, host.callback());
        ASSERT_GT(live, 0);
        // The folder is named after the running test, so two capture tests do not share a file,
        // and it is emptied in case an earlier run broke off.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::filesystem::temp_directory_path() / ("keldan-capture-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "frame.jpg").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        SnapshotTest::TearDown();
    }

    int64_t live = 0;
    std::filesystem::path folder;
    std::string path;
};

TEST_F(CapturePictureTest, SavesTheLiveFrameAsAJpeg) {
    ASSERT_EQ(SDK_CapturePicture(live, path.c_str(), 11, 12), SDK_OK);
    const auto calls = callsOf("QXNETSDK_CapturePictureEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], live);
    EXPECT_EQ(calls[0].args[1], QXNETSDK_CAPTURE_JPEG);
    EXPECT_EQ(std::string(calls[0].texts[0]), path);
    std::ifstream file(path, std::ios::binary);
    // The braces matter: with round brackets this line could be read as the declaration of a
    // function. The file is opened as binary so the bytes arrive unchanged.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    EXPECT_TRUE(isJpeg(bytes));
}

TEST_F(CapturePictureTest, FailsForBadArgumentsAndRefusals) {
    struct CaptureCase {
        const char* name;
        int64_t live;
        bool withName;
        // 0 means the SDK must refuse the arguments itself; 1 means that only the library can tell
        // that the capture fails.
        int32_t libraryCalls;
        std::function<void()> prepare;
    };
    // Stopping the view has to be the last case, because the refused call before it is meant to
    // fail on a view that is still running.
    const CaptureCase cases[] = {
        {"negative handle", -1, true, 0, [] {}},
        {"null file name", live, false, 0, [] {}},
        {"unknown handle", live + 1000, true, 1, [] {}},
        {"refused", live, true, 1,
         [] { QXSIM_FailCall("QXNETSDK_CapturePictureEx", 1, QXNETSDK_ERROR_SEND); }},
        {"stopped live view", live, true, 1, [&] { ASSERT_EQ(SDK_StopRealPlay(live), SDK_OK); }},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The journal keeps the calls of the earlier cases, so the difference is compared and not
        // the total.
        const int32_t before = QXSIM_JournalCount("QXNETSDK_CapturePictureEx");
        EXPECT_EQ(SDK_CapturePicture(c.live, c.withName ? path.c_str() : nullptr, 0, 0),
                  SDK_FAILED);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_CapturePictureEx") - before, c.libraryCalls);
        // A failed capture must not leave a file behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace keldan::test
