#include "config/names.h"

#include <cstring>
#include <string_view>

#include "config/device_config.h"
#include "config/named_config.h"
#include "frame/adapter_context.h"
#include "frame/text.h"

namespace keldan::config {

namespace {

constexpr uint32_t kChannelNameCommand = 3;
constexpr uint32_t kChannelRecordSize = 340;
constexpr size_t kChannelName = 4;
constexpr size_t kChannelNameSize = 32;
constexpr int32_t kChannelReadWaitMs = 3000;
constexpr int32_t kChannelWriteWaitMs = 500;
constexpr int64_t kAllChannels = -1;

// Channel names are read and written with waits of their own.
ConfigTarget channelNamesOf(int64_t login, int64_t channel) {
    return {login, channel, kChannelReadWaitMs, kChannelWriteWaitMs};
}

constexpr int32_t kAlarmNameWaitMs = 5000;

// Where a named configuration keeps its name.
template <class Record>
struct NameField {
    // Held by reference, so the configuration object must outlive this description.
    const NamedConfig<Record>& config;
    size_t offset;
    size_t size;
};

// The record type only fixes the template argument here; the 338548-byte record itself is
// allocated on the heap by NamedConfigAccess for each call.
const NameField<RawRecord<338548>> kAlarmInName{kAlarmInConfig, QXNETSDK_ALARM_NAME_OFFSET,
                                                QXNETSDK_ALARM_NAME_SIZE};
const NameField<RawRecord<220>> kAlarmOutName{kAlarmOutConfig, QXNETSDK_ALARM_OUT_NAME_OFFSET,
                                              QXNETSDK_ALARM_OUT_NAME_SIZE};

// The host's text when it has at most `limit` characters; looks at no more than limit + 1.
bool fitsIn(const char* text, size_t limit, std::string_view& out) {
    // Looking one character past the limit tells a text that just fits from one that is too long:
    // with a limit of 32, a length of 33 is refused. The result is a view into the caller's text,
    // not a copy.
    const std::string_view bounded = frame::textOf(text, limit + 1);
    if (bounded.size() > limit) return false;
    out = bounded;
    return true;
}

void setEntry(SDK_NAME_ENTRY& entry, int64_t number, std::string_view name) {
    entry.number = number;
    // Clears the whole field so that no part of a longer earlier name stays behind the new one.
    std::memset(entry.name, 0, sizeof entry.name);
    frame::copyText(entry.name, name.data(), name.size());
}

int64_t readAllChannelNames(int64_t login, SDK_NAME_LIST& names) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    const std::shared_ptr<const frame::AX_DeviceInfo> device = context->deviceInfo(login);
    if (!device) return SDK_FAILED;
    const size_t count = clampCount(device->channels, SDK_MAX_NAMES);
    if (count == 0) return SDK_FAILED;
    DeviceConfigBuffer records(static_cast<uint32_t>(count * kChannelRecordSize));
    if (!getDeviceConfig(channelNamesOf(login, kAllChannels), kChannelNameCommand, records))
        return SDK_FAILED;
    const size_t read = std::min<size_t>(records.returned() / kChannelRecordSize, count);
    for (size_t i = 0; i < read; ++i) {
        setEntry(names.entries[i], static_cast<int64_t>(i),
                 records.text(i * kChannelRecordSize + kChannelName, kChannelNameSize));
    }
    names.count = static_cast<int64_t>(read);
    return SDK_OK;
}

template <class Record>
int64_t readName(const NameField<Record>& field, int64_t login, int64_t index,
                 SDK_NAME_LIST* names) {
    if (index < 0 || !names) return SDK_FAILED;
    const auto record = getNamedConfig({login, index, kAlarmNameWaitMs}, field.config);
    if (!record) return SDK_FAILED;
    setEntry(names->entries[0], index, viewOf(*record).text(field.offset, field.size));
    names->count = 1;
    return SDK_OK;
}

template <class Record>
int64_t rename(const NameField<Record>& field, int64_t login, int64_t index, const char* name) {
    std::string_view text;
    if (index < 0 || !name || !fitsIn(name, field.size - 1, text)) return SDK_FAILED;
    const bool renamed = updateNamedConfig(
        {login, index, kAlarmNameWaitMs}, field.config,
        [&](Record& record) { viewOf(record).setField(field.offset, field.size, text); },
        NamedWrite{TextLength::kWholeBuffer, true});
    return renamed ? SDK_OK : SDK_FAILED;
}

}  // namespace

int64_t readChannelNames(int64_t login, int64_t channel, SDK_NAME_LIST* names) {
    if (!names) return SDK_FAILED;
    if (channel < 0) return readAllChannelNames(login, *names);
    DeviceConfigBuffer record(kChannelRecordSize);
    if (!getDeviceConfig(channelNamesOf(login, channel), kChannelNameCommand, record))
        return SDK_FAILED;
    setEntry(names->entries[0], channel, record.text(kChannelName, kChannelNameSize));
    names->count = 1;
    return SDK_OK;
}

int64_t writeChannelName(int64_t login, int64_t channel, const char* name) {
    std::string_view text;
    if (!name || !fitsIn(name, kChannelNameSize, text)) return SDK_FAILED;
    DeviceConfigBuffer record(kChannelRecordSize);
    const bool renamed = updateDeviceConfig(
        channelNamesOf(login, channel), kChannelNameCommand, record,
        [&](DeviceConfigBuffer& buffer) { buffer.setField(kChannelName, kChannelNameSize, text); });
    return renamed ? SDK_OK : SDK_FAILED;
}

int64_t readAlarmInputName(int64_t login, int64_t index, SDK_NAME_LIST* names) {
    return readName(kAlarmInName, login, index, names);
}

int64_t readAlarmOutputName(int64_t login, int64_t index, SDK_NAME_LIST* names) {
    return readName(kAlarmOutName, login, index, names);
}

int64_t writeAlarmInputName(int64_t login, int64_t index, const char* name) {
    return rename(kAlarmInName, login, index, name);
}

int64_t writeAlarmOutputName(int64_t login, int64_t index, const char* name) {
    return rename(kAlarmOutName, login, index, name);
}

}  // namespace keldan::config
