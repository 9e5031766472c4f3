// Event numbering and the switches of the message holder.
#include <set>
#include <thread>

#include "event_fixture.h"
#include "events/event_delivery.h"

namespace keldan::test {
namespace {

// Serials come from one counter shared by all callers, which is why tests set it before they count
// on a value. The value set is itself the next one handed out. 1048577 is still used, and the
// serial after it is 0.
TEST(EventSerialTest, SerialsCountUpAndStartAgainAfter1048577) {
    events::setEventSerial(1048575);
    EXPECT_EQ(events::nextEventSerial(), 1048575u);
    EXPECT_EQ(events::nextEventSerial(), 1048576u);
    EXPECT_EQ(events::nextEventSerial(), 1048577u);
    EXPECT_EQ(events::nextEventSerial(), 0u);
    EXPECT_EQ(events::nextEventSerial(), 1u);
}

// Threads taking serials across the wrap never see one twice or one past the last.
TEST(EventSerialTest, ConcurrentEventsGetDistinctSerials) {
    // The start is 1046577. Of the 4000 serials, 2001 run up to 1048577 and the other 1999 are 0
    // to 1998, so the two ranges do not overlap and all must differ.
    events::setEventSerial(1048577 - 2000);
    constexpr int kThreads = 4;
    constexpr int kEach = 1000;
    // Sized before the threads start. Each thread appends to its own inner vector, so no lock is
    // needed, and the result is read after the joins.
    std::vector<std::vector<uint64_t>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                taken[t].push_back(events::nextEventSerial());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint64_t> all;
    for (const auto& serials : taken) {
        for (uint64_t serial : serials) {
            EXPECT_LE(serial, 1048577u);
            all.insert(serial);
        }
    }
    // A set drops duplicates, so a serial taken twice would make it smaller than 4000.
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
}

using DeliverEventTest = EventsTest;

// The id is the serial, an underscore and the event number: serial 500 with number 7 gives
// "500_7".
TEST_F(DeliverEventTest, SuccessiveEventsHaveSuccessiveIds) {
    listen();
    events::setEventSerial(500);
    const uint32_t when[6] = {2026, 1, 2, 3, 4, 5};
    events::DeliverEvent(login, 0, 7, 38, when, nullptr, 0);
    events::DeliverEvent(login, 0, 7, 38, when, nullptr, 0);
    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_STREQ(delivered[0].eventId, "500_7");
    EXPECT_STREQ(delivered[1].eventId, "501_7");
}

// Another login is listening, so an event that fell back to it would show up at the host.
TEST_F(DeliverEventTest, UnknownLoginGetsNothing) {
    listen();
    const uint32_t when[6] = {};
    const uint8_t picture[4] = {1, 2, 3, 4};
    events::DeliverEvent(login + 1000, 0, 7, 38, when, picture, 4);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(DeliverEventTest, AHostThatLogsOutOnTheEventGetsNoPicturesAfterwards) {
    listen();
    host.setAction([this](const HostCall& call) {
        if (call.kind == SDK_KIND_EVENT) {
            EXPECT_EQ(SDK_Logout(login), SDK_OK);
        }
    });
    const uint32_t when[6] = {};
    const uint8_t picture[4] = {0xFF, 0xD8, 3, 4};
    events::DeliverEvent(login, 0, 7, 38, when, picture, 4);
    host.setAction(nullptr);
    ASSERT_EQ(host.count(), 1u);
    EXPECT_EQ(host.calls()[0].kind, SDK_KIND_EVENT);
}

}  // namespace
}  // namespace keldan::test
