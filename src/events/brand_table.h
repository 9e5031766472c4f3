// The vehicle brand names that event decoding reports.
#pragma once

namespace keldan::events {

// Releases what the brand table holds (at cleanup).
void ReleaseBrandTable();

}  // namespace keldan::events
