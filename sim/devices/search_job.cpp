#include "sim/devices/search_job.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace qxsim {

namespace {

std::string_view addressOf(const QXNETSDK_SEARCH_DEVICE& answer) {
    return textOfField(answer.address);
}

}  // namespace

bool SearchJob::answer(std::vector<QXNETSDK_SEARCH_DEVICE> answers, bool wait) {
    auto self = std::static_pointer_cast<SearchJob>(shared_from_this());
    auto shared = std::make_shared<const std::vector<QXNETSDK_SEARCH_DEVICE>>(std::move(answers));
    for (size_t i = 0; i < shared->size(); ++i) {
        const bool last = i + 1 == shared->size();
        if (!post(
                [self, shared, i] {
                    self->deliver(self->callback_.function, &(*shared)[i], self->callback_.user);
                },
                wait && last))
            return false;
    }
    return true;
}

void SearchJob::endAfterAnswers() {
    const int64_t search = handle();
    post(
        [search] {
            if (auto job = takeJob(search, Kind::search)) endJob(job);
        },
        false);
}

std::vector<QXNETSDK_SEARCH_DEVICE> broadcastAnswers(const Simulator& sim) {
    std::vector<QXNETSDK_SEARCH_DEVICE> answers;
    answers.reserve(sim.devices.size());
    for (const auto& [id, device] : sim.devices) {
        if (device.upkeep.discoverable) answers.push_back(searchAnswerOf(device));
    }
    return answers;
}

std::vector<QXNETSDK_SEARCH_DEVICE> addressAnswers(const Simulator& sim,
                                                   const std::vector<std::string_view>& addresses) {
    std::vector<QXNETSDK_SEARCH_DEVICE> answers;
    for (const auto& [id, device] : sim.devices) {
        if (!device.upkeep.discoverable) continue;
        QXNETSDK_SEARCH_DEVICE answer = searchAnswerOf(device);
        if (std::find(addresses.begin(), addresses.end(), addressOf(answer)) != addresses.end())
            answers.push_back(answer);
    }
    return answers;
}

}  // namespace qxsim
