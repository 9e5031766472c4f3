#include "events/device_messages.h"

#include <array>
#include <atomic>

#include "events/alarm_states.h"
#include "events/event_delivery.h"
#include "frame/byte_view.h"
#include "platform/clock.h"

namespace keldan::events {

namespace {

constexpr uint32_t kPlainEventCode = 38;
constexpr int64_t kFirstDeviceAlarmWaitNanos = platform::kNanosPerSecond;

// What a message type asks for.
enum class Action {
    kStates,       // the whole buffer as states of one class
    kSummary,      // three blocks of 16 states
    kDiskAlarm,    // class 8 or 9 by the value at 8
    kDeviceAlarm,  // class 10 when active
    kPlainEvent,   // an event record
    kAcknowledge,  // handled, nothing to report
};

// alarmClass matters for kStates only; the other delivering actions take their class from the
// summary blocks, the message or a constant.
struct MessageRule {
    uint32_t type;
    Action action;
    int32_t alarmClass;
};

// Different types may share a class: 0x1101 and 0x2104 both deliver class 4. A type should appear
// once, since the search in OnDeviceMessage runs to the end and would keep the last match.
constexpr std::array kMessageRules{
    MessageRule{0x1100, Action::kSummary, 0},     MessageRule{0x1101, Action::kStates, 4},
    MessageRule{0x1102, Action::kStates, 5},      MessageRule{0x1103, Action::kStates, 6},
    MessageRule{0x2101, Action::kStates, 2},      MessageRule{0x2102, Action::kStates, 3},
    MessageRule{0x2103, Action::kStates, 1},      MessageRule{0x2104, Action::kStates, 4},
    MessageRule{0x2106, Action::kStates, 5},      MessageRule{0x2107, Action::kStates, 6},
    MessageRule{0x2132, Action::kDiskAlarm, 0},   MessageRule{0x2183, Action::kDeviceAlarm, 10},
    MessageRule{0x218A, Action::kPlainEvent, 0},  MessageRule{0x2188, Action::kAcknowledge, 0},
    MessageRule{0x2189, Action::kAcknowledge, 0}, MessageRule{0x218F, Action::kAcknowledge, 0},
    MessageRule{0x2194, Action::kAcknowledge, 0}, MessageRule{0x3180, Action::kAcknowledge, 0},
    MessageRule{0x318D, Action::kAcknowledge, 0}, MessageRule{0x31A8, Action::kAcknowledge, 0},
    MessageRule{0x31B3, Action::kAcknowledge, 0},
};

// The summary's blocks, delivered in this order: offset and class.
constexpr std::array<std::pair<size_t, int32_t>, 3> kSummaryBlocks{{{24, 3}, {40, 1}, {8, 2}}};
// With this size the blocks at 8, 24 and 40 lie end to end and cover bytes 8 to 55.
constexpr size_t kSummaryBlockSize = 16;

// The first device alarm after the library is loaded waits a second before it is delivered.
std::atomic<bool> firstDeviceAlarm{true};

// The exchange lets exactly one caller see true, so one alarm waits and others arriving meanwhile
// go straight on. The wait blocks the calling thread.
void waitBeforeFirstDeviceAlarm() {
    if (!firstDeviceAlarm.exchange(false)) return;
    platform::Clock& clock = platform::clock();
    // A local signal that nothing else can reach, so no request can cut the sleep short.
    platform::StopSignal never;
    clock.sleepUntil(never, clock.steadyNanos() + kFirstDeviceAlarmWaitNanos);
}

bool plainEvent(int64_t login, const frame::ByteView& message) {
    if (!message.holds(0, 60)) return false;
    if (message.u32(56) > 1) return true;  // a stop notice: nothing to report
    uint32_t dateTime[6];
    for (size_t i = 0; i < 6; ++i)
        dateTime[i] = message.u32(16 + 4 * i);
    DeliverEvent(login, message.i32(4), message.i32(52), kPlainEventCode, dateTime, nullptr, 0);
    return true;
}

}  // namespace

void resetFirstDeviceAlarmWait() {
    firstDeviceAlarm.store(true);
}

QXBOOL OnDeviceMessage(int32_t type, int64_t login, const uint8_t* buffer, uint32_t length,
                       const char*, int32_t, uint64_t) {
    if (!buffer) return 0;
    const frame::ByteView message(buffer, length);
    const MessageRule* rule = nullptr;
    for (const MessageRule& candidate : kMessageRules) {
        if (candidate.type == static_cast<uint32_t>(type)) rule = &candidate;
    }
    if (!rule) return 0;
    switch (rule->action) {
        case Action::kStates:
            return DeliverAlarmStates(rule->alarmClass, login, buffer, length, -1) ? 1 : 0;
        case Action::kSummary:
            if (!message.holds(8, 48)) return 0;
            for (const auto& [offset, alarmClass] : kSummaryBlocks)
                DeliverAlarmStates(alarmClass, login, buffer + offset, kSummaryBlockSize, -1);
            return 1;
        case Action::kDiskAlarm: {
            if (!message.holds(0, 12)) return 0;
            const uint32_t kind = message.u32(8);
            if (kind > 1) return 0;
            // Disks count from 1; widened first, so that no disk number overflows.
            const int64_t index = int64_t{message.i32(4)} - 1;
            return DeliverAlarmStates(kind == 0 ? kDiskAlarm8 : kDiskAlarm9, login, buffer, length,
                                      index)
                       ? 1
                       : 0;
        }
        case Action::kDeviceAlarm:
            if (!message.holds(0, 32) || message.u32(28) != 1) return 0;
            waitBeforeFirstDeviceAlarm();
            return DeliverAlarmStates(kDeviceAlarm, login, buffer, length, -1) ? 1 : 0;
        case Action::kPlainEvent:
            return plainEvent(login, message) ? 1 : 0;
        case Action::kAcknowledge:
            return 1;
    }
    return 0;
}

QXBOOL IgnoreDeviceMessage(int32_t, int64_t, const uint8_t*, uint32_t, const char*, int32_t,
                           uint64_t) {
    return 1;
}

}  // namespace keldan::events
