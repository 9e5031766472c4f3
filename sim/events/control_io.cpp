// Control API: snapshots, alarm outputs and the strobe light.
#include <cstring>

#include "sim/events/snapshot_delivery.h"
#include "sim/frame/simulator.h"

using qxsim::withDevice;

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetSnapshotsIgnored(int64_t device, int32_t ignored) {
    return withDevice(device, [&](qxsim::Device& found) {
        found.io.snapshotsIgnored = ignored != 0;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_RaiseSnapshot(int64_t login, uint32_t serial, uint32_t encoding,
                                        const void* picture, uint32_t size, int32_t wait) {
    const auto* bytes = static_cast<const uint8_t*>(picture);
    // With a null picture both iterators are null and the copy is empty, whatever size says. The
    // copy is moved on, so the caller's buffer isn't needed after the call.
    std::vector<uint8_t> copy(bytes, bytes ? bytes + size : bytes);
    return qxsim::sendSnapshot(login, serial, encoding, std::move(copy), wait != 0);
}

QXNETSDK_API int32_t QXSIM_SnapshotsSent(int64_t device) {
    // This is also the answer when the lambda below is not run.
    int32_t sent = 0;
    withDevice(device, [&](const qxsim::Device& found) {
        sent = found.io.snapshotsSent;
        return true;
    });
    return sent;
}

QXNETSDK_API QXBOOL QXSIM_SetAlarmOutputCount(int64_t device, int32_t count) {
    if (count < 0 || count > QXSIM_MAX_ALARM_OUTPUTS) return 0;
    return withDevice(device, [&](qxsim::Device& found) {
        // Outputs that remain keep their state and added ones start at 0: {1, 1} resized to 3
        // becomes {1, 1, 0}.
        found.io.outputs.resize(static_cast<size_t>(count), 0);
        return true;
    });
}

QXNETSDK_API int32_t QXSIM_AlarmOutputState(int64_t device, int32_t index) {
    // Stays -1 for an index outside the device's outputs. The sign is tested before the cast,
    // because -1 as size_t would be a huge index.
    int32_t state = -1;
    withDevice(device, [&](const qxsim::Device& found) {
        if (index >= 0 && static_cast<size_t>(index) < found.io.outputs.size())
            state = found.io.outputs[static_cast<size_t>(index)];
        return true;
    });
    return state;
}

QXNETSDK_API QXBOOL QXSIM_StrobeState(int64_t device, QXSIM_STROBE_STATE* state) {
    // A null target is refused before the device is looked up. The structure is written only
    // inside the lambda, so it keeps its old content if that is not run.
    if (!state) return 0;
    return withDevice(device, [&](const qxsim::Device& found) {
        *state = found.io.strobe;
        return true;
    });
}

}  // extern "C"
