// A device's configuration as it answers every access style: named texts (parsed into their
// records by the library), query-method texts, numbered records, device records by command,
// capability, information and state replies, and privacy masks. Each input starts from the
// device's own configuration, changes some of it (four or one bytes at an offset of an entry,
// the entry removed, cut or grown, a text of the input's bytes, or a channel's masks) and then
// makes one read of the host, or a read and the write of what was read. The host's records are
// read whole; the names of all channels read at once must be those the channels give one by
// one, as far as the device answered.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::StandInDevice;

// ---- The device's entries ------------------------------------------------------------------

struct Candidate {
    int32_t style;
    uint32_t number;
    const char* name;
    uint32_t recordSize;  // of a named configuration's record; 0 for the others
};

constexpr std::array kCandidates{
    Candidate{QXSIM_CONFIG_NAMED, 0, "Encode", 2304},
    Candidate{QXSIM_CONFIG_NAMED, 0, "AudioInput", 256},
    Candidate{QXSIM_CONFIG_NAMED, 0, "VideoInOptions", 652},
    Candidate{QXSIM_CONFIG_NAMED, 0, "Lighting_V2", 6184},
    Candidate{QXSIM_CONFIG_NAMED, 0, "Alarm", 338548},
    Candidate{QXSIM_CONFIG_NAMED, 0, "AlarmOut", 220},
    Candidate{QXSIM_CONFIG_SYSTEM_INFO, 0, "ptz.getCurrentProtocolCaps", 0},
    Candidate{QXSIM_CONFIG_SYSTEM_INFO, 0, "devVideoInput.getFocusStatus", 0},
};
constexpr std::array<uint32_t, 23> kNumbered{1000, 1001, 1002, 1100, 1102, 1103, 1106, 1108,
                                             1200, 1201, 1202, 1203, 1301, 1302, 1303, 1306,
                                             1309, 1312, 1315, 1316, 1318, 1320, 7004};
constexpr std::array<uint32_t, 6> kDeviceCommands{1, 3, 5, 20, 29, 91};
constexpr std::array<uint32_t, 11> kCapabilities{2, 16, 17, 18, 19, 20, 21, 24, 25, 34, 48};
constexpr std::array<uint32_t, 3> kDeviceInfo{14, 30, 32};
constexpr std::array<uint32_t, 2> kDeviceStates{4, 15};

struct Entry {
    int64_t device;
    QXSIM_CONFIG_KEY key;
    uint32_t recordSize;            // a named configuration's record, patched in record form
    std::vector<uint8_t> original;  // as the device started: the record, the text or the bytes
    std::vector<uint8_t> stored;    // as the device started to keep it (a named record's text)
};

QXSIM_CONFIG_KEY keyOf(int32_t style, uint32_t number, const char* name, int32_t channel,
                       int32_t index) {
    QXSIM_CONFIG_KEY key{};
    key.style = style;
    key.number = number;
    if (name) std::snprintf(key.name, sizeof key.name, "%s", name);
    key.channel = channel;
    key.index = index;
    return key;
}

// What the device keeps under a key; false when it has no such entry.
bool storedBytes(int64_t device, const QXSIM_CONFIG_KEY& key, std::vector<uint8_t>& bytes) {
    const int32_t size = QXSIM_GetConfigEntry(device, &key, nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size) + 1);
    QXSIM_GetConfigEntry(device, &key, bytes.data(), static_cast<uint32_t>(bytes.size()));
    bytes.resize(static_cast<size_t>(size));
    return true;
}

