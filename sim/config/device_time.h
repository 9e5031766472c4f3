// The date and time a stand-in device accepts for its clock.
#pragma once

#include "qxsim.h"

namespace qxsim {

inline bool validDeviceTime(const QXNETSDK_TIME& time) {
    return time.year >= 1900 && time.year <= 9999 && time.month >= 1 && time.month <= 12 &&
           time.day >= 1 && time.day <= 31 && time.hour <= 23 && time.minute <= 59 &&
           time.second <= 59;
}

}  // namespace qxsim
