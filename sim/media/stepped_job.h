// Playbacks and downloads: jobs that advance a step at a time, at their own pace or when the
// control API steps them. A step sends a data block (with a block of another data type before
// it every 4th step) and a position report.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "sim/media/media_jobs.h"

namespace qxsim {

static_assert(std::is_same_v<QXNETSDK_PLAYBACK_DATA_CALLBACK, QXNETSDK_DOWNLOAD_DATA_CALLBACK>);
static_assert(
    std::is_same_v<QXNETSDK_PLAYBACK_POSITION_CALLBACK, QXNETSDK_DOWNLOAD_POSITION_CALLBACK>);

// Size of the block of another data type that every 4th step sends first.
constexpr uint32_t kSystemBlockSize = 64;
// Data type of that block.
constexpr uint32_t kSystemDataType = 1;

class SteppedJob : public Job {
  public:
    SteppedJob(Kind kind, int64_t handle, int64_t device, const QXSIM_JOB_SETTINGS& settings,
               Registered<QXNETSDK_DOWNLOAD_DATA_CALLBACK> data);

    // These run on the job's thread; false when the job has stopped.
    bool stepOnThread(int32_t steps, bool wait);
    bool reportOnThread(uint32_t total, uint32_t done, bool wait);
    bool pushOnThread(uint32_t dataType, const void* data, uint32_t length, bool wait);

    virtual QXSIM_JOB_STATE state() const = 0;

  protected:
    // One step, on the job's thread.
    virtual void step() = 0;
    // The position callback with these values, on the job's thread.
    virtual void report(uint32_t total, uint32_t done) = 0;
    // Called on the job's thread with every block before it goes to the data callback.
    virtual void sending(uint32_t /*dataType*/, const uint8_t* /*data*/, uint32_t /*length*/) {}

    // Starts a step: its number (from 1), after the block of another type when it is due.
    uint32_t beginStep();
    void sendData(uint32_t dataType, const uint8_t* data, uint32_t length);
    int64_t blocksSent() const { return blocksSent_.load(); }

    const QXSIM_JOB_SETTINGS settings_;
    std::vector<uint8_t> block_;  // the job thread's buffer for the data it makes

  private:
    void paced() override { step(); }

    const Registered<QXNETSDK_DOWNLOAD_DATA_CALLBACK> data_;
    uint32_t steps_ = 0;  // the job thread's own
    std::atomic<int64_t> blocksSent_{0};
};

}  // namespace qxsim
