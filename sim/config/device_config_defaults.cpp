// The device records a simulated device starts with: those of a plausible camera or recorder
// of the described type.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/config/config_defaults.h"
#include "sim/config/config_store.h"
#include "sim/config/config_text.h"
#include "sim/events/io_state.h"
#include "sim/frame/field_text.h"

namespace qxsim {

namespace {

class Record {
  public:
    explicit Record(size_t size, bool sizeField = false) : bytes_(size, 0) {
        if (sizeField) put<uint32_t>(0, static_cast<uint32_t>(size));
    }
    template <class Value>
    Record& put(size_t offset, Value value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    // Copies at most `field` bytes: a text that fills the field has no NUL.
    Record& text(size_t offset, size_t field, std::string_view value) {
        std::memcpy(bytes_.data() + offset, value.data(), std::min(field, value.size()));
        return *this;
    }
    const ConfigBytes& bytes() const { return bytes_; }

  private:
    ConfigBytes bytes_;
};

std::string numbered(std::string_view prefix, int32_t number) {
    return std::string(prefix) + std::to_string(number);
}

bool isRecorder(uint8_t type) {
    return type == 29 || type == 30 || type == 31;
}

std::string_view modelOf(uint8_t type) {
    return isRecorder(type) ? std::string_view("QX-NVR-5216") : std::string_view("QX-IPC-2420");
}

// The device's gateway: its address with 1 as the last number.
std::string gatewayOf(std::string_view address) {
    const size_t dot = address.rfind('.');
    return dot == std::string_view::npos ? std::string("0.0.0.0")
                                         : std::string(address.substr(0, dot)) + ".1";
}

void putNamed(ConfigStore& store, const char* name, int32_t channel, const Record& record) {
    const std::string text = packRecord(*schemaOf(name), record.bytes().data());
    store.put(textKey(QXSIM_CONFIG_NAMED, name, channel), ConfigBytes(text.begin(), text.end()));
}

Record identity(const QXSIM_DEVICE& description) {
    Record record(212, true);
    record.text(100, 48, fieldText(description.serial));
    record.put<uint8_t>(148, description.deviceType);
    record.text(149, 32, modelOf(description.deviceType));
    record.put<uint8_t>(181, description.channels);
    record.put<uint8_t>(186, description.alarmInputs);
    record.put<uint8_t>(187, static_cast<uint8_t>(kDefaultAlarmOutputs));
    return record;
}

Record network(const QXSIM_DEVICE& description) {
    const std::string_view address = fieldText(description.address);
    Record record(3040, true);
    record.text(4, 21, address);
    record.put<uint16_t>(26, 80);
    record.text(36, 16, "255.255.255.0");
    record.text(52, 16, gatewayOf(address));
    record.text(68, 20, "0.0.0.0");
    record.text(88, 40, "02:51:58:00:00:01");
    return record;
}

Record version() {
    Record record(1004);
    record.text(88, 64, "V3.120.0000001.0.R, Build 2024-03-18");
    return record;
}

Record disks(uint8_t type) {
    Record record(3076);
    const int32_t count = isRecorder(type) ? 2 : 1;
    record.put<int32_t>(0, count);
    for (int32_t i = 0; i < count; ++i) {
        const size_t entry = 4 + 12 * static_cast<size_t>(i);
        record.put<uint32_t>(entry, isRecorder(type) ? 3815447u : 59640u);      // MB in all
        record.put<uint32_t>(entry + 4, isRecorder(type) ? 1209000u : 31210u);  // MB free
        record.put<uint8_t>(entry + 8, 0x21);                                   // state 1, in use
        record.put<uint8_t>(entry + 9, static_cast<uint8_t>(i));
    }
    return record;
}

Record channelName(int32_t channel) {
    Record record(340);
    record.put<int32_t>(0, channel);
    record.text(4, 32, numbered("Channel ", channel + 1));
    record.put<uint8_t>(36, 1);  // a setting of the device's own
    return record;
}

Record recordPlan() {
    Record record(1184, true);
    for (size_t day = 0; day < 7; ++day) {
        const size_t first = 4 + 168 * day;
        record.put<int32_t>(first, 1);                     // first segment on
        record.put<int32_t>(first + 4, 0);                 // from 00:00:00
        record.put<int32_t>(first + 8, 235959);            // to 23:59:59
        record.put<int32_t>(first + 12, day < 5 ? 1 : 0);  // weekdays: a second kind
    }
    record.put<uint8_t>(1180, 1).put<uint8_t>(1181, 0).put<uint8_t>(1182, 2);
    return record;
}

Record timeZone() {
    Record record(308);
    record.put<int32_t>(0, 1);
    record.put<int32_t>(4, 13);
    record.text(8, 32, "pool.ntp.org");
    record.text(40, 128, "(UTC+01:00) Amsterdam, Berlin, Rome");
    record.put<int32_t>(168, 123).put<int32_t>(172, 60).put<int32_t>(176, 0);
    return record;
}

Record channelStates(int32_t channels) {
    const size_t count = static_cast<size_t>(std::max(channels, 0));
    Record record(4 + count * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE);
    record.put<int32_t>(0, channels);
    for (size_t k = 0; k < count; ++k) {
        const size_t entry = 4 + k * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE;
        record.put<int32_t>(entry, static_cast<int32_t>(k));
        // The last channel's camera is unreachable, the others are connected.
        record.put<int32_t>(entry + QXNETSDK_CHANNEL_STATE_OFFSET, k + 1 == count ? 4 : 2);
    }
    return record;
}

}  // namespace

void seedDeviceRecords(ConfigStore& store, const QXSIM_DEVICE& description) {
    store.put(recordKey(QXSIM_CONFIG_DEVICE, 1, 0), identity(description).bytes());
    store.put(recordKey(QXSIM_CONFIG_DEVICE, 91, 0), network(description).bytes());
    store.put(recordKey(QXSIM_CONFIG_DEVICE_STATE, 15, -1), version().bytes());
    store.put(recordKey(QXSIM_CONFIG_DEVICE_STATE, 4, -1), disks(description.deviceType).bytes());
    store.put(recordKey(QXSIM_CONFIG_DEVICE, 29, -1), timeZone().bytes());
    for (int32_t channel = 0; channel < description.channels; ++channel) {
        store.put(recordKey(QXSIM_CONFIG_DEVICE, 3, channel), channelName(channel).bytes());
        store.put(recordKey(QXSIM_CONFIG_DEVICE, 5, channel), recordPlan().bytes());
    }
    for (int32_t input = 0; input < description.alarmInputs; ++input) {
        Record alarm(338548);
        alarm.put<uint8_t>(0, 1);  // enabled
        alarm.text(QXNETSDK_ALARM_NAME_OFFSET, QXNETSDK_ALARM_NAME_SIZE - 1,
                   numbered("Alarm input ", input + 1));
        putNamed(store, "Alarm", input, alarm);
    }
    for (int32_t output = 0; output < static_cast<int32_t>(kDefaultAlarmOutputs); ++output) {
        Record alarmOut(220);
        alarmOut.put<uint8_t>(0, 1);
        alarmOut.text(QXNETSDK_ALARM_OUT_NAME_OFFSET, QXNETSDK_ALARM_OUT_NAME_SIZE - 1,
                      numbered("Alarm output ", output + 1));
        putNamed(store, "AlarmOut", output, alarmOut);
    }
    if (isRecorder(description.deviceType)) {
        store.put(recordKey(QXSIM_CONFIG_DEVICE_INFO, QXNETSDK_QUERY_CHANNEL_STATES, 1),
                  channelStates(description.channels).bytes());
    }
}

}  // namespace qxsim
