// The intelligent-analysis events the stand-in builds itself: records laid out as the device
// sends them, with JPEG pictures made by the stand-in.
#pragma once

#include <cstdint>
#include <vector>

#include "qxsim.h"
#include "sim/events/picture_subscription.h"

namespace qxsim {

constexpr uint32_t kVehicleEventType = 0x17;
constexpr uint32_t kVehicleRecordSize = 9272;
constexpr uint32_t kTwoPictureEventType = 0x1A;
constexpr uint32_t kTwoPictureRecordSize = 3132;

// A vehicle seen on a channel: the record, and a picture buffer of the scene, then the vehicle
// cut-out, then (with plateCutout) the plate cut-out. `eventNumber` is the device's number of
// the event, used when the vehicle has none of its own.
PictureEvent vehicleEvent(int32_t channel, const QXSIM_VEHICLE& vehicle, int32_t eventNumber);

// A two-picture object event: `pictures` callbacks (0..2; with 0 one callback without a
// picture) with the same record, each with a picture of its own.
std::vector<PictureEvent> twoPictureEvents(int32_t channel, int32_t eventNumber, int32_t pictures,
                                           bool largerSecond);

// The next number of an event raised without one of its own. Lock not held.
int32_t nextEventNumber();

// The time of a record: `time` itself, or the current local time when it is all zero.
QXNETSDK_TIME eventTime(const QXNETSDK_TIME& time);

}  // namespace qxsim
