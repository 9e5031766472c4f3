// What a video-loss entry of a device's log says: when it happened, packed into 32 bits, and
// the channel its text names.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldan::logs {

struct PackedTime {
    int64_t year;  // the device's year value, without a base year added
    int64_t month;
    int64_t day;
    int64_t hour;
    int64_t minute;
    int64_t second;
};

// Second in bits 0-5, minute 6-11, hour 12-16, day 17-21, month 22-25, year 26-31.
PackedTime unpackLogTime(uint32_t packed);

// The channel number of an entry's text: the part between the first '<' and the first '>'
// after it (from the text's start when there is no '<', to its end when there is no '>'), and
// in that part what follows the first ':' (all of it when there is none); there, the decimal
// digits at the start, after blanks. 0 when there are none; a number beyond 64 bits reads as
// the largest value, which names no channel.
uint64_t channelNumberOf(std::string_view text);

}  // namespace keldan::logs
