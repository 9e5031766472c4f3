#include "events/alarm_states.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "frame/adapter_context.h"
#include "frame/host_callback.h"
#include "platform/clock.h"

namespace keldan::events {

namespace {

constexpr int64_t kRepeatAfterSeconds = 10;

// Compares new states with the remembered ones, under the device registry's exclusive lock.
template <size_t N>
void compare(frame::RememberedStates<N>& memory, int32_t alarmClass, int64_t hostDeviceId,
             const uint8_t* states, int64_t entries, std::vector<SDK_ALARM_STATE>& reports) {
    // One time serves the whole batch, so entries reported together also fall due together.
    const int64_t now = platform::clock().calendarSeconds();
    for (int64_t i = 0; i < entries; ++i) {
        const auto fresh = static_cast<int8_t>(states[i]);
        uint8_t& stored = memory.states[static_cast<size_t>(i)];
        int64_t& last = memory.times[static_cast<size_t>(i)];
        bool report;
        if (fresh != static_cast<int8_t>(stored)) {
            // The memory holds just 0 or 1, while the report carries the state as it came.
            stored = fresh != 0 ? 1 : 0;
            report = true;
        } else if (alarmClass == kTampering) {
            // The gap must exceed ten seconds: after a report at second 100, second 110 gives
            // nothing and second 111 repeats it. State 0 is repeated as well.
            report = now - last > kRepeatAfterSeconds;  // repeated whatever the state
        } else {
            report = fresh == 1 && now - last > kRepeatAfterSeconds;  // active states only
        }
        if (!report) continue;
        // The time moves only when a report is made, so the ten seconds run from the last report
        // and not from the last arrival.
        last = now;
        reports.push_back(
            SDK_ALARM_STATE{sizeof(SDK_ALARM_STATE), hostDeviceId, i, alarmClass, 0, fresh});
    }
}

// The reports a class with state memory gives; nothing when the device is gone.
std::vector<SDK_ALARM_STATE> remembered(frame::AdapterContext& context, int32_t alarmClass,
                                        int64_t login, int64_t hostDeviceId, const uint8_t* states,
                                        int64_t count) {
    std::vector<SDK_ALARM_STATE> reports;
    context.devices.modify(login, [&](frame::AX_DeviceInfo& device) {
        frame::AlarmStateMemory& memory = device.alarms;
        if (alarmClass == kDiskError) {
            const int64_t entries = std::min<int64_t>(count, 32);
            std::array<uint8_t, 32>& memory6 = memory.class6.get();
            for (int64_t i = 0; i < entries; ++i) {
                uint8_t& stored = memory6[static_cast<size_t>(i)];
                if (states[i] == stored) continue;
                reports.push_back(SDK_ALARM_STATE{sizeof(SDK_ALARM_STATE), hostDeviceId, i,
                                                  alarmClass, 0, static_cast<int8_t>(states[i])});
                stored = states[i] != 0 ? 1 : 0;
            }
            return;
        }
        int64_t entries = alarmClass == kAlarmInput ? device.alarmInputs
                                                    : device.channels + device.additionalChannels;
        if (entries <= 0 || entries > count) entries = count;
        entries = std::min<int64_t>(entries, alarmClass == kAlarmInput ? 32 : 1024);
        switch (alarmClass) {
            case kMotion:
                compare(memory.class1.get(), alarmClass, hostDeviceId, states, entries, reports);
                break;
            case kAlarmInput:
                compare(memory.class2.get(), alarmClass, hostDeviceId, states, entries, reports);
                break;
            case kVideoLoss:
                compare(memory.class3.get(), alarmClass, hostDeviceId, states, entries, reports);
                break;
            default:
                compare(memory.class4.get(), alarmClass, hostDeviceId, states, entries, reports);
                break;
        }
    });
    return reports;
}

// The login's message callback, the delivery marked.
std::optional<frame::HostCallback> messageCallback(const frame::AdapterContext& context,
                                                   int64_t login, frame::Delivery& delivery) {
    return frame::hostCallback(context.messages, login, delivery, &frame::ORBA_MESSDATACB::callback,
                               &frame::ORBA_MESSDATACB::user);
}

}  // namespace

bool DeliverAlarmStates(int32_t alarmClass, int64_t login, const uint8_t* states, int64_t count,
                        int64_t index) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return false;
    const int64_t hostDeviceId = context->hostDeviceId(login);
    if (alarmClass == 0 || hostDeviceId < 1) return false;
    frame::Delivery delivery;
    const auto target = messageCallback(*context, login, delivery);
    if (!target) return false;

    std::vector<SDK_ALARM_STATE> reports;
    switch (alarmClass) {
        case kMotion:
        case kAlarmInput:
        case kVideoLoss:
        case kTampering:
        case kDiskError:
            if (states && count > 0)
                reports = remembered(*context, alarmClass, login, hostDeviceId, states, count);
            break;
        case kDiskFull:
        case kDeviceAlarm:
            reports.push_back(
                SDK_ALARM_STATE{sizeof(SDK_ALARM_STATE), hostDeviceId, -1, alarmClass, 0, 1});
            break;
        case kDiskAlarm8:
        case kDiskAlarm9:
            reports.push_back(
                SDK_ALARM_STATE{sizeof(SDK_ALARM_STATE), hostDeviceId, index, alarmClass, 0, 1});
            break;
        default:
            break;
    }
    // The reports are delivered in order, with no lock held. A callback may log the device out:
    // once that has returned, the rest of the reports are not delivered.
    for (size_t i = 0; i < reports.size(); ++i) {
        const auto current = i == 0 ? target : messageCallback(*context, login, delivery);
        if (!current) break;
        current->callback(SDK_KIND_ALARM_STATE, &reports[i], current->user);
    }
    return true;
}

}  // namespace keldan::events
