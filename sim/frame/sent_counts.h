// What the library has handed the adapter's callbacks since the last reset, each counted as
// its callback is called: a long run compares it with what reached the host.
#pragma once

#include "qxsim.h"

namespace qxsim {

enum class Sent { liveBlock, jobBlock, message, pictureEvent };

void countSent(Sent what);
QXSIM_SENT_COUNTS sentCounts();
void resetSentCounts();

}  // namespace qxsim
