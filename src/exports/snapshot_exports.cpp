// Exported entries of snapshots.
#include "events/snapshots.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace events = keldan::events;

KELDAN_EXPORT int64_t SDK_ManualSnap(int64_t login, const SDK_SNAP_REQUEST* request) {
    return guarded(__func__, login, SDK_FAILED, [&] { return events::manualSnap(login, request); });
}

KELDAN_EXPORT int64_t SDK_CapturePicture(int64_t live, const char* fileName, uint64_t, uint64_t) {
    return guarded(__func__, SDK_FAILED, [&] { return events::capturePicture(live, fileName); });
}
