#include "sim/frame/sent_counts.h"

#include <atomic>

namespace qxsim {

namespace {

std::atomic<int64_t> counts[4] = {};

}  // namespace

void countSent(Sent what) {
    counts[static_cast<int>(what)].fetch_add(1, std::memory_order_relaxed);
}

QXSIM_SENT_COUNTS sentCounts() {
    return QXSIM_SENT_COUNTS{counts[0].load(), counts[1].load(), counts[2].load(),
                             counts[3].load()};
}

void resetSentCounts() {
    for (std::atomic<int64_t>& count : counts)
        count.store(0);
}

}  // namespace qxsim

extern "C" {

QXNETSDK_API void QXSIM_SentCounts(QXSIM_SENT_COUNTS* counts) {
    if (counts) *counts = qxsim::sentCounts();
}

}  // extern "C"
