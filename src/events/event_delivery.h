// Handing events to the host: the event record (kind 20) and its pictures (kind 21), numbered
// by EventSerial, through the login's message holder and its switches.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::events {

// The next serial: 0, 1, ... 1048577, then 0 again, one atomic step per event.
uint64_t nextEventSerial();
// For tests: the value the next call of nextEventSerial returns.
void setEventSerial(uint64_t next);

// Hands ready records to the login's message holder: the event (kind 20) when the events switch
// is on, the pictures (kind 21) when the pictures switch is on and the record holds any; either
// may be null. Both get the login's host device id.
void DeliverRecords(int64_t login, SDK_EVENT_INFO* event, SDK_EVENT_PICTURES* pictures);

// A plain event (the event-specific part zero) and, when `pictureSize` is not 0, a one-entry
// picture record with the device's buffer.
void DeliverEvent(int64_t login, int32_t channel, int32_t deviceEventNumber, uint32_t eventCode,
                  const uint32_t* dateTime, const uint8_t* picture, uint32_t pictureSize);

// An event whose event-specific part the caller has filled; `pictures` may be null.
void DeliverEventRecord(int64_t login, SDK_EVENT_INFO* event, SDK_EVENT_PICTURES* pictures,
                        int32_t channel, int32_t deviceEventNumber, uint32_t eventCode,
                        const uint32_t* dateTime);

}  // namespace keldan::events
