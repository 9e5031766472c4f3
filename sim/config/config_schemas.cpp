// The records of the named configurations and query methods the stand-in knows. Fields named
// here appear in the text by key; every other byte travels as raw bytes.
#include <array>

#include "qxsim.h"
#include "sim/config/config_text.h"

namespace qxsim {

namespace {

using enum FieldKind;

// Offsets count from the start of one stream block, not of the record, and the fields are written
// to the text in this order. The last one ends at byte 100, inside the 108-byte stride.
constexpr std::array kStreamFormatFields{
    TextField{"Video.Enable", 8, kI32},
    TextField{"Video.Compression", 24, kI32},
    TextField{"Video.Width", 28, kI32},
    TextField{"Video.Height", 32, kI32},
    TextField{"Video.BitRateControl", 36, kI32},
    TextField{"Video.ValueA", 40, kI32},
    TextField{"Video.FPS", 44, kF32},
    TextField{"Video.ValueB", 48, kI32},
    TextField{"Video.ModeOneValue", 52, kI32},
    TextField{"Video.CodecOption", 60, kI32},
    TextField{"Audio.Enable", 64, kI32},
    TextField{"Audio.Compression", 84, kI32},
    TextField{"Audio.Value", 92, kI32},
    TextField{"Video.ValueC", 96, kI32},
};

// Four blocks of 108 bytes from 68 end at 500, where the main count sits, and four from 504 end at
// 936, where the extra count sits. MainFormat[1].Video.Width is therefore at 68 + 108 + 28 = 204.
constexpr std::array kEncodeGroups{
    TextFieldGroup{"MainFormat", 68, 108, 4, kStreamFormatFields},
    TextFieldGroup{"ExtraFormat", 504, 108, 4, kStreamFormatFields},
};
constexpr std::array kEncodeFields{
    TextField{"MainFormatCount", 500, kI32},
    TextField{"ExtraFormatCount", 936, kI32},
};

// The name fills bytes 0 to 63; later nonzero bytes travel as raw lines.
constexpr std::array kAudioInputFields{TextField{"Name", 0, kText, 64}};
constexpr std::array kVideoInOptionsFields{
    TextField{"Mode", 29, kU8},
    TextField{"ModeCopy", 32, kU8},
};
constexpr std::array kLightingProfileFields{
    TextField{"Mode", 12, kI32},
    TextField{"Level", 16, kI32},
    TextField{"Delay", 28, kI32},
    TextField{"Range", 100, kI32},
};
// Three blocks of 772 bytes cover 2316 of the 6184 bytes, and the rest travels raw.
// Profile[2].Level lies at 1544 + 16 = 1560.
constexpr std::array kLightingGroups{
    TextFieldGroup{"Profile", 0, 772, 3, kLightingProfileFields},
};

constexpr std::array kAlarmFields{
    TextField{"Name", QXNETSDK_ALARM_NAME_OFFSET, kText, QXNETSDK_ALARM_NAME_SIZE}};
constexpr std::array kAlarmOutFields{
    TextField{"Name", QXNETSDK_ALARM_OUT_NAME_OFFSET, kText, QXNETSDK_ALARM_OUT_NAME_SIZE}};

// The size is how many bytes packing reads and parsing allocates, so the fields must end within
// it. A schema without fields or groups has a text of raw lines only.
constexpr std::array kSchemas{
    TextSchema{"Encode", 2304, kEncodeFields, kEncodeGroups},
    TextSchema{"AudioInput", 256, kAudioInputFields, {}},
    TextSchema{"VideoInOptions", 652, kVideoInOptionsFields, {}},
    TextSchema{"Lighting_V2", 6184, {}, kLightingGroups},
    TextSchema{"Alarm", 338548, kAlarmFields, {}},
    TextSchema{"AlarmOut", 220, kAlarmOutFields, {}},
    TextSchema{"ptz.getCurrentProtocolCaps", 1428, {}, {}},
    TextSchema{"devVideoInput.getFocusStatus", 32, {}, {}},
};

}  // namespace

// The match is exact, including case. An unknown name gives nullptr; a found schema lives in the
// constant table, so the pointer stays valid.
const TextSchema* schemaOf(std::string_view name) {
    for (const TextSchema& schema : kSchemas) {
        if (schema.name == name) return &schema;
    }
    return nullptr;
}

}  // namespace qxsim
