// A playback by time: it plays the span between two times, a step of stepSeconds at a time at
// normal speed, and can be paused, moved and made faster or slower.
#pragma once

#include "sim/media/stepped_job.h"

namespace qxsim {

class Playback final : public SteppedJob {
  public:
    Playback(int64_t handle, int64_t device, int32_t channel, uint32_t totalSeconds,
             const QXSIM_JOB_SETTINGS& settings,
             Registered<QXNETSDK_PLAYBACK_POSITION_CALLBACK> position,
             Registered<QXNETSDK_PLAYBACK_DATA_CALLBACK> data);

    void pause(bool paused);
    void seek(uint32_t offset);
    // Doubles or halves the speed; false when it is at its limit already.
    bool faster();
    bool slower();

    QXSIM_JOB_STATE state() const override;

    static constexpr int32_t kSlowest = -4;
    static constexpr int32_t kFastest = 4;

  private:
    void step() override;
    void report(uint32_t total, uint32_t done) override;

    const int32_t channel_;
    const uint32_t total_;
    const Registered<QXNETSDK_PLAYBACK_POSITION_CALLBACK> position_;
    // Guarded by stateLock_. Seconds played; fractional at slow speeds.
    double played_ = 0;
    bool paused_ = false;
    int32_t speedExponent_ = 0;
};

}  // namespace qxsim
