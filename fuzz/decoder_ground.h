// The ground of the decoder targets: before each input the stand-in's decoder is put in a known
// state (its walls, screens without windows, honest replies, no cards or cameras) and the
// adapter's screen map is read from it again, so that an input never depends on the inputs
// before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qxsim.h"

namespace keldan::fuzz {

// Two walls for a target to fill: zeroed, with their sizes set, each time it is asked for.
MonitorWallRecord* freshWalls();

// Gives the decoder `count` walls (its screens those of the first wall in use), honest replies
// and no cards or cameras; the adapter's screen map is read again.
void useWalls(const MonitorWallRecord* walls, int32_t count);

// The standard wall: kScreens screens side by side, one cell and one output each, identified
// by screenId(k). resetScreens gives it to the decoder (the first time only: the walls are
// large) with no window on any screen, honest replies and no cards or cameras, and reads the
// adapter's screen map again.
constexpr size_t kScreens = 3;
std::string screenId(size_t k);
void resetScreens();

// Replies of a decoder that writes what it has.
QXSIM_DECODER_QUIRKS honestReplies();

}  // namespace keldan::fuzz
