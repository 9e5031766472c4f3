// The ground the direct fuzz targets stand on: a published adapter context with one logged-in,
// listening device, a playback and a download filed for it, a registration notice callback,
// a clock that moves only when a target says and never makes anyone wait, and an alarm worker
// that is ticked by hand. The host callbacks read every byte they are handed, so that reading
// outside a buffer shows, and can keep what they got for a target that compares two readings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keldan::fuzz {

constexpr int64_t kLogin = 4242;
constexpr int64_t kListen = 77;
constexpr int64_t kPlaybackId = 31;
constexpr int64_t kDownloadId = 32;

// Sets everything up once per process.
void prepare();

// What the device told at login, for the login's AX_DeviceInfo.
struct DeviceCounts {
    int64_t alarmInputs = 8;
    int64_t channels = 16;
    int64_t additionalChannels = 0;
    int64_t deviceType = 1;
};
// Files a fresh AX_DeviceInfo for the login: its alarm state memory starts empty, so that an
// input's deliveries do not depend on the inputs before it.
void resetDevice(const DeviceCounts& counts);

// Moves the clock on.
void advanceClock(int64_t nanos);
// Runs the worker's tick, moving the clock past the pending events' timeout first.
void tickWorker();

// While keeping, every delivery is kept as a text: its kind and the bytes of its record (and
// of its pictures), event id texts left out since they carry a process-wide serial number.
void keepDeliveries(bool keep);
std::vector<std::string> takeDeliveries();

}  // namespace keldan::fuzz
