#include "devices/upgrade.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "frame/adapter_context.h"
#include "frame/host_callback.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

int64_t startUpgrade(uint64_t login, uint64_t tag, const char* path, int64_t user,
                     SDK_MESSAGE_CALLBACK progress) {
    if (!path) return SDK_FAILED;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_E_START_UPGRADE;
    // A path cut to the field would name another file: refused instead.
    char field[QXNETSDK_UPGRADE_PATH_SIZE] = {};
    const std::string_view text = frame::textOf(path, sizeof field);
    if (text.size() == sizeof field) return SDK_E_START_UPGRADE;
    std::memcpy(field, text.data(), text.size());

    const int64_t upgrade =
        traced<&QXNETSDK_StartUpgradeEx>(static_cast<int64_t>(login), QXNETSDK_UPGRADE_FIRMWARE,
                                         field, &OnUpgradeProgress, static_cast<uint64_t>(user));
    if (upgrade < 1) return SDK_E_START_UPGRADE;
    auto holder = std::make_shared<frame::ORBA_UPGRADECB>();
    holder->progressCallback = progress;
    holder->user = static_cast<uint64_t>(user);
    holder->tag = static_cast<int64_t>(tag);
    context->upgrades.insert(upgrade, std::move(holder));
    if (traced<&QXNETSDK_SendUpgrade>(upgrade) == QXNETSDK_UPGRADE_SEND_STARTED) return upgrade;
    // The host never learns this handle, so it could never stop it: the upgrade ends here, and
    // a later upgrade that gets the same handle cannot reach this callback.
    traced<&QXNETSDK_StopUpgrade>(upgrade);
    context->upgrades.eraseAndWait(upgrade);
    return SDK_E_SEND_UPGRADE;
}

int64_t stopUpgrade(int64_t upgrade) {
    if (!traced<&QXNETSDK_StopUpgrade>(upgrade)) return SDK_E_STOP_UPGRADE;
    if (const frame::ContextRef context = frame::acquireContext())
        context->upgrades.eraseAndWait(upgrade);
    return SDK_OK;
}

void OnUpgradeProgress(int64_t, int64_t upgrade, int32_t value1, int32_t value2, uint64_t) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    frame::Delivery delivery;
    const auto target =
        context->upgrades.deliver(upgrade, delivery, [](const frame::ORBA_UPGRADECB& holder) {
            return std::pair{frame::HostCallback{holder.progressCallback, holder.user}, holder.tag};
        });
    if (!target || !target->first.callback) return;
    SDK_UPGRADE_PROGRESS record{target->second, value1, value2};
    target->first.callback(SDK_KIND_UPGRADE_PROGRESS, &record, target->first.user);
}

}  // namespace keldan::devices
