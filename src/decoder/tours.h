// Window tours of video-wall decoders: TourRegistry, the process-wide table from a screen's
// channel to its CPlanThread, guarded by TourRegistryLock (always taken exclusively). Tours
// are built by plan applications; the host pauses and resumes windows; a new wall layout and
// cleanup stop them all; a decoder login hands every tour its new login handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoder/plan_thread.h"
#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

// Gives every registered tour the login handle, whichever decoder it was started for.
void RebindTours(int64_t login);
// Stops every tour (every stop flag first, then every join) and empties the registry.
void StopAllTours();

// Serves SDK_SetNvdWindowVideoToor.
int64_t setWindowTour(const char* screen, int64_t window, uint8_t enable);

// For plan applications, each under TourRegistryLock:
// stops the channel's tour, forgets its lists and states and unregisters it;
void removeTour(int64_t channel);
// appends sources to a window of the channel's tour, registering a new (not started) tour when
// the channel has none;
void addTourSources(int64_t channel, int64_t window, const std::vector<TourSourceRecord>& sources);
// starts the channel's tour, if one is registered; false (and the tour unregistered) when its
// thread cannot be started.
bool startTour(int64_t channel, int64_t login, const std::string& screenId);

// The channel's tour, or null; and how many are registered (for tests and benchmarks).
std::shared_ptr<CPlanThread> tourOf(int64_t channel);
size_t tourCount();

}  // namespace keldan::decoder
