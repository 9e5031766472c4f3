// Persons of face groups: add, update and delete, one device call each.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::face {

// 0, with the device's identifier of the person in person->uid; -1 for a null record, a
// refusal or a person the device did not take (reported on standard output).
// Serves SDK_FaceCompareGroupPersonAdd.
int64_t addPerson(int64_t login, SDK_FACE_PERSON* person, int32_t waitMs);
// 0; -1 for a null record, a refusal or a change the device did not take (not reported).
// Serves SDK_FaceCompareGroupPersonUpdate.
int64_t updatePerson(int64_t login, const SDK_FACE_PERSON* person, int32_t waitMs);
// 0; -1 for a null record or a refusal (reported).
// Serves SDK_FaceCompareGroupPersonDel.
int64_t deletePerson(int64_t login, const SDK_FACE_PERSON* person, int32_t waitMs);

}  // namespace keldan::face
