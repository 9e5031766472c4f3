// Exported entries of intelligent-event subscription.
#include "events/listen.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace events = keldan::events;

KELDAN_EXPORT int64_t SDK_StartIvaListen(int64_t login, const uint8_t* options) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return events::startListening(login, options); });
}

KELDAN_EXPORT int64_t SDK_StopListen(int64_t login) {
    return guarded(__func__, login, SDK_E_STOP_LISTEN,
                   [&] { return events::stopListening(login); });
}
