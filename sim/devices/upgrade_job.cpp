#include "sim/devices/upgrade_job.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qxsim {

namespace {

// The version a device reports after an upgrade: the file's name without its folder and
// extension.
std::string versionOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "upgraded" : name;
}

}  // namespace

UpgradeJob::UpgradeJob(int64_t handle, int64_t device, Request request)
    : Job(Kind::upgrade, handle, device, request.settings.stepsPerSecond),
      request_(std::move(request)) {}

bool UpgradeJob::beginSending() {
    std::lock_guard<std::mutex> guard(stateLock_);
    if (sending_) return false;
    sending_ = true;
    return true;
}

bool UpgradeJob::stepOnThread(int32_t steps, bool wait) {
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        if (!sending_) return false;
    }
    auto self = std::static_pointer_cast<UpgradeJob>(shared_from_this());
    return post(
        [self, steps] {
            for (int32_t i = 0; i < steps; ++i)
                self->step();
        },
        wait);
}

bool UpgradeJob::reportOnThread(int32_t value1, int32_t value2, bool wait) {
    auto self = std::static_pointer_cast<UpgradeJob>(shared_from_this());
    return post([self, value1, value2] { self->report(value1, value2); }, wait);
}

void UpgradeJob::step() {
    const QXSIM_UPGRADE_SETTINGS& settings = request_.settings;
    const uint32_t steps = std::max<uint32_t>(settings.steps, 1);
    int32_t stage = 0, percent = 0;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        if (!sending_ || finished_) return;
        percent = static_cast<int32_t>(step_ * 100 / steps);  // reached before this step
        ++step_;
        if (step_ == settings.failAtStep) {
            failed_ = finished_ = true;
            stage = QXNETSDK_UPGRADE_FAILED;
        } else {
            percent = static_cast<int32_t>(step_ * 100 / steps);
            finished_ = step_ >= steps;
            stage = finished_                 ? QXNETSDK_UPGRADE_DONE
                    : step_ * 10 <= steps * 6 ? QXNETSDK_UPGRADE_SENDING
                                              : QXNETSDK_UPGRADE_WRITING;
        }
    }
    if (stage == QXNETSDK_UPGRADE_DONE) {
        Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        auto found = sim.devices.find(device());
        if (found != sim.devices.end()) {
            QXSIM_UPKEEP_STATE& counts = found->second.upkeep.counts;
            ++counts.upgrades;
            std::snprintf(counts.firmware, sizeof counts.firmware, "%s",
                          versionOf(request_.path).c_str());
        }
    }
    report(stage, percent);
}

void UpgradeJob::report(int32_t value1, int32_t value2) {
    deliver(request_.callback.function, request_.login, handle(), value1, value2,
            request_.callback.user);
}

QXSIM_UPGRADE_STATE UpgradeJob::state() const {
    QXSIM_UPGRADE_STATE state{};
    std::lock_guard<std::mutex> guard(stateLock_);
    state.sending = sending_;
    state.finished = finished_;
    state.failed = failed_;
    state.step = step_;
    state.steps = request_.settings.steps;
    state.fileSize = request_.fileSize;
    std::snprintf(state.path, sizeof state.path, "%s", request_.path.c_str());
    return state;
}

}  // namespace qxsim
