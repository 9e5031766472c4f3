#include "events/snapshots.h"

namespace keldan::events {

// Snapshot delivery arrives with the snapshot family; until then nothing is pending.
void OnSnapPicture(int64_t, const uint8_t*, uint32_t, uint32_t, uint32_t, uint64_t) {}

void ClearSnapRegistry() {}

}  // namespace keldan::events
