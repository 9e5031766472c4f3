// The ground of the fuzz targets whose decoders are reached through a library call: the
// adapter initialised over the stand-in, with a camera and a recorder logged in. A target puts
// the fuzzed reply where the stand-in answers from (a device's configuration, recordings,
// tags, talk formats or remote devices) and makes the adapter's call; the host's record is
// then read whole, so that a write outside it shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qxsim.h"

namespace keldan::fuzz {

struct StandInDevice {
    QXSIM_DEVICE description;
    int64_t device = 0;  // the stand-in's handle
    int64_t login = 0;   // the adapter's login handle
};

// Initialised once per process.
const StandInDevice& camera();    // type 1, 4 channels
const StandInDevice& recorder();  // type 31, 16 channels

// Starts an input: no scripts, an empty journal.
void beginInput();

// Reads every byte of a host record.
void readWhole(const void* record, size_t size);

}  // namespace keldan::fuzz
