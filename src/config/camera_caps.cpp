#include "config/camera_caps.h"

#include "config/queries.h"

namespace keldan::config::camera {

namespace {

using Config = SDK_CAMERA_CONFIG;

constexpr CapsField kFields25[] = {
    flagField(4, &Config::cap25Present),
    valuesField<&Config::cap25_40>(40, &Config::cap25Present),
    flagField(32, &Config::cap25_32, &Config::cap25Present),
    flagField(8, &Config::cap25_8, &Config::cap25Present),
    flagField(12, &Config::cap25_12, &Config::cap25Present),
    flagField(16, &Config::cap25_16, &Config::cap25Present),
    flagField(20, &Config::cap25_20, &Config::cap25Present),
    flagField(24, &Config::cap25_24, &Config::cap25Present),
};
constexpr CapsField kFields24[] = {flagField(4, &Config::cap24Present)};
constexpr CapsField kFields16[] = {flagField(8, &Config::cap16Present)};
constexpr CapsField kFields17[] = {
    flagField(44, &Config::cap17_44),
    valuesField<&Config::cap17_48>(48),
    flagField(4, &Config::cap17Present),
    valuesField<&Config::cap17_8>(8),
    valuesField<&Config::cap17_12>(12, &Config::cap17Present),
    flagField(868, &Config::cap17_868, &Config::cap17Present),
};
constexpr CapsField kFields18[] = {
    flagField(152, &Config::cap18Present),
    valuesField<&Config::cap18_192>(192),
    valuesField<&Config::cap18_196>(196),
};
constexpr CapsField kFields19[] = {
    flagField(4, &Config::cap19Present),
    valuesField<&Config::cap19_8>(8),
    valuesField<&Config::cap19_12>(12),
};
constexpr CapsField kFields20[] = {
    flagField(4, &Config::cap20Present),
    valuesField<&Config::cap20_8>(8),
    valuesField<&Config::cap20_12>(12),
};
constexpr CapsField kFields21[] = {
    flagField(4, &Config::cap21Present),
    valuesField<&Config::cap21_44>(44),
};
constexpr CapsField kFields48[] = {
    flagField(4, &Config::cap48Present),
    valuesField<&Config::cap48_12>(12),
};
constexpr CapsField kFields34[] = {
    flagField(4, &Config::cap34Present),
    valuesField<&Config::cap34_128>(128),
    valuesField<&Config::cap34_48>(48),
};

// Every field's values lie inside its reply.
constexpr bool fits(std::span<const CapsField> fields, uint32_t replySize) {
    for (const CapsField& field : fields) {
        if (field.reply + 4 * static_cast<size_t>(field.count) > replySize) return false;
    }
    return true;
}
static_assert(fits(kFields25, 400) && fits(kFields24, 64) && fits(kFields16, 28) &&
              fits(kFields17, 892) && fits(kFields18, 616) && fits(kFields19, 152) &&
              fits(kFields20, 76) && fits(kFields21, 96) && fits(kFields48, 120) &&
              fits(kFields34, 1920));

}  // namespace

const CapsQuery kCaps25{25, 400, kFields25};
const CapsQuery kCaps24{24, 64, kFields24};
const CapsQuery kCaps16{16, 28, kFields16};
const CapsQuery kCaps17{17, 892, kFields17};
const CapsQuery kCaps18{18, 616, kFields18};
const CapsQuery kCaps19{19, 152, kFields19};
const CapsQuery kCaps20{20, 76, kFields20};
const CapsQuery kCaps21{21, 96, kFields21};
const CapsQuery kCaps48{48, 120, kFields48};
const CapsQuery kCaps34{34, 1920, kFields34};

bool readCapabilities(const ConfigTarget& target, const CapsQuery& query,
                      SDK_CAMERA_CONFIG& config) {
    ByteRecord reply(query.replySize);
    if (!queryCapabilities(target, query.type, reply)) return false;
    for (const CapsField& field : query.fields) {
        if (field.gate && config.*field.gate == 0) continue;
        if (field.flag) {
            config.*field.flag = reply.i32(field.reply) != 0 ? 1 : 0;
            continue;
        }
        const std::span<int32_t> slots = field.values(config);
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = reply.i32(field.reply + 4 * i);
    }
    return true;
}

}  // namespace keldan::config::camera
