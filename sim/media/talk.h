// An open talk: audio to and from the device goes to the talk callback on the talk's thread.
// The simulated device echoes what it receives.
#pragma once

#include "sim/media/media_jobs.h"

namespace qxsim {

// Talk callback flags.
constexpr uint8_t kTalkCaptured = 0;    // captured locally, to send to the device
constexpr uint8_t kTalkFromDevice = 1;  // received from the device

class Talk final : public Job {
  public:
    Talk(int64_t handle, int64_t device, Registered<QXNETSDK_TALK_CALLBACK> callback);

    void setVolume(int32_t volume);
    // Carries audio to the device, which sends it back later, on the talk's thread.
    bool sendToDevice(const uint8_t* data, uint32_t length);
    void decoded(uint32_t length);
    // The talk callback gets a copy of the audio, on the talk's thread.
    bool deliverOnThread(const void* data, uint32_t length, uint8_t flag, bool wait);

    // The talk's own part of its state: volume and byte counts.
    QXSIM_TALK_STATE state() const;

  private:
    const Registered<QXNETSDK_TALK_CALLBACK> callback_;
    // Guarded by stateLock_.
    int32_t volume_ = 0;
    int64_t bytesToDevice_ = 0;
    int64_t bytesDecoded_ = 0;
};

}  // namespace qxsim
