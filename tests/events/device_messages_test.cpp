// Device messages: which types are handled, the alarm states and events they give, and
// buffers too short for what a type reads.
#include <cstring>

#include "event_fixture.h"
#include "events/device_messages.h"

namespace keldan::test {
namespace {

// One alarm state that the host should receive. A case in the table below gives a message type and
// its bytes; the test raises it on a thread of its own, then compares the return value and each
// state in order. The index is 64 bits wide because a disk's index is its number minus one, and
// the lowest 32-bit number gives -2147483649. An index of -1 also appears where a report names no
// channel, input or disk.
struct Report {
    int32_t alarmClass;
    int64_t index;
    int64_t state;
};

// The result is 1 when the type was handled and 0 when it was not. A handled message may still
// give no report, as the acknowledged types show.
struct MessageCase {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> buffer;
    int32_t result;
    std::vector<Report> reports;
};

// Writes 32-bit values at byte offsets into a zeroed buffer. Each offset plus 4 must lie within
// size. For a disk alarm, words({{4, 3}, {8, 0}}, 12) means disk 3, reported as index 2, and kind
// 0, reported as class 8; kind 1 would give class 9.
std::vector<uint8_t> words(std::initializer_list<std::pair<size_t, uint32_t>> values, size_t size) {
    std::vector<uint8_t> buffer(size, 0);
    for (const auto& [offset, value] : values)
        std::memcpy(buffer.data() + offset, &value, 4);
    return buffer;
}

// Three groups of flags, one byte per input or channel, start at 8, 24 and 40. The reports are
// expected in another order than the groups: video loss, motion, alarm input.
std::vector<uint8_t> summary() {
    std::vector<uint8_t> buffer(56, 0);
    buffer[8 + 1] = 1;   // alarm input 1
    buffer[24 + 0] = 1;  // video loss on channel 0
    buffer[40 + 1] = 1;  // motion on channel 1
    return buffer;
}

// The camera has 2 channels and 2 alarm inputs; every case starts from a fresh login.
const MessageCase kMessages[] = {
    {"motion", 0x2103, {1, 0, 1}, 1, {{1, 0, 1}}},  // entries limited to the channels
    {"alarm inputs", 0x2101, {0, 1, 1}, 1, {{2, 1, 1}}},
    {"video loss", 0x2102, {1, 1}, 1, {{3, 0, 1}, {3, 1, 1}}},
    {"tampering", 0x2104, {0, 1}, 1, {{4, 0, 0}, {4, 1, 1}}},  // repeated whatever the state
    {"tampering (old)", 0x1101, {1}, 1, {{4, 0, 1}}},
    {"disk full", 0x2106, {0}, 1, {{5, -1, 1}}},
    {"disk full (old)", 0x1102, {1}, 1, {{5, -1, 1}}},
    {"disk error", 0x2107, {0, 3}, 1, {{6, 1, 3}}},
    {"disk error (old)", 0x1103, {1}, 1, {{6, 0, 1}}},
    {"summary", 0x1100, summary(), 1, {{3, 0, 1}, {1, 1, 1}, {2, 1, 1}}},
    {"disk alarm 8", 0x2132, words({{4, 3}, {8, 0}}, 12), 1, {{8, 2, 1}}},
    {"disk alarm 9", 0x2132, words({{4, 1}, {8, 1}}, 12), 1, {{9, 0, 1}}},
    {"disk alarm of disk 0", 0x2132, words({{4, 0}, {8, 0}}, 12), 1, {{8, -1, 1}}},
    {"disk alarm of the lowest disk number",
     0x2132,
     words({{4, 0x80000000u}, {8, 1}}, 12),
     1,
     {{9, -2147483649LL, 1}}},
    {"disk alarm of another kind", 0x2132, words({{4, 1}, {8, 2}}, 12), 0, {}},
    {"device alarm", 0x2183, words({{28, 1}}, 32), 1, {{10, -1, 1}}},
    {"device alarm inactive", 0x2183, words({{28, 0}}, 32), 0, {}},
    {"acknowledged", 0x2188, {1}, 1, {}},
    {"acknowledged too", 0x31B3, {1}, 1, {}},
    {"unknown", 0x4000, {1}, 0, {}},
    {"summary too short", 0x1100, std::vector<uint8_t>(40, 1), 0, {}},
    {"disk alarm too short", 0x2132, words({{4, 1}}, 8), 0, {}},
    {"device alarm too short", 0x2183, std::vector<uint8_t>(20, 1), 0, {}},
};

class DeviceMessagesTest : public EventsTest, public ::testing::WithParamInterface<MessageCase> {
  protected:
    void SetUp() override {
        EventsTest::SetUp();
        // The wait before the first device alarm is remembered outside the fixture. Without the
        // reset, a case would meet it or not depending on what ran earlier.
        events::resetFirstDeviceAlarmWait();
    }
    // A member is constructed before SetUp runs, so whatever SetUp starts already finds the manual
    // clock.
    ScopedManualClock clock;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Failures then show the case's name instead of its bytes.
void PrintTo(const MessageCase& message, std::ostream* out) {
    *out << message.name;
}

TEST_P(DeviceMessagesTest, TypeGivesItsReports) {
    const MessageCase& message = GetParam();
    std::thread::id deliveredOn;
    host.setAction([&](const HostCall&) { deliveredOn = std::this_thread::get_id(); });
    // No case expects -5, so a result that was not stored cannot pass for a real one.
    std::atomic<int32_t> result{-5};
    // Raising the first device alarm blocks until the clock moves, and the test thread is the one
    // that moves it. On a single thread the two would wait for each other.
    std::thread raiser([&] {
        result =
            QXSIM_RaiseMessage(login, static_cast<int32_t>(message.type), message.buffer.data(),
                               static_cast<uint32_t>(message.buffer.size()), 1);
    });
    // The first device alarm waits a second on the clock before it is delivered.
    if (message.type == 0x2183 && message.result == 1) {
        // The alarm must be asleep before the advance; otherwise its second would start after the
        // clock had moved and would not end.
        ASSERT_TRUE(clock->waitForSleepers(2));
        EXPECT_EQ(host.count(), 0u);
        ASSERT_TRUE(clock->advanceMillis(1000));
    }
    raiser.join();

    EXPECT_EQ(result.load(), message.result);
    const auto reports = host.records<SDK_ALARM_STATE>(SDK_KIND_ALARM_STATE);
    // Has to stop the test on a mismatch, because the loop indexes the expected reports by the
    // number received.
    ASSERT_EQ(reports.size(), message.reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].size, 40);
        EXPECT_EQ(reports[i].hostDeviceId, 5);
        EXPECT_EQ(reports[i].alarmClass, message.reports[i].alarmClass) << i;
        EXPECT_EQ(reports[i].index, message.reports[i].index) << i;
        EXPECT_EQ(reports[i].state, message.reports[i].state) << i;
    }
    if (!reports.empty()) {
        EXPECT_NE(deliveredOn, std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, DeviceMessagesTest, ::testing::ValuesIn(kMessages),
                         [](const auto& param) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "disk full (old)" becomes "disk_full__old_". Names must still
                             // differ after that.
                             std::string name = param.param.name;
                             // The cast matters because std::isalnum is undefined for a negative
                             // char.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A 60 byte event message: channel 1 at offset 4, date and time in six words from 16 to 36, the
// event number 99 at 52 and the action at 56. Action 1 gives an event; action 2 is handled without
// one.
std::vector<uint8_t> plainEvent(uint32_t action) {
    return words(
        {{4, 1}, {16, 2026}, {20, 3}, {24, 4}, {28, 5}, {32, 6}, {36, 7}, {52, 99}, {56, action}},
        60);
}

using PlainEventTest = EventsTest;

TEST_F(PlainEventTest, PlainEventReachesTheHostAsCode38) {
    listen();
    const std::vector<uint8_t> message = plainEvent(1);
    ASSERT_EQ(QXSIM_RaiseMessage(login, 0x218A, message.data(), 60, 1), 1);
    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].eventCode, 38u);
    EXPECT_EQ(delivered[0].channel, 1);
    EXPECT_EQ(delivered[0].dateTime[0], 2026);
    EXPECT_EQ(delivered[0].dateTime[5], 7);
    EXPECT_TRUE(std::string(delivered[0].eventId).ends_with("_99"));
    EXPECT_EQ(delivered[0].pictureCount, 0u);
    EXPECT_TRUE(pictureCalls().empty());
}

// The stop notice counts as handled though nothing is delivered. At 56 bytes the message ends just
// before the action word, so it is refused.
TEST_F(PlainEventTest, StopNoticeAndShortMessages) {
    listen();
    const std::vector<uint8_t> stopNotice = plainEvent(2);
    EXPECT_EQ(QXSIM_RaiseMessage(login, 0x218A, stopNotice.data(), 60, 1), 1);
    const std::vector<uint8_t> full = plainEvent(1);
    EXPECT_EQ(QXSIM_RaiseMessage(login, 0x218A, full.data(), 56, 1), 0);
    // Called directly, to pair a null buffer with a length that would otherwise be enough.
    EXPECT_EQ(events::OnDeviceMessage(0x218A, login, nullptr, 60, "", 0, 0), 0);
    EXPECT_TRUE(events().empty());
}

TEST_F(PlainEventTest, EventsWaitForTheEventsSwitch) {
    // A message callback but no listening: the events switch is off.
    const std::vector<uint8_t> message = plainEvent(1);
    // The result 1 says that the message was handled, not that the host was told.
    ASSERT_EQ(QXSIM_RaiseMessage(login, 0x218A, message.data(), 60, 1), 1);
    EXPECT_TRUE(events().empty());
}

// The same type gives 1 on a login that has a message callback. This login has none, so the
// message is not handled.
TEST_F(PlainEventTest, StatesNeedAMessageCallback) {
    const QXSIM_DEVICE other = simDevice("10.6.0.2");
    ASSERT_GT(QXSIM_AddDevice(&other), 0);
    const SDK_LOGIN_INFO info = loginInfoFor(other);
    const int64_t silent = SDK_Login(6, &info, nullptr);
    const uint8_t motion[] = {1, 1};
    EXPECT_EQ(QXSIM_RaiseMessage(silent, 0x2103, motion, 2, 1), 0);
}

}  // namespace
}  // namespace keldan::test