// The entries a device starts with, found by asking for every key the adapter reads.
void collect(const StandInDevice& device, std::vector<Entry>& entries) {
    auto probe = [&](QXSIM_CONFIG_KEY key, uint32_t recordSize) {
        std::vector<uint8_t> stored;
        if (!storedBytes(device.device, key, stored)) return;
        Entry entry{device.device, key, recordSize, stored, stored};
        if (recordSize > 0) {
            entry.original.resize(recordSize);
            check(QXSIM_GetNamedRecord(device.device, key.name, key.channel, entry.original.data(),
                                       recordSize));
        }
        entries.push_back(std::move(entry));
    };
    for (int32_t channel = -1; channel < 4; ++channel) {
        for (const Candidate& candidate : kCandidates)
            probe(keyOf(candidate.style, 0, candidate.name, channel, 0), candidate.recordSize);
        for (uint32_t command : kNumbered) {
            for (int32_t index = 0; index < 4; ++index)
                probe(keyOf(QXSIM_CONFIG_NUMBERED, command, nullptr, channel, index), 0);
        }
        for (uint32_t command : kDeviceCommands)
            probe(keyOf(QXSIM_CONFIG_DEVICE, command, nullptr, channel, 0), 0);
        for (uint32_t type : kCapabilities)
            probe(keyOf(QXSIM_CONFIG_CAPABILITY, type, nullptr, channel, 0), 0);
        for (uint32_t type : kDeviceInfo)
            probe(keyOf(QXSIM_CONFIG_DEVICE_INFO, type, nullptr, channel, 0), 0);
    }
    for (uint32_t type : kDeviceStates)
        probe(keyOf(QXSIM_CONFIG_DEVICE_STATE, type, nullptr, -1, 0), 0);
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry>* const all = [] {
        auto* found = new std::vector<Entry>;
        collect(keldan::fuzz::camera(), *found);
        collect(keldan::fuzz::recorder(), *found);
        return found;
    }();
    return *all;
}

void store(const Entry& entry, const std::vector<uint8_t>& bytes, bool asRecord) {
    if (asRecord) {
        check(QXSIM_SetNamedRecord(entry.device, entry.key.name, entry.key.channel, bytes.data(),
                                   entry.recordSize));
    } else {
        QXSIM_SetConfigEntry(entry.device, &entry.key, bytes.data(),
                             static_cast<uint32_t>(bytes.size()));
    }
}

const QXNETSDK_TIME kDeviceClock{2026, 3, 1, 12, 0, 0};

// The privacy masks of a channel, kept apart from the entries.
struct Masks {
    int64_t device;
    int32_t channel;
    int32_t enabled = 0;
    int32_t count = -1;
    std::vector<QXNETSDK_PRIVACY_MASK> masks =
        std::vector<QXNETSDK_PRIVACY_MASK>(QXNETSDK_PRIVACY_MASKS);
};

Masks masksOf(int64_t device, int32_t channel) {
    Masks found{device, channel};
    found.count = QXSIM_GetPrivacyMasks(device, channel, &found.enabled, found.masks.data(),
                                        QXNETSDK_PRIVACY_MASKS);
    return found;
}

const std::vector<Masks>& originalMasks() {
    static const std::vector<Masks>* const all = [] {
        auto* found = new std::vector<Masks>;
        for (const StandInDevice* device : {&keldan::fuzz::camera(), &keldan::fuzz::recorder()}) {
            for (int32_t channel = 0; channel < 4; ++channel)
                found->push_back(masksOf(device->device, channel));
        }
        return found;
    }();
    return *all;
}

void setMasks(const Masks& masks) {
    QXSIM_SetPrivacyMasks(masks.device, masks.channel, masks.enabled, masks.masks.data(),
                          std::min<int32_t>(masks.count, QXNETSDK_PRIVACY_MASKS));
}

// Entries an input changed, and whether it wrote to the device or changed masks.
std::vector<size_t> changed;
bool wrote = true;
bool masksChanged = true;

void restoreEntry(const Entry& entry) {
    std::vector<uint8_t> now;
    if (storedBytes(entry.device, entry.key, now) && now == entry.stored) return;
    QXSIM_SetConfigEntry(entry.device, &entry.key, entry.stored.data(),
                         static_cast<uint32_t>(entry.stored.size()));
}

