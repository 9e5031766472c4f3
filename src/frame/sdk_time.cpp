#include "frame/sdk_time.h"

namespace keldan::frame {

QXNETSDK_TIME toLibraryTime(const SDK_TIME& time) {
    return QXNETSDK_TIME{static_cast<uint32_t>(time.year),   static_cast<uint32_t>(time.month),
                         static_cast<uint32_t>(time.day),    static_cast<uint32_t>(time.hour),
                         static_cast<uint32_t>(time.minute), static_cast<uint32_t>(time.second)};
}

SDK_TIME toHostTime(const QXNETSDK_TIME& time) {
    return SDK_TIME{kSdkTimeSize, time.year,   time.month, time.day,
                    time.hour,    time.minute, time.second};
}

}  // namespace keldan::frame
