#include "devices/network_setup.h"

#include <cstddef>
#include <memory>
#include <string>

#include "devices/discovery_cache.h"
#include "devices/wipe.h"
#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

namespace {

constexpr int32_t kSetupWaitMs = 5000;

#define KELDAN_FIELD_OF(record, field) offsetof(record, field), sizeof(record::field)

// A host text into a device field: cut to the device's field and NUL-terminated.
template <size_t N>
void setText(frame::MutableByteView record, size_t offset, size_t width, const char (&text)[N]) {
    record.setText(offset, width, frame::textOf(text));
}

}  // namespace

int64_t modifyAddress(const SDK_MODIFY_IP_INFO* info) {
    if (!info) return SDK_FAILED;
    auto answer = std::make_unique<QXNETSDK_SEARCH_DEVICE>();
    discoveryCache().find(frame::textOf(info->deviceKey), *answer);
    frame::MutableByteView record(answer.get(), sizeof(QXNETSDK_SEARCH_DEVICE));
    record.set<uint8_t>(offsetof(QXNETSDK_SEARCH_DEVICE, flag), 0);
    // The device is named by its key, also when no search has found it yet.
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, deviceKey), info->deviceKey);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, accountName), info->accountName);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, accountPassword),
            info->accountPassword);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, address), info->address);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, thirdNetText), info->thirdNetText);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_SEARCH_DEVICE, secondNetText), info->secondNetText);
    const std::string text(frame::textOf(info->text));
    int32_t error = 0;
    const QXBOOL done =
        traced<&QXNETSDK_ModifyDevice>(answer.get(), kSetupWaitMs, &error, text.c_str(), nullptr);
    wipe(answer->accountPassword, sizeof answer->accountPassword);
    return done ? SDK_OK : SDK_FAILED;
}

int64_t initialiseAccount(uint64_t arg1, const SDK_INIT_ACCOUNT_INFO* info) {
    if (!info) return SDK_FAILED;
    auto account = std::make_unique<QXNETSDK_INIT_ACCOUNT>();
    frame::MutableByteView record(account.get(), sizeof(QXNETSDK_INIT_ACCOUNT));
    record.set<uint32_t>(offsetof(QXNETSDK_INIT_ACCOUNT, size), sizeof(QXNETSDK_INIT_ACCOUNT));
    setText(record, KELDAN_FIELD_OF(QXNETSDK_INIT_ACCOUNT, deviceKey), info->deviceKey);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_INIT_ACCOUNT, password), info->password);
    setText(record, KELDAN_FIELD_OF(QXNETSDK_INIT_ACCOUNT, contact), info->contact);
    record.set<uint8_t>(offsetof(QXNETSDK_INIT_ACCOUNT, initMode), info->initMode);

    // Zeros stand for the device when no search has found it.
    auto device = std::make_unique<QXNETSDK_INIT_DEVICE>();
    device->size = 4;
    device->value = arg1;
    if (discoveryCache().find(frame::textOf(info->deviceKey), device->device)) {
        const frame::ByteView answer(&device->device, sizeof device->device);
        record.set<uint8_t>(offsetof(QXNETSDK_INIT_ACCOUNT, initMode),
                            answer.u8(offsetof(QXNETSDK_SEARCH_DEVICE, initMode)));
    }
    const QXBOOL done =
        traced<&QXNETSDK_InitDevAccount>(account.get(), device.get(), kSetupWaitMs, arg1);
    wipe(account->password, sizeof account->password);
    return done ? SDK_OK : SDK_FAILED;
}

#undef KELDAN_FIELD_OF

}  // namespace keldan::devices
