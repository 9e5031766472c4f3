// The configuration families the config command reads and writes: each one's calls and its
// record as fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "adapter_api.h"
#include "config_fields.h"
#include "session.h"

namespace probe {

struct ConfigFamily {
    const char* name;
    const char* summary;
    bool perChannel;  // read and written for the channel --channel names
    size_t size;      // bytes of its record
    const char* readCall;
    const char* writeCall;  // null for a family that is only read
    int64_t (*read)(const AdapterApi& api, const Target& target, int64_t channel, void* record);
    // Writes `record`; `before` is the record as it was read.
    int64_t (*write)(const AdapterApi& api, const Target& target, int64_t channel,
                     const void* record, const void* before);
    // The record's fields, some of them there only for the counts the record holds.
    std::vector<Field> (*fields)(const void* record);
};

const std::vector<ConfigFamily>& configFamilies();
const ConfigFamily* findConfigFamily(const std::string& name);

}  // namespace probe
