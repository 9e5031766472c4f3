// Numbered configurations: a record is a run of sub-records, each headed by its size and, for
// indexed commands, its index; each is answered from, or stored as, the device's entry.
#include <cstring>
#include <vector>

#include "sim/config/config_calls.h"
#include "sim/config/encode_views.h"
#include "sim/config/numbered_commands.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

struct SubRecord {
    size_t offset;
    qxsim::ConfigBytes* entry;
};

// Lock held: the device's entry of every sub-record of a call's record, each of the size its
// head gives; 0 or the error of the call.
uint32_t locateSubRecords(qxsim::ConfigStore& store, uint32_t command, int32_t channel,
                          const void* record, uint32_t size, std::vector<SubRecord>& located) {
    const auto known = qxsim::numberedCommand(command);
    if (!known) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (!record || size < 8) return QXNETSDK_ERROR_PARAMETER;
    for (size_t offset = 0; offset < size;) {
        if (size - offset < 8) return QXNETSDK_ERROR_PARAMETER;
        const uint32_t subSize = qxsim::u32At(record, offset);
        if (subSize < 8 || subSize > size - offset) return QXNETSDK_ERROR_PARAMETER;
        const int32_t index = known->indexed ? qxsim::i32At(record, offset + 4) : 0;
        qxsim::ConfigBytes* entry =
            store.find(qxsim::recordKey(QXSIM_CONFIG_NUMBERED, command, channel, index));
        if (!entry) return QXNETSDK_ERROR_NOT_SUPPORTED;
        if (entry->size() != subSize) return QXNETSDK_ERROR_PARAMETER;
        located.push_back(SubRecord{offset, entry});
        offset += subSize;
    }
    return 0;
}

// A numbered-configuration call: journaled, scripted or, under the lock, `each(store, sub)` for
// every sub-record of the call's record once all of them were found.
template <class Each>
QXBOOL onSubRecords(Call& call, int64_t login, uint32_t command, int32_t channel,
                    const void* record, uint32_t size, Each each) {
    call.keepRecord(record, size);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::ConfigStore& store = qxsim::configOf(sim, login);
    std::vector<SubRecord> located;
    if (const uint32_t error = locateSubRecords(store, command, channel, record, size, located))
        return failed(call, error);
    for (const SubRecord& sub : located)
        each(store, sub);
    return succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_GetConfig(int64_t login, uint32_t command, int32_t channel,
                                       void* record, uint32_t size, int32_t waitMs,
                                       void* reserved) {
    Call call("QXNETSDK_GetConfig",
              {login, command, channel, size, waitMs, qxsim::addressOf(reserved)});
    return onSubRecords(call, login, command, channel, record, size,
                        [&](qxsim::ConfigStore& store, const SubRecord& sub) {
                            qxsim::refreshFromEncode(store, command, channel, *sub.entry);
                            auto* bytes = static_cast<uint8_t*>(record) + sub.offset;
                            std::memcpy(bytes, sub.entry->data(), sub.entry->size());
                            call.reply(bytes, sub.entry->size());
                        });
}

QXNETSDK_API QXBOOL QXNETSDK_SetConfig(int64_t login, uint32_t command, int32_t channel,
                                       const void* record, uint32_t size, int32_t waitMs,
                                       int32_t* restart, void* reserved) {
    Call call("QXNETSDK_SetConfig", {login, command, channel, size, waitMs,
                                     qxsim::addressOf(restart), qxsim::addressOf(reserved)});
    if (restart) *restart = 0;
    return onSubRecords(call, login, command, channel, record, size,
                        [&](qxsim::ConfigStore& store, const SubRecord& sub) {
                            const auto* bytes = static_cast<const uint8_t*>(record) + sub.offset;
                            sub.entry->assign(bytes, bytes + sub.entry->size());
                            qxsim::carryIntoEncode(store, command, channel, *sub.entry);
                        });
}

}  // extern "C"
