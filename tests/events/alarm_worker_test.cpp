// The alarm worker: events whose pictures come in separate callbacks are delivered once, whole,
// on the worker's tick; or with what they have after 5001 ms.
#include "event_fixture.h"
#include "events/alarm_thread.h"
#include "events/picture_events.h"

namespace keldan::test {
namespace {

// Tests raise parts of kind 0x1A, move a manual clock and look at what has reached the host.
// Between a raise and a tick the parts wait in the worker, keyed by device and event number, so
// two raises of part(41) add to one event. Once two pictures are in, the next tick delivers it;
// otherwise its age decides. SetUp has to listen before it waits for the worker to sleep, because
// the tests count ticks from that sleep.
class AlarmWorkerTest : public ClockedEventsTest {
  protected:
    void SetUp() override {
        ClockedEventsTest::SetUp();
        listen();
        // A worker that went to sleep after the first advance would count its 10 ms from a later
        // time, and the ages worked out below would no longer hold.
        ASSERT_TRUE(clock->waitForSleepers(1));
    }

    // The number ties parts together and comes back as the end of the event id. The 77 at 1280 and
    // the 5 at 3116 come back as the object id and the first box value, which shows that the
    // delivered event was filled from the record.
    static RecordBuilder part(int32_t number, int32_t channel = 0) {
        RecordBuilder record(events::eventRecordSize(0x1A));
        record.header(0, channel, 144, 180, number).byte(920, 1).i32(1280, 77).u32(3116, 5);
        return record;
    }
    // ASSERT_TRUE leaves just this helper when it fails; the test that called it goes on.
    void tick() { ASSERT_TRUE(clock->advanceMillis(10)); }
    // Needs a living worker: after SDK_CleanUp alarmWorker() is null, so a test that cleans up has
    // to check the pointer instead.
    size_t pending() { return events::alarmWorker()->pendingCount(); }
};

TEST_F(AlarmWorkerTest, SecondPictureCompletesTheEventAtTheNextTick) {
    const std::vector<uint8_t> first = pictureOf(100, 1);
    const std::vector<uint8_t> second = pictureOf(300, 2);
    ASSERT_EQ(raise(0x1A, part(41), first), 1);
    tick();
    // The event is now 1010 ms old, far below the limit of 5001, so a single picture must still be
    // waiting.
    ASSERT_TRUE(clock->advanceMillis(1000));
    EXPECT_TRUE(events().empty());

    ASSERT_EQ(raise(0x1A, part(41), second), 1);
    EXPECT_TRUE(events().empty());  // not before the worker's tick
    tick();

    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].eventCode, 13u);
    EXPECT_EQ(delivered[0].pictureCount, 2u);
    EXPECT_EQ(delivered[0].detail.object.objectId, 77);
    EXPECT_EQ(delivered[0].detail.object.box[0], 5u);
    EXPECT_TRUE(std::string(delivered[0].eventId).ends_with("_41"));
    const auto pictures = pictureCalls();
    ASSERT_EQ(pictures.size(), 1u);
    const auto entries = pictures[0].as<SDK_EVENT_PICTURES>();
    ASSERT_EQ(entries.count, 2u);
    // The larger second picture is the whole picture.
    EXPECT_EQ(entries.pictures[0].role, 2);
    // Entries keep the order of arrival and just the role moves: the first picture, whole until
    // the 300 byte one came, is demoted from 0 to 2.
    EXPECT_EQ(entries.pictures[1].role, 0);
    EXPECT_EQ(entries.pictures[1].kind, 1);
    EXPECT_EQ(pictures[0].pictures[0], first);
    EXPECT_EQ(pictures[0].pictures[1], second);
    // The pictures are handed over on the same thread as the host's first call.
    EXPECT_EQ(pictures[0].thread, host.calls()[0].thread);
    EXPECT_EQ(pending(), 0u);
    // Five more ticks would show a second delivery if the event had stayed with the worker.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(events().size(), 1u);  // once
}

// Both pictures have 300 bytes. The whole role passes on for a strictly larger picture, so the
// first entry keeps role 0 and the second gets 2.
TEST_F(AlarmWorkerTest, SmallerSecondPictureLeavesTheFirstWhole) {
    ASSERT_EQ(raise(0x1A, part(42), pictureOf(300)), 1);
    ASSERT_EQ(raise(0x1A, part(42), pictureOf(300)), 1);  // equal is not larger
    tick();
    const auto entries = pictureCalls().at(0).as<SDK_EVENT_PICTURES>();
    EXPECT_EQ(entries.pictures[0].role, 0);
    EXPECT_EQ(entries.pictures[1].role, 2);
}

TEST_F(AlarmWorkerTest, MissingPictureIsGivenUpAfter5001Milliseconds) {
    ASSERT_EQ(raise(0x1A, part(43), pictureOf(100)), 1);
    // A tick when it is 4991 ms old, so that the next one comes when it is 5001 ms old.
    ASSERT_TRUE(clock->advanceMillis(4991));
    // The age is now 5000 ms and the worker has slept 9 of its 10 ms. One more millisecond wakes
    // it at exactly 5001.
    ASSERT_TRUE(clock->advanceMillis(9));
    EXPECT_TRUE(events().empty());
    ASSERT_TRUE(clock->advanceMillis(1));
    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].pictureCount, 1u);
    // Another full waiting time passes, so an event that was delivered but not removed would be
    // given up a second time here.
    ASSERT_TRUE(clock->advanceMillis(6000));
    EXPECT_EQ(events().size(), 1u);
}

