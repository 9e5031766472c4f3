// A firmware upgrade: opened by QXNETSDK_StartUpgradeEx with its file read, sent from
// QXNETSDK_SendUpgrade on, and reported a step at a time on its own thread, at its own pace or
// when the control API steps it.
#pragma once

#include <cstdint>
#include <string>

#include "sim/media/media_jobs.h"

namespace qxsim {

class UpgradeJob final : public Job {
  public:
    struct Request {
        int64_t login = 0;
        QXSIM_UPGRADE_SETTINGS settings{};
        std::string path;
        uint32_t fileSize = 0;
        Registered<QXNETSDK_UPGRADE_CALLBACK> callback;
    };

    UpgradeJob(int64_t handle, int64_t device, Request request);

    // The transfer begins; false when it had begun already.
    bool beginSending();
    // These run on the upgrade's thread; false when the upgrade has stopped or is not sent.
    bool stepOnThread(int32_t steps, bool wait);
    bool reportOnThread(int32_t value1, int32_t value2, bool wait);

    QXSIM_UPGRADE_STATE state() const;

  private:
    void paced() override { step(); }
    // One step, on the upgrade's thread.
    void step();
    void report(int32_t value1, int32_t value2);

    const Request request_;
    // Guarded by stateLock_.
    bool sending_ = false;
    bool finished_ = false;
    bool failed_ = false;
    uint32_t step_ = 0;
};

}  // namespace qxsim
