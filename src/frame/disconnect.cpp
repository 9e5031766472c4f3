#include "frame/disconnect.h"

#include <utility>

#include "frame/adapter_context.h"

namespace keldan::frame {

// The host hears of a lost connection only for logins it gave a message callback; the login
// and everything filed for it stay until the host logs out.
void onDisconnect(int64_t login, const char*, int32_t, uint64_t) {
    ContextRef context = acquireContext();
    if (!context) return;
    const int64_t hostDeviceId = context->hostDeviceId(login);
    if (hostDeviceId < 1) return;
    Delivery delivery;
    const auto message =
        context->messages.deliver(login, delivery, [](const ORBA_MESSDATACB& holder) {
            return std::pair{holder.callback, holder.callback ? holder.user : 0};
        });
    if (!message || !message->first) return;
    const SDK_DISCONNECT_CALLBACK notify = context->disconnectCallback.load();
    if (!notify) return;
    notify(hostDeviceId, message->first, message->second);
}

}  // namespace keldan::frame
