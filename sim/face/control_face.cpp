// Control API: face groups and persons of a device.
#include <string>

#include "sim/frame/field_text.h"
#include "sim/frame/simulator.h"

using qxsim::fieldText;
using qxsim::putField;

namespace {

constexpr size_t kUidLength = QXNETSDK_FACE_UID_SIZE;

// Runs `use` on the device's face library under the simulator's lock; false for an unknown
// device.
template <class Use>
bool withFaces(int64_t device, Use&& use) {
    return qxsim::withDevice(device, [&](qxsim::Device& found) { return use(found.faces); });
}

void describe(const qxsim::DeviceFaces& faces, const qxsim::FaceGroup& from,
              QXSIM_FACE_GROUP& group) {
    group = QXSIM_FACE_GROUP{};
    putField(group.id, fieldText(from.info.id));
    putField(group.name, fieldText(from.info.name));
    for (const auto& [uid, person] : faces.persons)
        group.persons += fieldText(person.groupId) == fieldText(from.info.id);
    group.armedChannels = static_cast<int32_t>(from.armed.size());
    group.modifications = from.modifications;
}

std::string textOrEmpty(const char* text, size_t limit) {
    return text ? std::string(fieldText(text, limit)) : std::string();
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_AddFaceGroup(int64_t device, const char* id, const char* name) {
    if (!id || !name) return 0;
    const std::string key = textOrEmpty(id, sizeof(FaceGroupInfo::id) - 1);
    return withFaces(device, [&](qxsim::DeviceFaces& faces) {
        if (key.empty() || faces.groups.count(key) > 0) return false;
        qxsim::FaceGroup& group = faces.groups[key];
        group.info.size = sizeof group.info;
        putField(group.info.id, key);
        putField(group.info.name, textOrEmpty(name, sizeof group.info.name - 1));
        return true;
    });
}

QXNETSDK_API int32_t QXSIM_FaceGroupCount(int64_t device) {
    int32_t count = -1;
    withFaces(device, [&](const qxsim::DeviceFaces& faces) {
        count = static_cast<int32_t>(faces.groups.size());
        return true;
    });
    return count;
}

QXNETSDK_API QXBOOL QXSIM_FindFaceGroup(int64_t device, const char* id, QXSIM_FACE_GROUP* group) {
    if (!id || !group) return 0;
    return withFaces(device, [&](const qxsim::DeviceFaces& faces) {
        const auto found = faces.groups.find(textOrEmpty(id, sizeof(FaceGroupInfo::id)));
        if (found == faces.groups.end()) return false;
        describe(faces, found->second, *group);
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetNextFaceGroupId(int64_t device, const char* id) {
    if (!id) return 0;
    return withFaces(device, [&](qxsim::DeviceFaces& faces) {
        faces.nextGroupId = textOrEmpty(id, sizeof(FaceGroupInfo::id) - 1);
        return true;
    });
}

QXNETSDK_API int32_t QXSIM_FaceGroupSimilarity(int64_t device, const char* id, uint32_t channel) {
    int32_t similarity = -1;
    if (!id) return similarity;
    withFaces(device, [&](const qxsim::DeviceFaces& faces) {
        const auto found = faces.groups.find(textOrEmpty(id, sizeof(FaceGroupInfo::id)));
        if (found == faces.groups.end()) return false;
        const auto armed = found->second.armed.find(channel);
        if (armed != found->second.armed.end()) similarity = static_cast<int32_t>(armed->second);
        return true;
    });
    return similarity;
}

QXNETSDK_API QXBOOL QXSIM_FindFacePerson(int64_t device, const char* uid,
                                         QXSIM_FACE_PERSON* person) {
    if (!uid || !person) return 0;
    return withFaces(device, [&](const qxsim::DeviceFaces& faces) {
        const auto found = faces.persons.find(textOrEmpty(uid, kUidLength));
        if (found == faces.persons.end()) return false;
        *person = found->second;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetNextFacePersonUid(int64_t device, const char* uid) {
    if (!uid) return 0;
    return withFaces(device, [&](qxsim::DeviceFaces& faces) {
        faces.nextPersonUid = textOrEmpty(uid, kUidLength);
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_RefuseFacePersons(int64_t device, int32_t times) {
    if (times < 0) return 0;
    return withFaces(device, [&](qxsim::DeviceFaces& faces) {
        faces.refusals = times;
        return true;
    });
}

}  // extern "C"
