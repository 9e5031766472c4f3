// The text part of a waste-bin event from the HTTP event stream: key=value lines that become an
// event record.
#pragma once

#include <cstdint>
#include <string_view>

#include "keldan.h"

namespace keldan::events {

// Reads the lines of an event text. A "Start" event with a channel, a UTC time and an index
// that are all 32-bit decimal numbers becomes an event record, numbered by EventSerial and
// delivered for the login (kind 20, when its events switch is on). Anything else gives a
// zeroed record and delivers nothing. Returns the record either way: the pictures that follow
// take their channel and event id from it.
SDK_EVENT_INFO ParseEventText(std::string_view text, int64_t login);

}  // namespace keldan::events
