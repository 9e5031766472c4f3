// Exported entries of maintenance: upgrade, reboot, reset, factory settings, password.
#include "devices/maintenance.h"
#include "devices/upgrade.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace devices = keldan::devices;

KELDAN_EXPORT int64_t SDK_StartUpgrade(uint64_t login, uint64_t tag, const char* path, int64_t user,
                                       SDK_MESSAGE_CALLBACK progress) {
    return guarded(__func__, login, SDK_E_START_UPGRADE,
                   [&] { return devices::startUpgrade(login, tag, path, user, progress); });
}

KELDAN_EXPORT int64_t SDK_StopUpgrade(int64_t upgrade) {
    return guarded(__func__, SDK_E_STOP_UPGRADE, [&] { return devices::stopUpgrade(upgrade); });
}

KELDAN_EXPORT int64_t SDK_RebootDev(uint64_t login) {
    return guarded(__func__, login, SDK_E_REBOOT, [&] { return devices::rebootDevice(login); });
}

KELDAN_EXPORT int64_t SDK_ResetSystem(uint64_t login) {
    return guarded(__func__, login, SDK_FAILED, [&] { return devices::resetSystem(login); });
}

KELDAN_EXPORT int64_t SDK_RestoreDefault(uint64_t login) {
    return guarded(__func__, login, SDK_FAILED, [&] { return devices::restoreDefaults(login); });
}

KELDAN_EXPORT int64_t SDK_ModifyPsw(uint64_t login, const SDK_PASSWORD_CHANGE* change) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::changePassword(login, change); });
}
