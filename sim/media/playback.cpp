#include "sim/media/playback.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qxsim {

Playback::Playback(int64_t handle, int64_t device, int32_t channel, uint32_t totalSeconds,
                   const QXSIM_JOB_SETTINGS& settings,
                   Registered<QXNETSDK_PLAYBACK_POSITION_CALLBACK> position,
                   Registered<QXNETSDK_PLAYBACK_DATA_CALLBACK> data)
    : SteppedJob(Kind::playback, handle, device, settings, data),
      channel_(channel),
      total_(totalSeconds),
      position_(position) {}

void Playback::pause(bool paused) {
    std::lock_guard<std::mutex> guard(stateLock_);
    paused_ = paused;
}

void Playback::seek(uint32_t offset) {
    std::lock_guard<std::mutex> guard(stateLock_);
    played_ = std::min(offset, total_);
}

bool Playback::faster() {
    std::lock_guard<std::mutex> guard(stateLock_);
    if (speedExponent_ >= kFastest) return false;
    ++speedExponent_;
    return true;
}

bool Playback::slower() {
    std::lock_guard<std::mutex> guard(stateLock_);
    if (speedExponent_ <= kSlowest) return false;
    --speedExponent_;
    return true;
}

QXSIM_JOB_STATE Playback::state() const {
    QXSIM_JOB_STATE state{};
    state.kind = 1;
    state.total = total_;
    state.blocksSent = blocksSent();
    std::lock_guard<std::mutex> guard(stateLock_);
    state.paused = paused_;
    state.speedExponent = speedExponent_;
    state.done = static_cast<uint32_t>(played_);
    state.finished = played_ >= total_;
    return state;
}

void Playback::step() {
    uint32_t played;
    {
        // A paused playback, or one at its end, sends nothing.
        std::lock_guard<std::mutex> guard(stateLock_);
        if (paused_ || played_ >= total_) return;
        const double advance = settings_.stepSeconds * std::ldexp(1.0, speedExponent_);
        played_ = std::min<double>(total_, played_ + advance);
        played = static_cast<uint32_t>(played_);
    }
    const uint32_t number = beginStep();
    // Stream data: "QXPB", the step number, the channel and the seconds played, then bytes
    // derived from the step number.
    block_.resize(settings_.blockSize);
    uint8_t header[16] = {'Q', 'X', 'P', 'B'};
    std::memcpy(header + 4, &number, 4);
    std::memcpy(header + 8, &channel_, 4);
    std::memcpy(header + 12, &played, 4);
    std::memcpy(block_.data(), header, std::min<size_t>(block_.size(), sizeof header));
    for (size_t i = sizeof header; i < block_.size(); ++i)
        block_[i] = static_cast<uint8_t>(number * 17u + i);
    sendData(QXNETSDK_DATA_STREAM, block_.data(), settings_.blockSize);
    report(total_, played);
}

void Playback::report(uint32_t total, uint32_t done) {
    deliver(position_.function, handle(), total, done, position_.user);
}

}  // namespace qxsim
