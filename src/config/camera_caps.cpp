/*
 * Reads a camera's capability replies into the host configuration by walking tables instead of
 * using code for each query. A table row gives a host offset, a reply offset, a kind, a count and
 * optionally a gate, the host flag that must be set for the row to apply. The tables are checked
 * at compile time against the record and reply sizes, and readCapabilities then copies row by row
 * in table order.
 */
#include "config/camera_caps.h"

#include <cstring>

#include "config/camera_profiles.h"
#include "config/queries.h"

namespace keldan::config::camera {

namespace {

using enum CapsField::Kind;

#define KELDAN_AT(field) offsetof(SDK_CAMERA_CONFIG, field)

// The present flag comes first because the rows after it are gated by it, and the gate is tested
// on the host byte that its own row has just written. The second row copies 8 values, reply bytes
// 40 to 71.
constexpr CapsField kFields25[] = {
    {KELDAN_AT(cap25Present), 4, kFlag},
    {KELDAN_AT(cap25_40), 40, kValues, 8, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_32), 32, kFlag, 1, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_8), 8, kFlag, 1, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_12), 12, kFlag, 1, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_16), 16, kFlag, 1, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_20), 20, kFlag, 1, KELDAN_AT(cap25Present)},
    {KELDAN_AT(cap25_24), 24, kFlag, 1, KELDAN_AT(cap25Present)},
};
constexpr CapsField kFields24[] = {{KELDAN_AT(cap24Present), 4, kFlag}};
constexpr CapsField kFields16[] = {{KELDAN_AT(cap16Present), 8, kFlag}};
// The rows above the present flag have no gate and are copied regardless; the two gated rows must
// stay below it.
constexpr CapsField kFields17[] = {
    {KELDAN_AT(cap17_44), 44, kFlag},
    {KELDAN_AT(cap17_48), 48, kValues, 9},
    {KELDAN_AT(cap17Present), 4, kFlag},
    {KELDAN_AT(cap17_8), 8, kValues},
    {KELDAN_AT(cap17_12), 12, kValues, 8, KELDAN_AT(cap17Present)},
    {KELDAN_AT(cap17_868), 868, kFlag, 1, KELDAN_AT(cap17Present)},
};
constexpr CapsField kFields18[] = {
    {KELDAN_AT(cap18Present), 152, kFlag},
    {KELDAN_AT(cap18_192), 192, kValues},
    {KELDAN_AT(cap18_196), 196, kValues},
};
constexpr CapsField kFields19[] = {
    {KELDAN_AT(cap19Present), 4, kFlag},
    {KELDAN_AT(cap19_8), 8, kValues},
    {KELDAN_AT(cap19_12), 12, kValues, 18},
};
constexpr CapsField kFields20[] = {
    {KELDAN_AT(cap20Present), 4, kFlag},
    {KELDAN_AT(cap20_8), 8, kValues},
    {KELDAN_AT(cap20_12), 12, kValues, 16},
};
constexpr CapsField kFields21[] = {
    {KELDAN_AT(cap21Present), 4, kFlag},
    {KELDAN_AT(cap21_44), 44, kValues, 9},
};
constexpr CapsField kFields48[] = {
    {KELDAN_AT(cap48Present), 4, kFlag},
    {KELDAN_AT(cap48_12), 12, kValues, 9},
};
constexpr CapsField kFields34[] = {
    {KELDAN_AT(cap34Present), 4, kFlag},
    {KELDAN_AT(cap34_128), 128, kValues},
    {KELDAN_AT(cap34_48), 48, kValues, 20},
};

#undef KELDAN_AT

// Every field lies inside the host record and inside its reply.
constexpr bool fits(std::span<const CapsField> fields, uint32_t replySize) {
    for (const CapsField& field : fields) {
        // A flag takes one byte in the host record but four in the reply; values take four bytes
        // each on both sides.
        const size_t width = field.kind == kFlag ? 1 : 4 * field.count;
        if (field.host + width > sizeof(SDK_CAMERA_CONFIG)) return false;
        if (field.gate >= sizeof(SDK_CAMERA_CONFIG)) return false;
        // The last row of kFields20 fits exactly: 12 + 4 * 16 = 76, the whole reply. One more
        // value would stop the build.
        if (field.reply + 4 * static_cast<size_t>(field.count) > replySize) return false;
    }
    return true;
}
// These sizes repeat the ones in the queries below, so a changed reply size must be changed in
// both places or the check no longer covers the real reply.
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

// Asks one query and spreads its reply over the host record. A failed query returns before config
// is touched, so its fields keep what they held.
bool readCapabilities(const CapsQuery& query, int64_t login, int64_t channel,
                      SDK_CAMERA_CONFIG& config) {
    ByteRecord reply(query.replySize);
    if (!queryCapabilities(login, query.type, channel, reply, kCapsWaitMs)) return false;
    auto* host = reinterpret_cast<uint8_t*>(&config);
    for (const CapsField& field : query.fields) {
        // Gate 0 means no gate, so the field at offset 0 of the host record cannot serve as one. A
        // row whose gate is clear is skipped, and its host fields keep their earlier content.
        if (field.gate != 0 && host[field.gate] == 0) continue;
        if (field.kind == kFlag) {
            // Any nonzero reply becomes 1, so a reply value of 256 still sets the flag instead of
            // being cut to a zero byte.
            host[field.host] = reply.i32(field.reply) != 0 ? 1 : 0;
            continue;
        }
        for (uint32_t i = 0; i < field.count; ++i) {
            const int32_t value = reply.i32(field.reply + 4 * i);
            // Copied as bytes because host is a byte pointer at a computed offset; value i goes 4
            // * i bytes past the start of the field.
            std::memcpy(host + field.host + 4 * i, &value, sizeof value);
        }
    }
    return true;
}

}  // namespace keldan::config::camera
