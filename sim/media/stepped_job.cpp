#include "sim/media/stepped_job.h"

#include <cstring>

#include "sim/frame/sent_counts.h"

namespace qxsim {

SteppedJob::SteppedJob(Kind kind, int64_t handle, int64_t device,
                       const QXSIM_JOB_SETTINGS& settings,
                       Registered<QXNETSDK_DOWNLOAD_DATA_CALLBACK> data)
    : Job(kind, handle, device, settings.stepsPerSecond), settings_(settings), data_(data) {}

bool SteppedJob::stepOnThread(int32_t steps, bool wait) {
    return post(
        [this, steps] {
            for (int32_t i = 0; i < steps && !stopped(); ++i)
                step();
        },
        wait);
}

bool SteppedJob::reportOnThread(uint32_t total, uint32_t done, bool wait) {
    return post([this, total, done] { report(total, done); }, wait);
}

bool SteppedJob::pushOnThread(uint32_t dataType, const void* data, uint32_t length, bool wait) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint8_t> copy(bytes, bytes ? bytes + length : bytes);
    return post(
        [this, dataType, copy = std::move(copy)] {
            sendData(dataType, copy.data(), static_cast<uint32_t>(copy.size()));
        },
        wait);
}

uint32_t SteppedJob::beginStep() {
    const uint32_t number = ++steps_;
    if (number % 4 == 0) {
        // A system block: "QXSY", the step number, then zeros.
        uint8_t system[kSystemBlockSize] = {'Q', 'X', 'S', 'Y'};
        std::memcpy(system + 4, &number, sizeof number);
        sendData(kSystemDataType, system, sizeof system);
    }
    return number;
}

void SteppedJob::sendData(uint32_t dataType, const uint8_t* data, uint32_t length) {
    if (stopped()) return;
    sending(dataType, data, length);
    blocksSent_.fetch_add(1);
    if (deliver(data_.function, handle(), dataType, data, length, data_.user) &&
        dataType == QXNETSDK_DATA_STREAM)
        countSent(Sent::jobBlock);
}

}  // namespace qxsim
