// Text attributes of vehicle events and the codes the host gets for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldan::events {

// Each lookup compares the whole text, case-sensitive; a text outside its table gives the
// table's fallback (255 for plates, 0 for vehicles and brands).
uint32_t plateTypeCode(std::string_view text);
uint32_t plateColourCode(std::string_view text);
uint32_t vehicleColourCode(std::string_view text);
uint32_t vehicleKindCode(std::string_view text);
// 1..181 in the order of the brand list, 0 for a brand it does not know.
uint32_t brandCode(std::string_view text);
// Number of brands the table knows.
size_t brandCount();

}  // namespace keldan::events
