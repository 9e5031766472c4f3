// Arming and disarming a face group on a channel: the device compares the faces seen there
// with the group's persons.
#pragma once

#include <cstdint>

namespace keldan::face {

// 0; -1 for a null group identifier or a refusal (reported on standard output).
// Serves SDK_FaceCompareGroupArm.
int64_t armGroup(int64_t login, int64_t channel, const char* groupId, uint32_t similarity,
                 int32_t waitMs);
// 0; -1 for a null group identifier or a refusal (reported).
// Serves SDK_FaceCompareGroupDisrm.
int64_t disarmGroup(int64_t login, int64_t channel, const char* groupId, int32_t waitMs);

}  // namespace keldan::face
