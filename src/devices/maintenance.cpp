#include "devices/maintenance.h"

#include <cstddef>
#include <memory>

#include "devices/wipe.h"
#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

namespace {

constexpr int32_t kControlWaitMs = 5000;
constexpr int32_t kAccountWaitMs = 2000;
// Every part of the settings but the one of bit 4.
constexpr uint32_t kRestoreMask = 0x1FFEF;

static_assert(kRestoreMask >> QXNETSDK_RESTORE_MASK_BITS == 0);

// A zeroed account record of its size; its texts are wiped when it goes.
struct AccountRecord {
    AccountRecord() : record(std::make_unique<QXNETSDK_USER_INFO>()) {
        record->size = sizeof(QXNETSDK_USER_INFO);
    }
    ~AccountRecord() { wipe(record.get(), sizeof(QXNETSDK_USER_INFO)); }
    AccountRecord(const AccountRecord&) = delete;
    AccountRecord& operator=(const AccountRecord&) = delete;

    // A host text into one of the record's 128-byte fields: a text that fills the field has
    // no NUL there, as the device takes it.
    template <size_t N>
    void setField(size_t offset, const char (&text)[N]) {
        frame::MutableByteView(record.get(), sizeof(QXNETSDK_USER_INFO))
            .setField(offset, N, frame::textOf(text));
    }

    std::unique_ptr<QXNETSDK_USER_INFO> record;
};

static_assert(sizeof(SDK_PASSWORD_CHANGE::userName) == sizeof(QXNETSDK_USER_INFO::name));
static_assert(sizeof(SDK_PASSWORD_CHANGE::password) == sizeof(QXNETSDK_USER_INFO::password));

}  // namespace

int64_t rebootDevice(uint64_t login) {
    return traced<&QXNETSDK_RebootDev>(static_cast<int64_t>(login)) ? SDK_OK : SDK_E_REBOOT;
}

int64_t resetSystem(uint64_t login) {
    const QXNETSDK_RESET_RECORD request{sizeof(QXNETSDK_RESET_RECORD)};
    QXNETSDK_RESET_RECORD reply{sizeof(QXNETSDK_RESET_RECORD)};
    return traced<&QXNETSDK_ResetSystem>(static_cast<int64_t>(login), &request, &reply,
                                         kControlWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

int64_t restoreDefaults(uint64_t login) {
    uint32_t mask = kRestoreMask;
    return traced<&QXNETSDK_ControlDevice>(static_cast<int64_t>(login),
                                           QXNETSDK_CONTROL_RESTORE_DEFAULT, &mask, kControlWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

int64_t changePassword(uint64_t login, const SDK_PASSWORD_CHANGE* change) {
    if (!change) return SDK_E_INVALID_ARGUMENT;
    AccountRecord newUser, oldUser;
    newUser.setField(offsetof(QXNETSDK_USER_INFO, password), change->newPassword);
    oldUser.setField(offsetof(QXNETSDK_USER_INFO, name), change->userName);
    oldUser.setField(offsetof(QXNETSDK_USER_INFO, password), change->password);
    return traced<&QXNETSDK_OperateUserInfoNew>(static_cast<int64_t>(login),
                                                QXNETSDK_USER_CHANGE_PASSWORD, newUser.record.get(),
                                                oldUser.record.get(), nullptr, kAccountWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

}  // namespace keldan::devices
