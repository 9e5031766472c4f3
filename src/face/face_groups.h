// Face comparison groups: add, rename and delete, one device call each (a rename looks the
// group up first).
#pragma once

#include <cstdint>

namespace keldan::face {

// 0, with exactly 7 bytes of the new group's identifier in `groupId`; -1 for a null argument
// or a refusal (reported on standard output).
// Serves SDK_FaceCompareGroupAdd.
int64_t addGroup(int64_t login, const char* name, char* groupId, int32_t waitMs);
// 0; -1 for a null argument, a failed lookup or a refused change (both reported).
// Serves SDK_FaceCompareGroupUpdate.
int64_t renameGroup(int64_t login, const char* groupId, const char* name, int32_t waitMs);
// 0; -1 for a null argument or a refusal (reported).
// Serves SDK_FaceCompareGroupDel.
int64_t deleteGroup(int64_t login, const char* groupId, int32_t waitMs);

}  // namespace keldan::face
