// A device search: the answers of the fleet's devices, delivered one by one on the search's own
// thread. A broadcast search stays open until it is stopped; a search by addresses ends once
// its answers are out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/media/media_jobs.h"

namespace qxsim {

class SearchJob final : public Job {
  public:
    SearchJob(int64_t handle, Registered<QXNETSDK_SEARCH_CALLBACK> callback)
        : Job(Kind::search, handle, 0, 0), callback_(callback) {}

    // Queues one delivery per answer; with `wait`, returns once they have been made. False when
    // the search has stopped.
    bool answer(std::vector<QXNETSDK_SEARCH_DEVICE> answers, bool wait);
    // After the answers queued so far, the search ends and leaves the open searches.
    void endAfterAnswers();

  private:
    const Registered<QXNETSDK_SEARCH_CALLBACK> callback_;
};

// Lock held: the answers of the devices that hear a broadcast, or of those at one of the
// `addresses` (each compared up to its NUL or the end of its 64 bytes).
std::vector<QXNETSDK_SEARCH_DEVICE> broadcastAnswers(const Simulator& sim);
std::vector<QXNETSDK_SEARCH_DEVICE> addressAnswers(const Simulator& sim,
                                                   const std::vector<std::string_view>& addresses);

}  // namespace qxsim