// Every entry as the device started, before each input: reads of one input never see what
// another changed or wrote.
void restore() {
    if (wrote) {
        for (const Entry& entry : entries())
            restoreEntry(entry);
    } else {
        for (size_t index : changed)
            restoreEntry(entries()[index]);
    }
    if (wrote || masksChanged) {
        for (const Masks& masks : originalMasks())
            setMasks(masks);
    }
    changed.clear();
    wrote = false;
    masksChanged = false;
    for (const StandInDevice* device : {&keldan::fuzz::camera(), &keldan::fuzz::recorder()}) {
        QXSIM_SetUnterminatedTexts(device->device, 0);
        QXSIM_SetDeviceTime(device->device, &kDeviceClock);
    }
}

// The masks of a channel as the input gives them: {channel, enabled, count}, then for each
// mask the number of patches and the patches over the channel's first mask.
void changeMasks(FuzzInput& input) {
    Masks masks = originalMasks()[input.u8() % originalMasks().size()];
    masks.enabled = input.u8() & 1;
    masks.count = static_cast<int32_t>(input.u8() % (QXNETSDK_PRIVACY_MASKS + 2)) - 1;
    for (int32_t i = 0; i < masks.count; ++i) {
        QXNETSDK_PRIVACY_MASK& mask = masks.masks[static_cast<size_t>(i)];
        mask = masks.masks[0];
        for (uint8_t patches = input.u8() % 4; patches > 0; --patches)
            keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&mask), sizeof mask}, input);
    }
    setMasks(masks);
    masksChanged = true;
}

// One change of an entry: {u16 entry, operation, offset, value}, and for a text its bytes;
// entry numbers past the entries change a channel's masks.
void change(FuzzInput& input) {
    const size_t choice = input.u16() % (entries().size() + 8);
    if (choice >= entries().size()) {
        changeMasks(input);
        return;
    }
    const size_t index = choice;
    const Entry& entry = entries()[index];
    changed.push_back(index);
    const uint8_t operation = input.u8();
    const size_t offset = input.u16();
    const uint32_t value = input.u32();
    std::vector<uint8_t> bytes = entry.original;
    bool asRecord = entry.recordSize > 0;
    switch (operation % 6) {
        case 0:
        case 1:
        case 5: {
            if (bytes.empty()) return;
            const size_t at = (operation % 6 == 5 ? offset * 8 : offset) % bytes.size();
            const size_t width = operation % 6 == 1 ? 1 : std::min<size_t>(4, bytes.size() - at);
            std::memcpy(bytes.data() + at, &value, width);
            break;
        }
        case 2:
            QXSIM_RemoveConfigEntry(entry.device, &entry.key);
            return;
        case 3:
            if (asRecord) return;  // a record keeps its size; its text may change
            bytes.resize(value % 65536, 0);
            break;
        default:
            bytes = input.bytes(value % 4096);
            asRecord = false;
            break;
    }
    store(entry, bytes, asRecord);
}

// ---- The host's reads and writes -----------------------------------------------------------

template <class Record>
void readWhole(const std::unique_ptr<Record>& record) {
    keldan::fuzz::readWhole(record.get(), sizeof(Record));
}

constexpr int32_t kChannelRecordSize = 340;

struct Call {
    int64_t device;  // the stand-in's
    int64_t login;
    int64_t channel;
    bool writeBack;
    FuzzInput* input;
};

template <class Record, class Get, class Set>
void readAndWrite(const Call& call, Get get, Set set) {
    auto record = keldan::fuzz::untouchedRecord<Record>();
    const int64_t read = get(call.login, call.channel, record.get());
    readWhole(record);
    if (read == SDK_OK && call.writeBack) set(call.login, call.channel, record.get());
}

std::string nameOf(FuzzInput& input) {
    const std::vector<uint8_t> bytes = input.bytes(input.u8() % 300);
    return std::string(bytes.begin(), bytes.end());
}

