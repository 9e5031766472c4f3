// An open live stream: at its own pace it sends generated blocks of stream data to its data
// callback; the control API can push blocks of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "sim/media/media_jobs.h"

namespace qxsim {

// Size of the header each generated block starts with.
constexpr uint32_t kLiveBlockHeader = 16;

// A generated block: "QXLV", then the sequence number, the channel and the block size (u32
// each), then bytes derived from the sequence number.
void fillLiveBlock(uint8_t* block, uint32_t size, uint32_t sequence, int32_t channel);

class LiveStream final : public Job {
  public:
    LiveStream(int64_t handle, int64_t device, int32_t channel,
               const QXSIM_STREAM_SETTINGS& settings);

    void setCallback(Registered<QXNETSDK_REALDATA_CALLBACK> callback);
    Registered<QXNETSDK_REALDATA_CALLBACK> callback() const;
    int64_t blocksSent() const { return blocksSent_.load(); }
    int32_t channel() const { return channel_; }

    // Delivers a copy of the block on the stream's thread; false when there is no callback.
    bool push(uint32_t dataType, const void* data, uint32_t length, bool wait);

  private:
    void paced() override;
    void send(uint32_t dataType, const uint8_t* data, uint32_t length);

    const int32_t channel_;
    const QXSIM_STREAM_SETTINGS settings_;
    Registered<QXNETSDK_REALDATA_CALLBACK> callback_;  // guarded by stateLock_
    std::atomic<int64_t> blocksSent_{0};
    // The stream thread's own: the sequence number of the last generated block, and the
    // buffer it is made in (allocated on first use).
    uint32_t sequence_ = 0;
    std::vector<uint8_t> block_;
};

}  // namespace qxsim
