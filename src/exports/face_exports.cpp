// Exported entries of the face library: groups, their arming on channels, and persons.
#include "exports/export.h"
#include "face/face_dispositions.h"
#include "face/face_groups.h"
#include "face/face_persons.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace face = keldan::face;

KELDAN_EXPORT int64_t SDK_FaceCompareGroupAdd(int64_t login, const char* name, char* groupId,
                                              int64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return face::addGroup(login, name, groupId, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupUpdate(int64_t login, const char* groupId,
                                                 const char* name, int64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return face::renameGroup(login, groupId, name, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupDel(int64_t login, const char* groupId, int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return face::deleteGroup(login, groupId, static_cast<int32_t>(wait)); });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupArm(int64_t login, int64_t channel, const char* groupId,
                                              uint32_t similarity, uint32_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return face::armGroup(login, channel, groupId, similarity, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupDisrm(int64_t login, int64_t channel, const char* groupId,
                                                int64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return face::disarmGroup(login, channel, groupId, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupPersonAdd(int64_t login, SDK_FACE_PERSON* person,
                                                    int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return face::addPerson(login, person, static_cast<int32_t>(wait)); });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupPersonUpdate(int64_t login, const SDK_FACE_PERSON* person,
                                                       int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return face::updatePerson(login, person, static_cast<int32_t>(wait)); });
}

KELDAN_EXPORT int64_t SDK_FaceCompareGroupPersonDel(int64_t login, const SDK_FACE_PERSON* person,
                                                    int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return face::deletePerson(login, person, static_cast<int32_t>(wait)); });
}
