#include "sim/face/face_library.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "sim/frame/field_text.h"

namespace qxsim {

namespace {

constexpr uint32_t kMaxSimilarity = 100;
constexpr uint32_t kNotArmed = 1;  // a disposition entry's result for a channel not armed

std::string nextGroupId(DeviceFaces& faces) {
    std::string id;
    do {
        id = faces.nextGroupId.empty() ? std::to_string(++faces.groupsAdded) : faces.nextGroupId;
        faces.nextGroupId.clear();
    } while (faces.groups.count(id) > 0);
    return id;
}

std::string nextPersonUid(DeviceFaces& faces) {
    std::string uid;
    do {
        if (faces.nextPersonUid.empty()) {
            char counted[16];
            std::snprintf(counted, sizeof counted, "P%04d", ++faces.personsAdded);
            uid = counted;
        } else {
            uid = faces.nextPersonUid;
        }
        faces.nextPersonUid.clear();
    } while (faces.persons.count(uid) > 0);
    return uid;
}

void answerGroup(FaceGroupIdRecord& reply, std::string_view id) {
    putField(reply.id, id.substr(0, sizeof reply.id - 1));
}

uint32_t addGroup(DeviceFaces& faces, const FaceGroupRecord& record, FaceGroupIdRecord& reply) {
    const std::string_view name = fieldText(record.info.name);
    if (name.empty()) return QXNETSDK_ERROR_PARAMETER;
    const std::string id = nextGroupId(faces);
    FaceGroup& group = faces.groups[id];
    group.info.size = sizeof group.info;
    putField(group.info.id, id);
    putField(group.info.name, name);
    answerGroup(reply, id);
    return 0;
}

uint32_t modifyGroup(DeviceFaces& faces, const FaceGroupRecord& record, FaceGroupIdRecord& reply) {
    const auto found = faces.groups.find(std::string(fieldText(record.info.id)));
    if (found == faces.groups.end()) return QXNETSDK_ERROR_NOT_FOUND;
    if (fieldText(record.info.name).empty()) return QXNETSDK_ERROR_PARAMETER;
    FaceGroup& group = found->second;
    // The device keeps the description as it came, under the identifier it knows.
    group.info = record.info;
    group.info.size = sizeof group.info;
    putField(group.info.id, found->first);
    ++group.modifications;
    for (auto& [uid, person] : faces.persons) {
        if (fieldText(person.groupId) == found->first)
            putField(person.groupName, fieldText(group.info.name));
    }
    answerGroup(reply, found->first);
    return 0;
}

uint32_t deleteGroup(DeviceFaces& faces, const FaceGroupIdRecord& record,
                     FaceGroupIdRecord& reply) {
    if (record.size != sizeof record) return QXNETSDK_ERROR_PARAMETER;
    const std::string id(fieldText(record.id));
    if (faces.groups.erase(id) == 0) return QXNETSDK_ERROR_NOT_FOUND;
    std::erase_if(faces.persons,
                  [&](const auto& person) { return fieldText(person.second.groupId) == id; });
    answerGroup(reply, id);
    return 0;
}

// The texts and values of an add or a modify, as the device reads them: up to the NUL its
// fields always end with.
void takePerson(const FacePersonRequest& request, QXSIM_FACE_PERSON& person) {
    putField(person.groupId, fieldText(request.groupId));
    putField(person.groupName, fieldText(request.groupName));
    putField(person.text1, fieldText(request.text1));
    putField(person.text2, fieldText(request.text2));
    putField(person.text3, fieldText(request.text3));
    person.value1 = request.value1;
    person.value2 = request.value2;
    person.value3 = request.value3;
    person.value4 = request.value4;
}

bool flagsSet(const FacePersonRequest& request) {
    return request.one2390 == 1 && request.one4312 == 1 && request.value4Copy == request.value4;
}

// Whether this add or modify is one the device does not take; it then answers "0".
bool refuses(DeviceFaces& faces, FacePersonReply& reply, bool& refused) {
    if (faces.refusals == 0) return false;
    --faces.refusals;
    refused = true;
    putField(reply.uid, "0");
    return true;
}

uint32_t addPerson(DeviceFaces& faces, const FacePersonRequest& request, FacePersonReply& reply,
                   bool& refused) {
    if (!flagsSet(request) || request.uidCount != 0) return QXNETSDK_ERROR_PARAMETER;
    if (faces.groups.count(std::string(fieldText(request.groupId))) == 0)
        return QXNETSDK_ERROR_NOT_FOUND;
    if (refuses(faces, reply, refused)) return 0;
    const std::string uid = nextPersonUid(faces);
    QXSIM_FACE_PERSON& person = faces.persons[uid];
    person = QXSIM_FACE_PERSON{};
    putField(person.uid, uid);
    takePerson(request, person);
    putField(reply.uid, uid);
    return 0;
}

uint32_t modifyPerson(DeviceFaces& faces, const FacePersonRequest& request, FacePersonReply& reply,
                      bool& refused) {
    if (!flagsSet(request) || request.uidCount != 1 || !request.uids)
        return QXNETSDK_ERROR_PARAMETER;
    const std::string_view uid = fieldText(request.uid);
    if (fieldText(request.uids[0]) != uid) return QXNETSDK_ERROR_PARAMETER;
    const auto found = faces.persons.find(std::string(uid));
    if (found == faces.persons.end()) return QXNETSDK_ERROR_NOT_FOUND;
    if (faces.groups.count(std::string(fieldText(request.groupId))) == 0)
        return QXNETSDK_ERROR_NOT_FOUND;
    if (refuses(faces, reply, refused)) return 0;
    takePerson(request, found->second);
    ++found->second.modifications;
    putField(reply.uid, found->first);
    return 0;
}

uint32_t deletePerson(DeviceFaces& faces, const FacePersonRequest& request,
                      FacePersonReply& reply) {
    if (request.uidCount != 0) return QXNETSDK_ERROR_PARAMETER;
    const auto found = faces.persons.find(std::string(fieldText(request.uid)));
    if (found == faces.persons.end() ||
        fieldText(found->second.groupId) != fieldText(request.groupId))
        return QXNETSDK_ERROR_NOT_FOUND;
    putField(reply.uid, found->first);
    faces.persons.erase(found);
    return 0;
}

}  // namespace

uint32_t operateGroup(DeviceFaces& faces, const FaceGroupRequest& request,
                      FaceGroupIdRecord& reply) {
    if (request.size != sizeof request || !request.record || reply.size != sizeof reply)
        return QXNETSDK_ERROR_PARAMETER;
    if (request.operation == QXNETSDK_FACE_GROUP_DELETE)
        return deleteGroup(faces, *static_cast<const FaceGroupIdRecord*>(request.record), reply);
    const auto& record = *static_cast<const FaceGroupRecord*>(request.record);
    if (record.size != sizeof record) return QXNETSDK_ERROR_PARAMETER;
    switch (request.operation) {
        case QXNETSDK_FACE_GROUP_ADD:
            return addGroup(faces, record, reply);
        case QXNETSDK_FACE_GROUP_MODIFY:
            return modifyGroup(faces, record, reply);
        default:
            return QXNETSDK_ERROR_NOT_SUPPORTED;
    }
}

uint32_t findGroup(const DeviceFaces& faces, const FaceGroupIdRecord& request,
                   FaceGroupFindReply& reply) {
    if (request.size != sizeof request || reply.size != sizeof reply || !reply.slots ||
        reply.slotCount < 1 || reply.slots[0].size != sizeof(FaceGroupInfo))
        return QXNETSDK_ERROR_PARAMETER;
    reply.found = 0;
    const auto found = faces.groups.find(std::string(fieldText(request.id)));
    if (found == faces.groups.end()) return 0;
    reply.slots[0] = found->second.info;
    reply.found = 1;
    return 0;
}

uint32_t putDisposition(DeviceFaces& faces, int32_t channels,
                        const FaceDispositionPutRequest& request, FaceDispositionReply& reply) {
    if (request.size != sizeof request || reply.size != sizeof reply || request.count < 1 ||
        request.count > QXNETSDK_FACE_DISPOSITIONS)
        return QXNETSDK_ERROR_PARAMETER;
    const auto found = faces.groups.find(std::string(fieldText(request.groupId)));
    if (found == faces.groups.end()) return QXNETSDK_ERROR_NOT_FOUND;
    // All or nothing: one channel the device lacks or one threshold beyond 100 refuses all.
    for (uint32_t i = 0; i < request.count; ++i) {
        const FaceDispositionEntry& entry = request.entries[i];
        if (entry.channel >= static_cast<uint32_t>(channels) || entry.similarity > kMaxSimilarity)
            return QXNETSDK_ERROR_PARAMETER;
    }
    reply.count = request.count;
    for (uint32_t i = 0; i < request.count; ++i) {
        found->second.armed[request.entries[i].channel] = request.entries[i].similarity;
        reply.results[i] = 0;
    }
    return 0;
}

uint32_t deleteDisposition(DeviceFaces& faces, const FaceDispositionDelRequest& request,
                           FaceDispositionReply& reply) {
    if (request.size != sizeof request || reply.size != sizeof reply || request.count < 1 ||
        request.count > QXNETSDK_FACE_DISPOSITIONS)
        return QXNETSDK_ERROR_PARAMETER;
    const auto found = faces.groups.find(std::string(fieldText(request.groupId)));
    if (found == faces.groups.end()) return QXNETSDK_ERROR_NOT_FOUND;
    reply.count = request.count;
    for (uint32_t i = 0; i < request.count; ++i)
        reply.results[i] = found->second.armed.erase(request.channels[i]) > 0 ? 0 : kNotArmed;
    return 0;
}

uint32_t operatePerson(DeviceFaces& faces, const FacePersonRequest& request, FacePersonReply& reply,
                       bool& refused) {
    refused = false;
    if (request.size != sizeof request || reply.size != sizeof reply || request.one2284 != 1)
        return QXNETSDK_ERROR_PARAMETER;
    switch (request.operation) {
        case QXNETSDK_FACE_PERSON_ADD:
            return addPerson(faces, request, reply, refused);
        case QXNETSDK_FACE_PERSON_MODIFY:
            return modifyPerson(faces, request, reply, refused);
        case QXNETSDK_FACE_PERSON_DELETE:
            return deletePerson(faces, request, reply);
        default:
            return QXNETSDK_ERROR_NOT_SUPPORTED;
    }
}

}  // namespace qxsim