// Whether the device keeps a whole channel record for each of the first `count` channels: the
// records of all channels then lie one after the other, each where its channel says.
bool wholeChannelRecords(int64_t device, int64_t count) {
    for (int32_t channel = 0; channel < count; ++channel) {
        const QXSIM_CONFIG_KEY key = keyOf(QXSIM_CONFIG_DEVICE, 3, nullptr, channel, 0);
        if (QXSIM_GetConfigEntry(device, &key, nullptr, 0) != kChannelRecordSize) return false;
    }
    return true;
}

// The names of all channels read at once, and the same channels read one by one.
void allChannelNames(const Call& call) {
    auto all = keldan::fuzz::untouchedRecord<SDK_NAME_LIST>();
    if (SDK_GetChannelName(static_cast<uint64_t>(call.login), -1, all.get()) != SDK_OK) return;
    readWhole(all);
    check(all->count >= 0 && all->count <= SDK_MAX_NAMES);
    const bool comparable = wholeChannelRecords(call.device, all->count);
    for (int64_t i = 0; i < all->count; ++i) {
        const SDK_NAME_ENTRY& entry = all->entries[i];
        check(entry.number == i && memchr(entry.name, 0, sizeof entry.name));
        auto one = keldan::fuzz::untouchedRecord<SDK_NAME_LIST>();
        if (!comparable ||
            SDK_GetChannelName(static_cast<uint64_t>(call.login), i, one.get()) != SDK_OK)
            continue;
        check(one->count == 1 && one->entries[0].number == i);
        // One channel's name is read from its whole field, all channels' cut to 32 bytes.
        check(std::string(one->entries[0].name).substr(0, 32) == entry.name);
    }
}

using Operation = void (*)(const Call&);

