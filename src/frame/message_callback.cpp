/*
 * Files a login's message callback and its listening switches in one shared holder, so either can
 * be set first.
 */
#include "frame/message_callback.h"

#include <memory>

#include "frame/adapter_context.h"

namespace keldan::frame {

int64_t setMessageCallback(int64_t login, SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    if (login < 1 || !callback) return SDK_FAILED;
    ContextRef context = acquireContext();
    if (!context) return SDK_FAILED;
    auto holder = std::make_shared<ORBA_MESSDATACB>();
    holder->callback = callback;
    holder->user = user;
    holder->login = login;
    // The holder is filled completely before it is filed, because deliveries may read it from then
    // on.
    context->messages.insert(login, std::move(holder));
    return SDK_OK;
}

void setListenSwitches(int64_t login, uint8_t pictures, uint8_t option) {
    ContextRef context = acquireContext();
    if (!context) return;
    context->messages.modifyOrInsert(login, [&](ORBA_MESSDATACB& holder) {
        // A holder just made by modifyOrInsert has login 0 and gets its key here; one filed
        // earlier keeps its login.
        if (holder.login == 0) holder.login = login;
        holder.eventsSwitch = 1;
        holder.picturesSwitch = pictures;
        holder.optionByte = option;
    });
}

}  // namespace keldan::frame
