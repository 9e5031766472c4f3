// The capability area of SDK_CAMERA_CONFIG: what the device's capability queries answer about
// each group of image settings, copied as the device states it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/byte_record.h"
#include "keldan.h"

namespace keldan::config::camera {

// A value of a capability reply and where it lands in the host record.
struct CapsField {
    enum Kind : uint8_t { kFlag, kValues };
    size_t host;     // offset in SDK_CAMERA_CONFIG
    uint32_t reply;  // offset in the reply
    Kind kind;       // a u8 flag (1 when the reply's i32 is not 0), or `count` i32 values
    uint32_t count = 1;
    size_t gate = 0;  // when not 0: copied only when the host flag at this offset is set
};

struct CapsQuery {
    int32_t type;
    uint32_t replySize;
    std::span<const CapsField> fields;
};

// The queries in the order the device is asked.
extern const CapsQuery kCaps25;
extern const CapsQuery kCaps24;
extern const CapsQuery kCaps16;
extern const CapsQuery kCaps17;
extern const CapsQuery kCaps18;
extern const CapsQuery kCaps19;
extern const CapsQuery kCaps20;
extern const CapsQuery kCaps21;
extern const CapsQuery kCaps48;
extern const CapsQuery kCaps34;

// Asks one capability query (its reply zeroed but for its size) and, when the device answers,
// copies the query's fields into `config`. True when the device answered.
bool readCapabilities(const CapsQuery& query, int64_t login, int64_t channel,
                      SDK_CAMERA_CONFIG& config);

}  // namespace keldan::config::camera
