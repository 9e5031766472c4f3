#include "events/brand_table.h"

namespace keldan::events {

// The table arrives with event decoding; until then there is nothing to release.
void ReleaseBrandTable() {}

}  // namespace keldan::events
