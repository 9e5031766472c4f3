// Video sources between the host's record (SDK_NVD_SOURCE) and the device library's
// (TourSourceRecord): the window-play conversion, the plan conversion, and the way back.
#pragma once

#include <string_view>

#include "frame/byte_view.h"
#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

// A zero-filled record with only its size and offset 4 set: a blank source.
TourSourceRecord blankSource();

// The window-play conversion: kind 3 is an RTSP URL, every other kind a device address.
TourSourceRecord windowSourceRecord(const SDK_NVD_SOURCE& source);
// The plan conversion: kind 4 a device address, kind 3 a URL, any other kind a blank source.
TourSourceRecord planSourceRecord(const SDK_NVD_SOURCE& source);

// The address part of an RTSP URL: what lies between the scheme prefix (seven characters, not
// compared) and the first '/' after it; empty when there is no such '/'.
std::string_view urlHostPart(std::string_view url);

// A source the device returned, into the host's record (the window-play read; the kind field
// is not written).
void readSourceRecord(frame::ByteView record, SDK_NVD_SOURCE& source);
// The source a window shows, into the host's record as the scene read gives it: a device
// address (kind 4) with its values; the dwell time is not written.
void readShownSource(frame::ByteView record, SDK_NVD_SOURCE& source);

}  // namespace keldan::decoder
