#include "config_families.h"

#include <cstring>
#include <memory>
#include <string>

#include "named.h"

namespace probe {

namespace {

constexpr uint64_t kWaitMs = 3000;

// A field of record type R named as the record names it.
#define KELDAN_FIELD(list, R, field, type) (list).add(#field, offsetof(R, field), FieldType::type)
#define KELDAN_READ_ONLY(list, R, field, type) \
    (list).readOnly(#field, offsetof(R, field), FieldType::type)
// An array field or a text: its whole length.
#define KELDAN_ARRAY(list, R, field, type) \
    (list).add(#field, offsetof(R, field), FieldType::type, sizeof(R::field) / sizeof(R::field[0]))
#define KELDAN_READ_ONLY_ARRAY(list, R, field, type)             \
    (list).readOnly(#field, offsetof(R, field), FieldType::type, \
                    sizeof(R::field) / sizeof(R::field[0]))

template <class Record>
const Record& as(const void* record) {
    return *static_cast<const Record*>(record);
}

template <class Record>
Record& as(void* record) {
    return *static_cast<Record*>(record);
}

// The calls of the families: a channel's record with the device's time-out, a channel's record,
// the device's record. Logins and channels go to each function as it declares them.
template <class Record, auto Call>
int64_t readTimed(const AdapterApi& api, const Target& t, int64_t channel, void* r) {
    return (api.*Call)(t.login, channel, &as<Record>(r), kWaitMs);
}
template <class Record, auto Call>
int64_t writeTimed(const AdapterApi& api, const Target& t, int64_t channel, const void* r,
                   const void*) {
    return (api.*Call)(t.login, channel, &as<Record>(r), kWaitMs);
}
template <class Record, auto Call>
int64_t readOfChannel(const AdapterApi& api, const Target& t, int64_t channel, void* r) {
    return (api.*Call)(t.login, channel, &as<Record>(r));
}
template <class Record, auto Call>
int64_t writeOfChannel(const AdapterApi& api, const Target& t, int64_t channel, const void* r,
                       const void*) {
    return (api.*Call)(t.login, channel, &as<Record>(r));
}
template <class Record, auto Call>
int64_t readOfDevice(const AdapterApi& api, const Target& t, int64_t, void* r) {
    return (api.*Call)(t.login, &as<Record>(r));
}
template <class Record, auto Call>
int64_t writeOfDevice(const AdapterApi& api, const Target& t, int64_t, const void* r, const void*) {
    return (api.*Call)(t.login, &as<Record>(r));
}

// ---- camera -------------------------------------------------------------------------------

void profileFields(FieldList& list) {
    using P = SDK_CAMERA_PROFILE;
    KELDAN_FIELD(list, P, cmd1301_24, kI32);
    KELDAN_FIELD(list, P, cmd1301_8, kI64);
    KELDAN_FIELD(list, P, cmd1301_12, kI64);
    KELDAN_FIELD(list, P, cmd1301_16, kI64);
    KELDAN_FIELD(list, P, cmd1318_12, kI64);
    KELDAN_FIELD(list, P, cmd1301_28, kI64);
    KELDAN_FIELD(list, P, cmd1301_20, kI64);
    KELDAN_FIELD(list, P, cmd1302Mode, kI64);
    KELDAN_FIELD(list, P, cmd1302Enabled, kU8);
    KELDAN_FIELD(list, P, cmd1303Flag, kU8);
    KELDAN_FIELD(list, P, cmd1306_8, kI32);
    KELDAN_FIELD(list, P, cmd1306_12, kI32);
    KELDAN_FIELD(list, P, cmd1306_16, kI32);
    KELDAN_FIELD(list, P, cmd1306_20, kI32);
    KELDAN_FIELD(list, P, cmd1306_24, kI64);
    KELDAN_FIELD(list, P, cmd1306_28, kI64);
    KELDAN_FIELD(list, P, cmd1306_56, kU8);
    KELDAN_FIELD(list, P, cmd1320Mode, kI32);
    KELDAN_FIELD(list, P, cmd1320_12, kI32);
    KELDAN_FIELD(list, P, cmd1320_16, kI32);
    KELDAN_FIELD(list, P, cmd1320_20, kI32);
    KELDAN_FIELD(list, P, cmd1309Mode, kI32);
    KELDAN_FIELD(list, P, cmd1309_12, kI32);
    KELDAN_FIELD(list, P, cmd1309_16, kI64);
    KELDAN_FIELD(list, P, cmd1309_20, kI64);
    KELDAN_FIELD(list, P, cmd1309_24, kI64);
    KELDAN_FIELD(list, P, cmd1309_28, kI64);
    KELDAN_FIELD(list, P, cmd1309_32, kI32);
    KELDAN_FIELD(list, P, cmd1309_36, kI32);
    KELDAN_FIELD(list, P, cmd1315_8, kI32);
    KELDAN_FIELD(list, P, cmd1315_12, kI32);
    KELDAN_FIELD(list, P, cmd1315_16, kI32);
    KELDAN_FIELD(list, P, cmd1315_20, kI32);
    KELDAN_FIELD(list, P, cmd1316Mode, kI32);
    KELDAN_FIELD(list, P, cmd1316_12, kI32);
    KELDAN_FIELD(list, P, cmd1316_16, kI32);
    KELDAN_FIELD(list, P, cmd1312Mode, kI32);
    KELDAN_FIELD(list, P, cmd1312_12, kI32);
    KELDAN_FIELD(list, P, lighting12, kI32);
    KELDAN_FIELD(list, P, lighting16, kI32);
    KELDAN_FIELD(list, P, lighting28, kI32);
    KELDAN_READ_ONLY(list, P, lighting100, kI32);
}

// What the capability queries answered: read only, but for the flags that steer writing.
void capabilityFields(FieldList& list) {
    using C = SDK_CAMERA_CONFIG;
    KELDAN_FIELD(list, C, cap25Present, kU8);
    KELDAN_READ_ONLY(list, C, cap25_32, kU8);
    KELDAN_READ_ONLY_ARRAY(list, C, cap25_40, kI32List);
    KELDAN_READ_ONLY(list, C, cap25_8, kU8);
    KELDAN_READ_ONLY(list, C, cap25_12, kU8);
    KELDAN_READ_ONLY(list, C, cap25_16, kU8);
    KELDAN_FIELD(list, C, cap24Present, kU8);
    KELDAN_READ_ONLY(list, C, cap25_20, kU8);
    KELDAN_READ_ONLY(list, C, cap25_24, kU8);
    KELDAN_FIELD(list, C, cap16Present, kU8);
    KELDAN_READ_ONLY(list, C, cap16Answered, kU8);
    KELDAN_READ_ONLY(list, C, cap17_44, kU8);
    KELDAN_READ_ONLY_ARRAY(list, C, cap17_48, kI32List);
    KELDAN_FIELD(list, C, cap17Present, kU8);
    KELDAN_READ_ONLY(list, C, cap17_8, kI32);
    KELDAN_READ_ONLY_ARRAY(list, C, cap17_12, kI32List);
    KELDAN_READ_ONLY(list, C, cap17_868, kU8);
    KELDAN_FIELD(list, C, cap18Present, kU8);
    KELDAN_READ_ONLY(list, C, cap18_192, kI32);
    KELDAN_READ_ONLY(list, C, cap18_196, kI32);
    KELDAN_FIELD(list, C, cap19Present, kU8);
    KELDAN_READ_ONLY(list, C, cap19_8, kI32);
    KELDAN_READ_ONLY_ARRAY(list, C, cap19_12, kI32List);
    KELDAN_FIELD(list, C, cap20Present, kU8);
    KELDAN_READ_ONLY(list, C, cap20_8, kI32);
    KELDAN_READ_ONLY_ARRAY(list, C, cap20_12, kI32List);
    KELDAN_FIELD(list, C, cap21Present, kU8);
    KELDAN_READ_ONLY_ARRAY(list, C, cap21_44, kI32List);
    KELDAN_FIELD(list, C, cap48Present, kU8);
    KELDAN_READ_ONLY_ARRAY(list, C, cap48_12, kI32List);
    KELDAN_FIELD(list, C, cap34Present, kU8);
    KELDAN_READ_ONLY(list, C, cap34_128, kI32);
    KELDAN_READ_ONLY_ARRAY(list, C, cap34_48, kI32List);
    KELDAN_READ_ONLY(list, C, videoInMode, kU32);
    KELDAN_READ_ONLY_ARRAY(list, C, videoInValues, kI32List);
}

std::vector<Field> cameraFields(const void*) {
    FieldList list;
    list.each("profile", SDK_CAMERA_PROFILES, SDK_CAMERA_PROFILES,
              offsetof(SDK_CAMERA_CONFIG, profiles), sizeof(SDK_CAMERA_PROFILE), &profileFields);
    capabilityFields(list);
    return list.fields;
}

// ---- audio --------------------------------------------------------------------------------

std::vector<Field> audioFields(const void*) {
    using A = SDK_AUDIO_CONFIG;
    using S = SDK_AUDIO_STREAM;
    FieldList list;
    KELDAN_READ_ONLY(list, A, mainStreams, kI32);
    KELDAN_READ_ONLY(list, A, extraStreams, kI32);
    const auto stream = [](FieldList& each) {
        KELDAN_FIELD(each, S, enabled, kU8);
        KELDAN_READ_ONLY_ARRAY(each, S, codecs, kI32Codes);
        KELDAN_FIELD(each, S, codec, kI32);
        KELDAN_FIELD(each, S, value, kI32);
    };
    constexpr int kOfKind = SDK_AUDIO_STREAMS / 2;
    list.each("main", kOfKind, kOfKind, offsetof(A, streams), sizeof(S), stream);
    list.each("extra", kOfKind, kOfKind, offsetof(A, streams) + kOfKind * sizeof(S), sizeof(S),
              stream);
    KELDAN_READ_ONLY_ARRAY(list, A, inputs, kI32Codes);
    KELDAN_FIELD(list, A, input, kI32);
    KELDAN_FIELD(list, A, value1201, kU8);
    KELDAN_FIELD(list, A, value1202, kI32);
    KELDAN_FIELD(list, A, value1203, kI32);
    return list.fields;
}

// ---- streams ------------------------------------------------------------------------------

std::vector<Field> streamFields(const void* record) {
    using C = SDK_STREAM_CONFIG;
    using B = SDK_STREAM_BLOCK;
    const C& config = as<C>(record);
    FieldList list;
    KELDAN_READ_ONLY(list, C, mainCount, kI32);
    KELDAN_READ_ONLY(list, C, extraCount, kI32);
    const auto block = [](FieldList& each) {
        KELDAN_FIELD(each, B, videoEnabled, kU8);
        KELDAN_READ_ONLY_ARRAY(each, B, codecs, kI32Codes);
        KELDAN_FIELD(each, B, codec, kI32);
        KELDAN_READ_ONLY_ARRAY(each, B, resolutions, kI32Codes);
        KELDAN_FIELD(each, B, resolution, kResolution);
        KELDAN_FIELD(each, B, frameRate, kI32);
        KELDAN_FIELD(each, B, bitRateControl, kI32);
        KELDAN_FIELD(each, B, modeOneValue, kI32);
        KELDAN_READ_ONLY(each, B, valueA, kI32);
        KELDAN_FIELD(each, B, valueB, kI32);
        KELDAN_FIELD(each, B, value1102, kI32);
        KELDAN_FIELD(each, B, codecOption, kI32);
        KELDAN_READ_ONLY(each, B, limit1, kI32);
        KELDAN_READ_ONLY(each, B, limit2, kI32);
        KELDAN_READ_ONLY(each, B, highestFrameRate, kI32);
        KELDAN_READ_ONLY(each, B, valueC, kI32);
    };
    list.each("main", config.mainCount, SDK_MAX_STREAMS, offsetof(C, streams), sizeof(B), block);
    list.each("extra", config.extraCount, SDK_MAX_STREAMS,
              offsetof(C, streams) + SDK_MAX_STREAMS * sizeof(B), sizeof(B), block);
    if (config.mainCount > 0) {  // the stream text lives in the first main stream's block
        list.under("main0.", offsetof(C, streams));
        KELDAN_FIELD(list, B, textEnabled, kU8);
        KELDAN_ARRAY(list, B, text, kText);
    }
    return list.fields;
}

// ---- snapshot -----------------------------------------------------------------------------

std::vector<Field> snapFields(const void* record) {
    using C = SDK_SNAP_CONFIG;
    using F = SDK_SNAP_FORMAT;
    FieldList list;
    KELDAN_FIELD(list, C, count, kI32);
    list.each("format", as<C>(record).count, SDK_MAX_SNAP_FORMATS, offsetof(C, formats), sizeof(F),
              [](FieldList& each) {
                  KELDAN_READ_ONLY(each, F, resolution, kResolution);
                  KELDAN_READ_ONLY(each, F, value1, kI32);
                  KELDAN_READ_ONLY_ARRAY(each, F, resolutions, kI32Codes);
                  KELDAN_FIELD(each, F, value2, kI32);
                  KELDAN_FIELD(each, F, interval, kI16);
              });
    return list.fields;
}

// ---- overlay ------------------------------------------------------------------------------

std::vector<Field> overlayFields(const void* record) {
    using C = SDK_OVERLAY_CONFIG;
    using M = SDK_PRIVACY_MASK;
    using T = SDK_TEXT_OVERLAY;
    const C& config = as<C>(record);
    FieldList list;
    KELDAN_READ_ONLY(list, C, masksSupported, kU8);
    KELDAN_FIELD(list, C, masksEnabled, kU8);
    KELDAN_FIELD(list, C, maskCount, kI32);
    list.each("mask", config.maskCount, SDK_MAX_PRIVACY_MASKS, offsetof(C, masks), sizeof(M),
              [](FieldList& each) {
                  KELDAN_FIELD(each, M, enabled, kI32);
                  KELDAN_READ_ONLY(each, M, regionType, kI32);
                  KELDAN_FIELD(each, M, left, kI32);
                  KELDAN_FIELD(each, M, top, kI32);
                  KELDAN_FIELD(each, M, right, kI32);
                  KELDAN_FIELD(each, M, bottom, kI32);
                  KELDAN_READ_ONLY(each, M, pointCount, kI32);
              });
    list.readOnly(
        "overlay1Asked",
        offsetof(C, masks) + (SDK_MAX_PRIVACY_MASKS - 1) * sizeof(M) + offsetof(M, trailer),
        FieldType::kU8);
    KELDAN_READ_ONLY(list, C, overlay1Index, kI32);
    KELDAN_ARRAY(list, C, overlay1Text, kText);
    KELDAN_FIELD(list, C, overlay1Shown, kU8);
    KELDAN_ARRAY(list, C, overlay1Area, kI32List);
    KELDAN_READ_ONLY(list, C, overlay2Asked, kU8);
    KELDAN_READ_ONLY(list, C, overlay2Index, kI32);
    KELDAN_FIELD(list, C, overlay2Shown, kU8);
    KELDAN_ARRAY(list, C, overlay2Area, kI32List);
    KELDAN_FIELD(list, C, overlay2Option, kU8);
    KELDAN_READ_ONLY(list, C, textOverlaysAsked, kU8);
    KELDAN_FIELD(list, C, textOverlayCount, kI32);
    list.each("text", config.textOverlayCount, SDK_MAX_TEXT_OVERLAYS, offsetof(C, textOverlays),
              sizeof(T), [](FieldList& each) {
                  KELDAN_FIELD(each, T, shown, kU8);
                  KELDAN_ARRAY(each, T, area, kI64List);
                  KELDAN_ARRAY(each, T, text, kText);
                  KELDAN_READ_ONLY(each, T, value1, kI32);
                  KELDAN_FIELD(each, T, value2, kI32);
              });
    return list.fields;
}

// ---- record plan, time, time zone ---------------------------------------------------------

std::vector<Field> recordPlanFields(const void*) {
    FieldList list;
    for (int day = 0; day < SDK_RECORD_PLAN_DAYS; ++day)
        list.add(("day" + std::to_string(day)).c_str(),
                 offsetof(SDK_RECORD_PLAN, days) + day * SDK_RECORD_PLAN_VALUES * sizeof(int64_t),
                 FieldType::kI64List, SDK_RECORD_PLAN_VALUES);
    KELDAN_ARRAY(list, SDK_RECORD_PLAN, flags, kI64List);
    return list.fields;
}

struct DeviceClock {
    uint64_t time;  // seconds since 1970
};

std::vector<Field> clockFields(const void*) {
    FieldList list;
    KELDAN_FIELD(list, DeviceClock, time, kLocalTime);
    return list.fields;
}

std::vector<Field> timeZoneFields(const void*) {
    using Z = SDK_TIME_ZONE;
    FieldList list;
    KELDAN_FIELD(list, Z, flag, kU8);
    KELDAN_FIELD(list, Z, value, kI64);
    KELDAN_ARRAY(list, Z, firstText, kText);
    KELDAN_ARRAY(list, Z, secondText, kText);
    KELDAN_ARRAY(list, Z, values, kI64List);
    return list.fields;
}

// ---- names --------------------------------------------------------------------------------

// A name list's entries, as "<what><number>".
template <const char* kWhat>
std::vector<Field> nameFields(const void* record) {
    const auto& names = as<SDK_NAME_LIST>(record);
    FieldList list;
    for (int64_t i = 0; i < names.count && i < SDK_MAX_NAMES; ++i)
        list.add((kWhat + std::to_string(names.entries[i].number)).c_str(),
                 offsetof(SDK_NAME_LIST, entries) + i * sizeof(SDK_NAME_ENTRY) +
                     offsetof(SDK_NAME_ENTRY, name),
                 FieldType::kText, sizeof(SDK_NAME_ENTRY::name));
    return list.fields;
}

constexpr char kChannelWord[] = "channel";
constexpr char kInputWord[] = "input";
constexpr char kOutputWord[] = "output";

// Reads the names of indexes 0 to count - 1, one call each, into one list.
template <class Read>
int64_t readEach(Read read, int64_t login, int64_t count, SDK_NAME_LIST& names) {
    auto one = std::make_unique<SDK_NAME_LIST>();
    for (int64_t i = 0; i < count && i < SDK_MAX_NAMES; ++i) {
        const int64_t result = read(login, i, one.get());
        if (result != SDK_OK) return result;
        names.entries[names.count] = one->entries[0];
        names.entries[names.count++].number = i;
    }
    return SDK_OK;
}

// Writes each entry whose name changed; the first failure, else 0.
template <class Write>
int64_t writeChanged(const void* record, const void* before, Write write) {
    const auto& names = as<SDK_NAME_LIST>(record);
    const auto& old = as<SDK_NAME_LIST>(before);
    for (int64_t i = 0; i < names.count && i < SDK_MAX_NAMES; ++i) {
        if (std::strcmp(names.entries[i].name, old.entries[i].name) == 0) continue;
        const int64_t result = write(names.entries[i].number, names.entries[i].name);
        if (result != SDK_OK) return result;
    }
    return SDK_OK;
}

int64_t alarmOutputCount(const AdapterApi& api, int64_t login) {
    SDK_IO_STATE states{};
    return api.getIOStateData(login, &states) == SDK_OK ? states.count : 0;
}

// ---- device, channels, disks --------------------------------------------------------------

std::vector<Field> deviceFields(const void*) {
    using D = SDK_DEV_INFO_EX;
    FieldList list;
    KELDAN_READ_ONLY(list, D, firstValue, kU64);
    KELDAN_READ_ONLY(list, D, secondValue, kU64);
    KELDAN_READ_ONLY(list, D, thirdValue, kU64);
    KELDAN_READ_ONLY(list, D, webPort, kU64);
    KELDAN_READ_ONLY_ARRAY(list, D, serial, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, address, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, netmask, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, gateway, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, secondAddress, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, hardwareAddress, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, model, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, typeName, kText);
    KELDAN_READ_ONLY_ARRAY(list, D, version, kText);
    return list.fields;
}

std::vector<Field> channelStateFields(const void* record) {
    using S = SDK_NET_CHN_STATE;
    using E = SDK_NET_CHN_ENTRY;
    FieldList list;
    KELDAN_READ_ONLY(list, S, count, kI64);
    list.each("entry", as<S>(record).count, SDK_MAX_NET_CHANNELS, offsetof(S, entries), sizeof(E),
              [](FieldList& each) {
                  KELDAN_READ_ONLY(each, E, channel, kI64);
                  KELDAN_READ_ONLY(each, E, state, kI64);
              });
    return list.fields;
}

std::vector<Field> diskFields(const void* record) {
    using S = SDK_DISK_STATUS;
    using D = SDK_DISK_ENTRY;
    FieldList list;
    KELDAN_READ_ONLY(list, S, count, kI32);
    list.each("disk", as<S>(record).count, SDK_MAX_DISKS, offsetof(S, disks), sizeof(D),
              [](FieldList& each) {
                  KELDAN_READ_ONLY(each, D, firstValue, kU64);
                  KELDAN_READ_ONLY(each, D, secondValue, kU64);
                  KELDAN_READ_ONLY(each, D, state, kU8);
                  KELDAN_READ_ONLY(each, D, value, kU8);
              });
    return list.fields;
}

}  // namespace

const std::vector<ConfigFamily>& configFamilies() {
    using A = AdapterApi;
    static const std::vector<ConfigFamily> families = {
        {"camera", "image settings of a channel: three profiles and what the device offers", true,
         sizeof(SDK_CAMERA_CONFIG), "SDK_GetCameraConfig", "SDK_SetCameraConfig",
         &readTimed<SDK_CAMERA_CONFIG, &A::getCameraConfig>,
         &writeTimed<SDK_CAMERA_CONFIG, &A::setCameraConfig>, &cameraFields},
        {"audio", "audio of a channel's streams and its input", true, sizeof(SDK_AUDIO_CONFIG),
         "SDK_GetAudioConfig", "SDK_SetAudioConfig",
         &readTimed<SDK_AUDIO_CONFIG, &A::getAudioConfig>,
         &writeTimed<SDK_AUDIO_CONFIG, &A::setAudioConfig>, &audioFields},
        {"streams", "video streams of a channel: codec, picture size, frame rate, bit rate", true,
         sizeof(SDK_STREAM_CONFIG), "SDK_GetCameraStreamConfig", "SDK_SetCameraStreamConfig",
         &readTimed<SDK_STREAM_CONFIG, &A::getCameraStreamConfig>,
         &writeTimed<SDK_STREAM_CONFIG, &A::setCameraStreamConfig>, &streamFields},
        {"snapshot", "snapshot formats of a channel and their intervals", true,
         sizeof(SDK_SNAP_CONFIG), "SDK_GetSnapConfig", "SDK_SetSnapConfig",
         &readTimed<SDK_SNAP_CONFIG, &A::getSnapConfig>,
         &writeTimed<SDK_SNAP_CONFIG, &A::setSnapConfig>, &snapFields},
        {"overlay", "privacy masks and text overlays of a channel", true,
         sizeof(SDK_OVERLAY_CONFIG), "SDK_GetOverlayConfig", "SDK_SetOverlayConfig",
         &readTimed<SDK_OVERLAY_CONFIG, &A::getOverlayConfig>,
         &writeTimed<SDK_OVERLAY_CONFIG, &A::setOverlayConfig>, &overlayFields},
        {"record-plan", "a channel's recording schedule: seven days of 42 values, three flags",
         true, sizeof(SDK_RECORD_PLAN), "SDK_GetRecordPlan", "SDK_SetRecordPlan",
         &readOfChannel<SDK_RECORD_PLAN, &A::getRecordPlan>,
         &writeOfChannel<SDK_RECORD_PLAN, &A::setRecordPlan>, &recordPlanFields},
        {"time", "the device's clock, in the computer's local time (time=now sets it)", false,
         sizeof(DeviceClock), "SDK_GetDeviceTime", "SDK_SetDeviceTime",
         [](const AdapterApi& api, const Target& t, int64_t, void* r) {
             return api.getDeviceTime(static_cast<uint64_t>(t.login), &as<DeviceClock>(r).time);
         },
         [](const AdapterApi& api, const Target& t, int64_t, const void* r, const void*) {
             return api.setDeviceTime(t.login, as<DeviceClock>(r).time);
         },
         &clockFields},
        {"timezone", "the device's time-zone settings", false, sizeof(SDK_TIME_ZONE),
         "SDK_GetTimeZone", "SDK_SetTimeZone", &readOfDevice<SDK_TIME_ZONE, &A::getTimeZone>,
         &writeOfDevice<SDK_TIME_ZONE, &A::setTimeZone>, &timeZoneFields},
        {"names", "every channel's name (channel0=... renames one)", false, sizeof(SDK_NAME_LIST),
         "SDK_GetChannelName", "SDK_SetChannelName",
         [](const AdapterApi& api, const Target& t, int64_t, void* r) {
             return api.getChannelName(static_cast<uint64_t>(t.login), -1, &as<SDK_NAME_LIST>(r));
         },
         [](const AdapterApi& api, const Target& t, int64_t, const void* r, const void* before) {
             return writeChanged(r, before, [&](int64_t number, const char* name) {
                 return api.setChannelName(static_cast<uint64_t>(t.login),
                                           static_cast<uint64_t>(number), name);
             });
         },
         &nameFields<kChannelWord>},
        {"alarm-inputs", "the alarm inputs' names", false, sizeof(SDK_NAME_LIST),
         "SDK_GetAlarmInName", "SDK_SetAlarmInName",
         [](const AdapterApi& api, const Target& t, int64_t, void* r) {
             return readEach(api.getAlarmInName, t.login, t.device.alarmInputs,
                             as<SDK_NAME_LIST>(r));
         },
         [](const AdapterApi& api, const Target& t, int64_t, const void* r, const void* before) {
             return writeChanged(r, before, [&](int64_t number, const char* name) {
                 return api.setAlarmInName(t.login, number, name);
             });
         },
         &nameFields<kInputWord>},
        {"alarm-outputs", "the alarm outputs' names", false, sizeof(SDK_NAME_LIST),
         "SDK_GetAlarmOutName", "SDK_SetAlarmOutName",
         [](const AdapterApi& api, const Target& t, int64_t, void* r) {
             return readEach(api.getAlarmOutName, t.login, alarmOutputCount(api, t.login),
                             as<SDK_NAME_LIST>(r));
         },
         [](const AdapterApi& api, const Target& t, int64_t, const void* r, const void* before) {
             return writeChanged(r, before, [&](int64_t number, const char* name) {
                 return api.setAlarmOutName(t.login, number, name);
             });
         },
         &nameFields<kOutputWord>},
        {"device", "what the device is: identity, type, network settings, version", false,
         sizeof(SDK_DEV_INFO_EX), "SDK_GetDevInfoEx", nullptr,
         &readOfDevice<SDK_DEV_INFO_EX, &A::getDevInfoEx>, nullptr, &deviceFields},
        {"channels", "the state of each channel (0, 1 or 2)", false, sizeof(SDK_NET_CHN_STATE),
         "SDK_GetNetChnState", nullptr, &readOfDevice<SDK_NET_CHN_STATE, &A::getNetChnState>,
         nullptr, &channelStateFields},
        {"disks", "the device's disks", false, sizeof(SDK_DISK_STATUS), "SDK_GetDiskStatus",
         nullptr,
         [](const AdapterApi& api, const Target& t, int64_t, void* r) {
             return api.getDiskStatus(t.login, &as<SDK_DISK_STATUS>(r),
                                      static_cast<int64_t>(kWaitMs));
         },
         nullptr, &diskFields},
    };
    return families;
}

const ConfigFamily* findConfigFamily(const std::string& name) {
    return findNamed(configFamilies(), name);
}

}  // namespace probe
