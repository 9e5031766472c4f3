// The screens of video-wall decoders: DecoderScreenMap, the one process-wide table from screen
// identifier to the channel the device library addresses it by, read from the decoder logged
// in last (a refresh for one decoder replaces the entries of every other), and the clearing of
// a screen's windows.
//
// Lock order of the decoder: plan apply lock -> TourRegistryLock -> a tour's lock ->
// DecoderScreenLock. PlanRegistryLock -> a scheduler's lock, never held while a plan is
// applied.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldan::decoder {

// Reads a decoder's screens again: the map is emptied and filled from the device's screen
// list; a failed query leaves it empty. Lookups wait while it runs.
void RefreshDecoderScreens(int64_t login);

// A screen identifier as the host passes it, read up to its NUL or the longest identifier a
// screen can have (127 characters and one more, so that a longer one never matches).
std::string_view hostScreenId(const char* screen);

// The screen's channel, -1 when the identifier is not in the map.
int32_t LookupScreenChannel(std::string_view screenId);

// Closes every window of one screen; with an empty identifier, of every screen in the map
// (which stays locked for the whole walk).
void ClearScreenWindows(int64_t login, std::string_view screenId);

}  // namespace keldan::decoder
