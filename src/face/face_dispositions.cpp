#include "face/face_dispositions.h"

#include <memory>

#include "face/face_failure.h"
#include "face/face_text.h"
#include "frame/traced_call.h"
#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::face {

namespace {

std::unique_ptr<FaceDispositionReply> dispositionReply() {
    auto reply = std::make_unique<FaceDispositionReply>();
    reply->size = sizeof *reply;
    return reply;
}

}  // namespace

int64_t armGroup(int64_t login, int64_t channel, const char* groupId, uint32_t similarity,
                 int32_t waitMs) {
    if (!groupId) return SDK_FAILED;
    // 270408 bytes: far too many for the stack of a host's thread.
    auto request = std::make_unique<FaceDispositionPutRequest>();
    request->size = sizeof *request;
    putText(request->groupId, hostTextFor(request->groupId, groupId));
    request->count = 1;
    request->entries[0].channel = static_cast<uint32_t>(channel);
    request->entries[0].similarity = similarity;
    const std::unique_ptr<FaceDispositionReply> reply = dispositionReply();
    if (!traced<&QXNETSDK_FaceRecognitionPutDisposition>(login, request.get(), reply.get(), waitMs))
        return failAtDevice();
    return SDK_OK;
}

int64_t disarmGroup(int64_t login, int64_t channel, const char* groupId, int32_t waitMs) {
    if (!groupId) return SDK_FAILED;
    auto request = std::make_unique<FaceDispositionDelRequest>();
    request->size = sizeof *request;
    putText(request->groupId, hostTextFor(request->groupId, groupId));
    request->count = 1;
    request->channels[0] = static_cast<uint32_t>(channel);
    const std::unique_ptr<FaceDispositionReply> reply = dispositionReply();
    if (!traced<&QXNETSDK_FaceRecognitionDelDisposition>(login, request.get(), reply.get(), waitMs))
        return failAtDevice();
    return SDK_OK;
}

}  // namespace keldan::face
