#include "config/device_status.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "config/device_config.h"
#include "config/queries.h"
#include "frame/adapter_context.h"
#include "frame/byte_view.h"
#include "frame/lookup.h"
#include "frame/text.h"

namespace keldan::config {

namespace {

constexpr uint32_t kInfoCommand = 1;
constexpr uint32_t kInfoSize = 212;
constexpr int32_t kInfoWaitMs = 5000;
constexpr uint32_t kNetworkCommand = 91;
constexpr uint32_t kNetworkSize = 3040;
constexpr int32_t kNetworkWaitMs = 3000;
constexpr uint32_t kVersionState = 15;
constexpr uint32_t kVersionSize = 1004;
constexpr int32_t kVersionWaitMs = 3000;

// Bytes of the command 1 record.
constexpr size_t kTypeCode = 148;
constexpr size_t kFirstValue = 186;
constexpr size_t kSecondValue = 187;
constexpr size_t kThirdValue = 181;
constexpr size_t kWebPort = 26;  // u16 of the command 91 record
constexpr uint64_t kDefaultWebPort = 80;

// Where a device record keeps a text. Device fields end where the next one begins.
struct DeviceText {
    size_t offset;
    size_t width;
};

constexpr DeviceText kSerialText{100, 48};
constexpr DeviceText kModelText{149, 32};
constexpr DeviceText kVersionText{88, kVersionSize - 88};
constexpr DeviceText kNetmaskText{36, 16};
constexpr DeviceText kAddressText{4, 22};
constexpr DeviceText kSecondAddressText{68, 20};
constexpr DeviceText kGatewayText{52, 16};
constexpr DeviceText kHardwareAddressText{88, 40};

constexpr std::array<std::pair<int64_t, std::string_view>, 8> kDeviceTypeNames{{
    {19, "SD"},
    {20, "IPC"},
    {29, "SVR"},
    {30, "SVR"},
    {31, "NVR"},
    {34, "Traffic"},
    {41, "NVD"},
    {60, "TPC"},
}};

// Device types whose channels are all reported as state 0 without asking the device.
constexpr std::array<int64_t, 3> kSingleDeviceTypes{19, 20, 60};

// Pairs of device state and host state. Device states 4 and 5 merge into host state 2, and a state
// not listed, 0 included, becomes kOtherChannelState.
constexpr std::array<std::pair<int32_t, int64_t>, 3> kChannelStates{{{2, 0}, {4, 2}, {5, 2}}};
constexpr int64_t kOtherChannelState = 1;

constexpr int32_t kChannelStateWaitMs = 1000;
constexpr uint32_t kStateListCapacity = 1024;
constexpr uint32_t kStateListReplySize = sizeof(QXNETSDK_CHANNEL_STATE_LIST);

constexpr uint32_t kDiskState = 4;
constexpr uint32_t kDiskReplySize = 3076;
constexpr size_t kFirstDisk = 4;
constexpr size_t kDiskEntrySize = 12;

// 4 + 256 * 12 = 3076: the reply holds exactly as many entries as the host's disk array, so a
// count limited to SDK_MAX_DISKS keeps readDiskStatus inside both.
static_assert(kFirstDisk + SDK_MAX_DISKS * kDiskEntrySize == kDiskReplySize);

// A device text into a host field: cut to the shorter of the two and always NUL-terminated.
template <size_t Size>
void copyDeviceText(frame::ByteView record, const DeviceText& from, char (&field)[Size]) {
    const std::string_view text = record.text(from.offset, from.width);
    frame::copyText(field, text.data(), text.size());
}

void setChannel(SDK_NET_CHN_ENTRY& entry, int64_t channel, int64_t state) {
    entry.channel = channel;
    entry.state = state;
}

// Query 14: the recorder's state of each channel. False when the query fails.
bool queryChannelStates(int64_t login, SDK_NET_CHN_STATE& states) {
    ByteRecord request(QXNETSDK_CHANNEL_STATE_REQUEST_SIZE);
    request.set<uint32_t>(0, request.size());
    request.set<int32_t>(4, 1);
    std::vector<uint8_t> entries(size_t{kStateListCapacity} * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE, 0);
    ByteRecord reply(kStateListReplySize);
    reply.set<uint32_t>(offsetof(QXNETSDK_CHANNEL_STATE_LIST, size), kStateListReplySize);
    reply.set<int32_t>(offsetof(QXNETSDK_CHANNEL_STATE_LIST, capacity), kStateListCapacity);
    reply.set<uint8_t*>(offsetof(QXNETSDK_CHANNEL_STATE_LIST, entries), entries.data());
    if (!queryDeviceInfo(login, QXNETSDK_QUERY_CHANNEL_STATES, request, reply, kChannelStateWaitMs))
        return false;
    const size_t returned = clampCount(reply.i32(offsetof(QXNETSDK_CHANNEL_STATE_LIST, returned)),
                                       std::min<size_t>(kStateListCapacity, SDK_MAX_NET_CHANNELS));
    const frame::ByteView list(entries.data(), entries.size());
    for (size_t k = 0; k < returned; ++k) {
        const int32_t state =
            list.i32(k * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE + QXNETSDK_CHANNEL_STATE_OFFSET);
        setChannel(states.entries[k], static_cast<int64_t>(k), channelStateOf(state));
    }
    return true;
}

// Saturates the host's 64-bit wait instead of truncating it: 3,000,000,000 becomes 2,147,483,647,
// where a plain cast would give a negative wait.
int32_t libraryWait(int64_t wait) {
    return static_cast<int32_t>(std::clamp<int64_t>(wait, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run. Codes 29 and
// 30 share a name, which means a name cannot be turned back into its code.
std::string_view deviceTypeName(int64_t code) {
    return frame::lookup(kDeviceTypeNames, code, std::string_view("Other"));
}

int64_t channelStateOf(int32_t deviceState) {
    return frame::lookup(kChannelStates, deviceState, kOtherChannelState);
}

int64_t readDeviceInfo(int64_t login, SDK_DEV_INFO_EX* info) {
    if (!info) return SDK_FAILED;
    DeviceConfigBuffer identity(kInfoSize, SizeField::kSet);
    if (!getDeviceConfig({login, 0, kInfoWaitMs}, kInfoCommand, identity)) return SDK_FAILED;
    // The version text is optional: a device that does not answer leaves it empty.
    ByteRecord version(kVersionSize);
    uint32_t returned = 0;
    queryDeviceState(login, kVersionState, version, returned, kVersionWaitMs);

    copyDeviceText(identity, kSerialText, info->serial);
    info->firstValue = identity.u8(kFirstValue);
    info->secondValue = identity.u8(kSecondValue);
    info->thirdValue = identity.u8(kThirdValue);
    copyDeviceText(identity, kModelText, info->model);
    const std::string_view typeName = deviceTypeName(identity.u8(kTypeCode));
    frame::copyText(info->typeName, typeName.data(), typeName.size());
    copyDeviceText(version, kVersionText, info->version);

    DeviceConfigBuffer network(kNetworkSize, SizeField::kSet);
    if (!getDeviceConfig({login, 0, kNetworkWaitMs}, kNetworkCommand, network)) return SDK_FAILED;
    copyDeviceText(network, kNetmaskText, info->netmask);
    copyDeviceText(network, kAddressText, info->address);
    copyDeviceText(network, kSecondAddressText, info->secondAddress);
    copyDeviceText(network, kGatewayText, info->gateway);
    copyDeviceText(network, kHardwareAddressText, info->hardwareAddress);
    const uint16_t webPort = network.get<uint16_t>(kWebPort);
    info->webPort = webPort != 0 ? webPort : kDefaultWebPort;
    return SDK_OK;
}

// Chooses between three cases. A type in kSingleDeviceTypes gets state 0 for its channels without
// a query, another device with more than one channel is queried, and the rest get a single entry
// for channel 0. For example, type 31 with 16 + 4 channels is queried, while type 20 with the same
// channels is not.
int64_t readChannelStates(int64_t login, SDK_NET_CHN_STATE* states) {
    if (!states) return SDK_FAILED;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    // The shared pointer keeps this device record alive until the function returns, even if its
    // other owners drop it during the query.
    const std::shared_ptr<const frame::AX_DeviceInfo> device = context->deviceInfo(login);
    if (!device) return SDK_FAILED;
    const int64_t channels = device->channels + device->additionalChannels;
    states->count = channels;
    if (std::find(kSingleDeviceTypes.begin(), kSingleDeviceTypes.end(), device->deviceType) !=
        kSingleDeviceTypes.end()) {
        const size_t written = clampCount(channels, SDK_MAX_NET_CHANNELS);
        for (size_t i = 0; i < written; ++i)
            setChannel(states->entries[i], static_cast<int64_t>(i), 0);
    } else if (channels > 1) {
        if (!queryChannelStates(login, *states)) return SDK_FAILED;
    } else {
        setChannel(states->entries[0], 0, 0);
    }
    return SDK_OK;
}

int64_t readDiskStatus(int64_t login, SDK_DISK_STATUS* disks, int64_t wait) {
    if (!disks) return SDK_FAILED;
    ByteRecord reply(kDiskReplySize);
    uint32_t returned = 0;
    if (!queryDeviceState(login, kDiskState, reply, returned, libraryWait(wait))) return SDK_FAILED;
    // The reply opens with the disk count. Host entries past the limited count are not written, so
    // the caller should read no further than disks->count.
    const size_t count = clampCount(reply.i32(0), SDK_MAX_DISKS);
    disks->count = static_cast<int32_t>(count);
    for (size_t i = 0; i < count; ++i) {
        // Entries start after the 4-byte count: disk 2 begins at 4 + 2 * 12 = 28 and has its state
        // at byte 36.
        const size_t entry = kFirstDisk + i * kDiskEntrySize;
        SDK_DISK_ENTRY& disk = disks->disks[i];
        disk.firstValue = reply.u32(entry);
        disk.secondValue = reply.u32(entry + 4);
        // Only the low four bits are the state given to the host: 0x52 yields 2.
        disk.state = reply.u8(entry + 8) & 0x0F;
        disk.value = reply.u8(entry + 9);
    }
    return SDK_OK;
}

}  // namespace keldan::config