// The empty part opens the event but takes no picture entry. The 200 byte picture is therefore
// entry 0 with role 0, and with one picture of two the event has to wait out the limit.
TEST_F(AlarmWorkerTest, PartWithoutPictureLeavesTheNextPictureWhole) {
    ASSERT_EQ(raise(0x1A, part(44), {}), 1);
    ASSERT_EQ(raise(0x1A, part(44), pictureOf(200)), 1);
    ASSERT_TRUE(clock->advanceMillis(5011));
    ASSERT_EQ(events().size(), 1u);
    const auto entries = pictureCalls().at(0).as<SDK_EVENT_PICTURES>();
    ASSERT_EQ(entries.count, 1u);
    EXPECT_EQ(entries.pictures[0].role, 0);
    EXPECT_EQ(entries.pictures[0].size, 200);
}

TEST_F(AlarmWorkerTest, SameEventNumberOfTwoDevicesStaysTwoEvents) {
    QXSIM_DEVICE other = simDevice("10.6.0.9");
    other.channels = 1;
    ASSERT_GT(QXSIM_AddDevice(&other), 0);
    const SDK_LOGIN_INFO info = loginInfoFor(other);
    const int64_t secondLogin = SDK_Login(6, &info, nullptr);
    ASSERT_EQ(SDK_SetMessCallback(secondLogin, host.callback(), host.user()), SDK_OK);
    const uint8_t options[2] = {0, 1};
    ASSERT_EQ(SDK_StartIvaListen(secondLogin, options), SDK_OK);
    int64_t otherSubscription = 0;
    // The second device has one channel, hence one subscription. Its handle is needed to raise an
    // event there, as raise() is not told a device.
    ASSERT_EQ(QXSIM_PictureSubscriptions(secondLogin, &otherSubscription, 1), 1);

    ASSERT_EQ(raise(0x1A, part(45), pictureOf(100)), 1);
    const RecordBuilder record = part(45);
    const std::vector<uint8_t> picture = pictureOf(150);
    ASSERT_EQ(QXSIM_RaisePictureEvent(otherSubscription, 0x1A, record.data(), record.size(),
                                      picture.data(), 150, 1),
              1);
    // If the number alone were the key, the two parts would have merged into one complete event:
    // one pending here, and a delivery at the tick.
    EXPECT_EQ(pending(), 2u);
    tick();
    EXPECT_TRUE(events().empty());  // neither has both pictures
    ASSERT_TRUE(clock->advanceMillis(5010));
    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NE(delivered[0].hostDeviceId, delivered[1].hostDeviceId);
    EXPECT_EQ(delivered[0].pictureCount, 1u);
}

// The host's callback enters the adapter again while the worker is delivering. A lock held across
// that call and wanted by SDK_SetMessCallback would block the worker. Two events are complete
// before the tick, so the second shows that delivery goes on after the first.
TEST_F(AlarmWorkerTest, HostThatCallsBackIntoTheAdapterStallsNothing) {
    host.setAction([&](const HostCall& call) {
        if (call.kind == SDK_KIND_EVENT) SDK_SetMessCallback(login, host.callback(), host.user());
    });
    ASSERT_EQ(raise(0x1A, part(46), pictureOf(100)), 1);
    ASSERT_EQ(raise(0x1A, part(46), pictureOf(100)), 1);
    ASSERT_EQ(raise(0x1A, part(47), pictureOf(100)), 1);
    ASSERT_EQ(raise(0x1A, part(47), pictureOf(100)), 1);
    tick();
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(AlarmWorkerTest, StoppedListeningDropsWhatWaits) {
    ASSERT_EQ(raise(0x1A, part(48), pictureOf(100)), 1);
    ASSERT_EQ(SDK_StopListen(login), SDK_OK);
    // The part is dropped by the stop itself, before any tick. The 6000 ms that follow show that
    // it does not come back when its time would have run out.
    EXPECT_EQ(pending(), 0u);
    ASSERT_TRUE(clock->advanceMillis(6000));
    EXPECT_TRUE(events().empty());
}

TEST_F(AlarmWorkerTest, CleanUpDropsWhatWaits) {
    ASSERT_EQ(raise(0x1A, part(49), pictureOf(100)), 1);
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(events::alarmWorker(), nullptr);
}

// The clock stands still during the 40 raises, so they all join one event; a tick after the second
// would have delivered it with two pictures. The last eight are not counted.
TEST_F(AlarmWorkerTest, WorkerHoldsAtMost32Pictures) {
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(raise(0x1A, part(50), pictureOf(10 + i)), 1);
    ASSERT_TRUE(clock->advanceMillis(5011));
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].pictureCount, 32u);
}

// One call to the simulator brings in both parts, so a single tick is enough. Role 0 on the second
// entry means that the second picture was the larger.
TEST_F(AlarmWorkerTest, StandInTwoPictureEventsAreCompleted) {
    ASSERT_EQ(QXSIM_RaiseTwoPictureEvent(login, 0, 51, 2, 1, 1), 1);
    tick();
    ASSERT_EQ(events().size(), 1u);
    const auto entries = pictureCalls().at(0).as<SDK_EVENT_PICTURES>();
    EXPECT_EQ(entries.count, 2u);
    EXPECT_EQ(entries.pictures[1].role, 0);
    EXPECT_EQ(pictureCalls()[0].pictures[1].at(0), 0xFF);  // a JPEG
}

}  // namespace
}  // namespace keldan::test
