#include "face/face_groups.h"

#include <cstddef>
#include <memory>

#include "face/face_failure.h"
#include "face/face_text.h"
#include "frame/byte_view.h"
#include "frame/traced_call.h"
#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::face {

namespace {

// The group lookup before a rename waits its own fixed time.
constexpr int32_t kLookupWaitMs = 1000;

FaceGroupIdRecord idRecord(const char* groupId) {
    FaceGroupIdRecord record{};
    record.size = sizeof record;
    if (groupId) putText(record.id, hostTextFor(record.id, groupId));
    return record;
}

// A group record of 8664 bytes, on the heap like every record of some size here.
std::unique_ptr<FaceGroupRecord> groupRecord() {
    auto record = std::make_unique<FaceGroupRecord>();
    record->size = sizeof *record;
    record->info.size = sizeof record->info;
    return record;
}

bool operateGroup(int64_t login, uint32_t operation, void* record, FaceGroupIdRecord& reply,
                  int32_t waitMs) {
    FaceGroupRequest request{};
    request.size = sizeof request;
    request.operation = operation;
    request.record = record;
    return traced<&QXNETSDK_OperateFaceRecognitionGroup>(login, &request, &reply, waitMs) != 0;
}

}  // namespace

int64_t addGroup(int64_t login, const char* name, char* groupId, int32_t waitMs) {
    if (!name || !groupId) return SDK_FAILED;
    const std::unique_ptr<FaceGroupRecord> record = groupRecord();
    putText(record->info.name, hostTextFor(record->info.name, name));
    FaceGroupIdRecord reply = idRecord(nullptr);
    if (!operateGroup(login, QXNETSDK_FACE_GROUP_ADD, record.get(), reply, waitMs))
        return failAtDevice();
    // Hosts of these devices take the identifier as exactly 7 bytes: NUL-padded, and without
    // a terminator when it has 7 characters or more.
    const frame::ByteView answer(&reply, sizeof reply);
    frame::MutableByteView(groupId, SDK_FACE_GROUP_ID_BYTES)
        .setField(0, SDK_FACE_GROUP_ID_BYTES,
                  answer.text(offsetof(FaceGroupIdRecord, id), sizeof reply.id));
    return SDK_OK;
}

int64_t renameGroup(int64_t login, const char* groupId, const char* name, int32_t waitMs) {
    if (!groupId || !name) return SDK_FAILED;
    const FaceGroupIdRecord lookup = idRecord(groupId);
    auto slot = std::make_unique<FaceGroupInfo>();
    slot->size = sizeof *slot;
    FaceGroupFindReply found{};
    found.size = sizeof found;
    found.slots = slot.get();
    found.slotCount = 1;
    if (!traced<&QXNETSDK_FindGroupInfo>(login, &lookup, &found, kLookupWaitMs))
        return failAtDevice();

    // The group goes back whole as the device described it, with the new name. How many
    // groups the device found is not looked at: a group it does not know goes as an empty
    // description with only the new name, which the device then refuses.
    const std::unique_ptr<FaceGroupRecord> record = groupRecord();
    frame::ByteView(slot.get(), sizeof *slot).copyOut(0, &record->info, sizeof record->info);
    putText(record->info.name, hostTextFor(record->info.name, name));
    FaceGroupIdRecord reply = idRecord(nullptr);
    if (!operateGroup(login, QXNETSDK_FACE_GROUP_MODIFY, record.get(), reply, waitMs))
        return failAtDevice();
    return SDK_OK;
}

int64_t deleteGroup(int64_t login, const char* groupId, int32_t waitMs) {
    if (!groupId) return SDK_FAILED;
    FaceGroupIdRecord group = idRecord(groupId);
    FaceGroupIdRecord reply = idRecord(nullptr);
    if (!operateGroup(login, QXNETSDK_FACE_GROUP_DELETE, &group, reply, waitMs))
        return failAtDevice();
    return SDK_OK;
}

}  // namespace keldan::face
