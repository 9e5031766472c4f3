#include "events/strobe.h"

#include "frame/last_error.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

namespace {

constexpr int32_t kControlWaitMs = 5000;

}  // namespace

int64_t openStrobe(int64_t login, const SDK_STROBE_OPEN* strobe) {
    if (!strobe) return SDK_FAILED;
    StrobeOpenRecord record{};
    record.size = sizeof record;
    record.value = strobe->value;
    // The device's field holds 55 characters and the NUL; the rest of the record stays zero.
    frame::copyText(record.text, strobe->text);
    if (traced<&QXNETSDK_ControlDevice>(login, QXNETSDK_CONTROL_STROBE_OPEN, &record,
                                        kControlWaitMs))
        return SDK_OK;
    frame::consumeLastError();
    return SDK_FAILED;
}

int64_t closeStrobe(int64_t login, const uint32_t* value) {
    if (!value) return SDK_FAILED;
    StrobeCloseRecord record{sizeof record, *value};
    return traced<&QXNETSDK_ControlDevice>(login, QXNETSDK_CONTROL_STROBE_CLOSE, &record,
                                           kControlWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

}  // namespace keldan::events
