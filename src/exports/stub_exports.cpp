// Entries that do nothing. Four of them share one body that fails.
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;

namespace {

int64_t notAvailable() {
    return SDK_FAILED;
}

int64_t nothingToDo() {
    return SDK_OK;
}

}  // namespace

KELDAN_EXPORT int64_t SDK_IO_Disarm(void) {
    return guarded(__func__, SDK_FAILED, notAvailable);
}
KELDAN_EXPORT int64_t SDK_IO_Disarm_GetCap(void) {
    return guarded(__func__, SDK_FAILED, notAvailable);
}
KELDAN_EXPORT int64_t SDK_SnapFromRecord(void) {
    return guarded(__func__, SDK_FAILED, notAvailable);
}
KELDAN_EXPORT int64_t SDK_PauseDownload(void) {
    return guarded(__func__, SDK_OK, nothingToDo);
}

// Leaves the library only under its decorated name ?SDK_SendTalkData@@YA_J_JPEBD_K@Z. It is
// linked under this placeholder of the same length, which the build renames afterwards
// (Linux) or exports under the decorated name (Windows .def).
KELDAN_EXPORT int64_t SDK_SendTalkData__decorated__name(int64_t, const char*, uint64_t) {
    return guarded("SDK_SendTalkData", SDK_FAILED, notAvailable);
}
