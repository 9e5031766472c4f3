// Control API: torture mode.
#include "sim/frame/torture.h"

extern "C" {

QXNETSDK_API void QXSIM_TortureReset(void) {
    // QXSIM_Reset passes false here instead.
    qxsim::torture().reset(true);
}

QXNETSDK_API void QXSIM_TortureFailCall(int32_t index, int32_t mode) {
    // The last argument is all that separates this call from QXSIM_TortureFailFrom, which passes
    // true.
    qxsim::torture().take(index, mode, false);
}

QXNETSDK_API void QXSIM_TortureFailFrom(int32_t index, int32_t mode) {
    qxsim::torture().take(index, mode, true);
}

QXNETSDK_API int32_t QXSIM_TortureCallCount(void) {
    return qxsim::torture().count();
}

QXNETSDK_API QXBOOL QXSIM_TortureCallInfo(int32_t index, QXSIM_TORTURE_CALL* call) {
    const auto found = qxsim::torture().call(index);
    // An index without a call, or a null target, returns 0 with nothing written.
    if (!found || !call) return 0;
    *call = *found;
    return 1;
}

}  // extern "C"
