// Privacy masks: the list, the switch, writing and deleting one mask, answered from the
// channel's masks in the device's configuration.
#include <algorithm>
#include <cstring>

#include "sim/config/config_calls.h"
#include "sim/config/privacy_masks.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

bool cleared(const QXNETSDK_PRIVACY_MASK& mask) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&mask);
    return std::all_of(bytes, bytes + sizeof mask, [](uint8_t b) { return b == 0; });
}

bool validReply(const QXNETSDK_PRIVACY_REPLY* out) {
    return out && out->size == sizeof *out;
}

// Lock held: runs `change` on the masks of the request's channel and stores them when it
// returns 0; 0 or the error of the call.
template <class Change>
uint32_t changeMasks(qxsim::Simulator& sim, int64_t login, int32_t channel, Change change) {
    if (const uint32_t error = qxsim::loginError(sim, login)) return error;
    qxsim::ConfigStore& store = qxsim::configOf(sim, login);
    qxsim::PrivacyMasks masks = qxsim::privacyMasksOf(store, channel);
    if (!masks.list) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (const uint32_t error = change(masks)) return error;
    qxsim::putPrivacyMasks(store, channel, masks);
    return 0;
}

// A call that changes the masks of its request's channel: journaled, scripted or carried
// out under the lock with `change(request, masks)`.
template <class Request, class Change>
QXBOOL changeMasksCall(const char* name, int64_t login, const Request* request,
                       const QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs, Change change) {
    Call call(name, {login, waitMs});
    call.keepRecord(request, sizeof *request);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!request || request->size != sizeof *request || !validReply(out))
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const uint32_t error = changeMasks(sim, login, request->channel,
                                       [&](qxsim::PrivacyMasks& m) { return change(*request, m); });
    return error ? failed(call, error) : succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_GetPrivacyMasking(int64_t login,
                                               const QXNETSDK_PRIVACY_MASK_QUERY* request,
                                               QXNETSDK_PRIVACY_MASK_LIST* list, int32_t waitMs) {
    Call call("QXNETSDK_GetPrivacyMasking", {login, waitMs});
    call.keepRecord(request, sizeof *request);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!request || !list || request->size != sizeof *request || list->size != sizeof *list)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const qxsim::PrivacyMasks masks =
        qxsim::privacyMasksOf(qxsim::configOf(sim, login), request->channel);
    if (!masks.list) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (request->capacity < masks.list->count) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
    *list = *masks.list;
    call.reply(list->masks, sizeof list->masks);
    call.replyCount(&list->count);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_GetPrivacyMaskingEnable(int64_t login,
                                                     const QXNETSDK_PRIVACY_CHANNEL* request,
                                                     QXNETSDK_PRIVACY_ENABLED* reply,
                                                     int32_t waitMs) {
    Call call("QXNETSDK_GetPrivacyMaskingEnable", {login, waitMs});
    call.keepRecord(request, sizeof *request);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!request || !reply || request->size != sizeof *request || reply->size != sizeof *reply)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const qxsim::PrivacyMasks masks =
        qxsim::privacyMasksOf(qxsim::configOf(sim, login), request->channel);
    if (!masks.list) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    reply->enabled = masks.enabled;
    call.reply(&reply->enabled, sizeof reply->enabled);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SetPrivacyMaskingEnable(int64_t login,
                                                     const QXNETSDK_PRIVACY_VALUE* request,
                                                     QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs) {
    return changeMasksCall("QXNETSDK_SetPrivacyMaskingEnable", login, request, out, waitMs,
                           [](const QXNETSDK_PRIVACY_VALUE& asked, qxsim::PrivacyMasks& m) {
                               m.enabled = asked.value != 0 ? 1 : 0;
                               return 0u;
                           });
}

QXNETSDK_API QXBOOL QXNETSDK_SetPrivacyMasking(int64_t login,
                                               const QXNETSDK_PRIVACY_MASK_WRITE* request,
                                               QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs) {
    return changeMasksCall("QXNETSDK_SetPrivacyMasking", login, request, out, waitMs,
                           [](const QXNETSDK_PRIVACY_MASK_WRITE& asked, qxsim::PrivacyMasks& m) {
                               const int32_t index = asked.index;
                               if (index < 0 || index >= QXNETSDK_PRIVACY_MASKS)
                                   return QXNETSDK_ERROR_PARAMETER;
                               if (index > m.list->count)
                                   return QXNETSDK_ERROR_NOT_FOUND;  // no gap before it
                               QXNETSDK_PRIVACY_MASK& mask = m.list->masks[index];
                               mask = QXNETSDK_PRIVACY_MASK{};
                               std::memcpy(&mask, asked.mask, sizeof asked.mask);
                               m.list->count = std::max(m.list->count, index + 1);
                               return 0u;
                           });
}

QXNETSDK_API QXBOOL QXNETSDK_DeletePrivacyMasking(int64_t login,
                                                  const QXNETSDK_PRIVACY_VALUE* request,
                                                  QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs) {
    return changeMasksCall(
        "QXNETSDK_DeletePrivacyMasking", login, request, out, waitMs,
        [](const QXNETSDK_PRIVACY_VALUE& asked, qxsim::PrivacyMasks& m) {
            const int32_t index = asked.value;
            if (index < 0 || index >= m.list->count) return QXNETSDK_ERROR_NOT_FOUND;
            m.list->masks[index] = QXNETSDK_PRIVACY_MASK{};
            while (m.list->count > 0 && cleared(m.list->masks[m.list->count - 1]))
                --m.list->count;
            return 0u;
        });
}

}  // extern "C"
