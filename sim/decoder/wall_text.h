// The stand-in's text of "MonitorWall": a line "[MonitorWall]" and one "key=value" line per
// field of each wall, screen and output, e.g.
//     Wall[0].Name=Main wall
//     Wall[0].Screen[1].Cells=2,0,3,1
//     Wall[0].Screen[1].Output[0].Number=4
// Only the screens and outputs that the counts name are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qxsim.h"

namespace qxsim {

constexpr size_t kMaxWallsInText = 2;

// The text of walls of MonitorWallRecord bytes each. Counts are written as they are, and the
// screens and outputs they name as far as the record holds them.
std::string wallText(const std::vector<const uint8_t*>& walls);

// Writes the fields the text gives into consecutive wall records at `records` (as many as
// `capacity` walls; walls of the text beyond that are skipped, walls it does not name are not
// touched). False when the text is not a wall text.
bool parseWallText(std::string_view text, uint8_t* records, size_t capacity);

// The number of walls a text names (its largest wall index and one), 0 for none or a text that
// is not a wall text.
size_t wallsInText(std::string_view text);

}  // namespace qxsim