constexpr std::array<Operation, 15> kOperations{
    [](const Call& call) {
        readAndWrite<SDK_CAMERA_CONFIG>(
            call,
            [](int64_t l, int64_t c, SDK_CAMERA_CONFIG* r) {
                return SDK_GetCameraConfig(static_cast<uint64_t>(l), c, r, 1000);
            },
            [](int64_t l, int64_t c, SDK_CAMERA_CONFIG* r) {
                return SDK_SetCameraConfig(static_cast<uint64_t>(l), c, r, 1000);
            });
    },
    [](const Call& call) {
        readAndWrite<SDK_STREAM_CONFIG>(
            call,
            [](int64_t l, int64_t c, SDK_STREAM_CONFIG* r) {
                return SDK_GetCameraStreamConfig(static_cast<uint64_t>(l), c, r, 1000);
            },
            [](int64_t l, int64_t c, SDK_STREAM_CONFIG* r) {
                return SDK_SetCameraStreamConfig(static_cast<uint64_t>(l), c, r, 1000);
            });
    },
    [](const Call& call) {
        readAndWrite<SDK_AUDIO_CONFIG>(
            call,
            [](int64_t l, int64_t c, SDK_AUDIO_CONFIG* r) {
                return SDK_GetAudioConfig(static_cast<uint64_t>(l), static_cast<uint64_t>(c), r,
                                          1000);
            },
            [](int64_t l, int64_t c, SDK_AUDIO_CONFIG* r) {
                return SDK_SetAudioConfig(static_cast<uint64_t>(l), static_cast<uint64_t>(c), r,
                                          1000);
            });
    },
    [](const Call& call) {
        readAndWrite<SDK_OVERLAY_CONFIG>(
            call,
            [](int64_t l, int64_t c, SDK_OVERLAY_CONFIG* r) {
                return SDK_GetOverlayConfig(l, c, r, 1000);
            },
            [](int64_t l, int64_t c, SDK_OVERLAY_CONFIG* r) {
                return SDK_SetOverlayConfig(l, c, r, 1000);
            });
    },
    [](const Call& call) {
        readAndWrite<SDK_SNAP_CONFIG>(
            call,
            [](int64_t l, int64_t c, SDK_SNAP_CONFIG* r) {
                return SDK_GetSnapConfig(l, c, r, 1000);
            },
            [](int64_t l, int64_t c, SDK_SNAP_CONFIG* r) {
                return SDK_SetSnapConfig(l, c, r, 1000);
            });
    },
    [](const Call& call) {
        readAndWrite<SDK_RECORD_PLAN>(
            call,
            [](int64_t l, int64_t c, SDK_RECORD_PLAN* r) { return SDK_GetRecordPlan(l, c, r); },
            [](int64_t l, int64_t c, SDK_RECORD_PLAN* r) { return SDK_SetRecordPlan(l, c, r); });
    },
    [](const Call& call) {
        readAndWrite<SDK_TIME_ZONE>(
            call, [](int64_t l, int64_t, SDK_TIME_ZONE* r) { return SDK_GetTimeZone(l, r); },
            [](int64_t l, int64_t, SDK_TIME_ZONE* r) { return SDK_SetTimeZone(l, r); });
    },
    [](const Call& call) {
        uint64_t seconds = 0;
        if (SDK_GetDeviceTime(static_cast<uint64_t>(call.login), &seconds) == SDK_OK &&
            call.writeBack)
            SDK_SetDeviceTime(call.login, seconds);
    },
    [](const Call& call) {
        auto names = keldan::fuzz::untouchedRecord<SDK_NAME_LIST>();
        const int64_t read =
            SDK_GetChannelName(static_cast<uint64_t>(call.login), call.channel, names.get());
        readWhole(names);
        if (read == SDK_OK && call.writeBack)
            SDK_SetChannelName(static_cast<uint64_t>(call.login),
                               static_cast<uint64_t>(call.channel), nameOf(*call.input).c_str());
    },
    [](const Call& call) { allChannelNames(call); },
    [](const Call& call) {
        auto names = keldan::fuzz::untouchedRecord<SDK_NAME_LIST>();
        const int64_t read = SDK_GetAlarmInName(call.login, call.channel, names.get());
        readWhole(names);
        if (read == SDK_OK && call.writeBack)
            SDK_SetAlarmInName(call.login, call.channel, nameOf(*call.input).c_str());
    },
    [](const Call& call) {
        auto names = keldan::fuzz::untouchedRecord<SDK_NAME_LIST>();
        const int64_t read = SDK_GetAlarmOutName(call.login, call.channel, names.get());
        readWhole(names);
        if (read == SDK_OK && call.writeBack)
            SDK_SetAlarmOutName(call.login, call.channel, nameOf(*call.input).c_str());
    },
    [](const Call& call) {
        auto info = keldan::fuzz::untouchedRecord<SDK_DEV_INFO_EX>();
        SDK_GetDevInfoEx(call.login, info.get());
        readWhole(info);
    },
    [](const Call& call) {
        auto states = keldan::fuzz::untouchedRecord<SDK_NET_CHN_STATE>();
        SDK_GetNetChnState(call.login, states.get());
        readWhole(states);
    },
    [](const Call& call) {
        auto disks = keldan::fuzz::untouchedRecord<SDK_DISK_STATUS>();
        if (SDK_GetDiskStatus(call.login, disks.get(), 1000) == SDK_OK)
            check(disks->count >= 0 && disks->count <= SDK_MAX_DISKS);
        readWhole(disks);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    restore();
    FuzzInput input(data, size);
    const uint8_t operation = input.u8();
    const uint8_t flags = input.u8();
    const StandInDevice& device = (flags & 1) ? keldan::fuzz::recorder() : keldan::fuzz::camera();
    if (flags & 2) QXSIM_SetUnterminatedTexts(device.device, 1);
    const Call call{device.device, device.login, (flags >> 2) & 3, (flags & 0x10) != 0, &input};
    wrote = call.writeBack;
    for (uint8_t changes = input.u8() % 16; changes > 0 && !input.empty(); --changes)
        change(input);
    kOperations[operation % kOperations.size()](call);
    return 0;
}
