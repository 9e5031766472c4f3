/*
 * Keeps a talk's volume and byte counts under stateLock_, and passes audio to the talk callback as
 * tasks posted to the job's thread.
 */
#include "sim/media/talk.h"

#include <vector>

namespace qxsim {

Talk::Talk(int64_t handle, int64_t device, Registered<QXNETSDK_TALK_CALLBACK> callback)
    : Job(Kind::talk, handle, device, 0), callback_(callback) {}

void Talk::setVolume(int32_t volume) {
    std::lock_guard<std::mutex> guard(stateLock_);
    volume_ = volume;
}

bool Talk::sendToDevice(const uint8_t* data, uint32_t length) {
    {
        // The bytes count even when the post below returns false; the lock ends with this block,
        // before posting.
        std::lock_guard<std::mutex> guard(stateLock_);
        bytesToDevice_ += length;
    }
    return deliverOnThread(data, length, kTalkFromDevice, false);
}

void Talk::decoded(uint32_t length) {
    std::lock_guard<std::mutex> guard(stateLock_);
    bytesDecoded_ += length;
}

bool Talk::deliverOnThread(const void* data, uint32_t length, uint8_t flag, bool wait) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The task owns this copy, so the caller may reuse its buffer at once. Null data with length
    // 160 arrives as 0 bytes.
    std::vector<uint8_t> copy(bytes, bytes ? bytes + length : bytes);
    return post(
        [this, flag, copy = std::move(copy)] {
            deliver(callback_.function, handle(), copy.data(), static_cast<uint32_t>(copy.size()),
                    flag, callback_.user);
        },
        wait);
}

// One lock spans the three reads, so they show the same moment.
QXSIM_TALK_STATE Talk::state() const {
    QXSIM_TALK_STATE state{};
    state.open = 1;
    std::lock_guard<std::mutex> guard(stateLock_);
    state.volume = volume_;
    state.bytesToDevice = bytesToDevice_;
    state.bytesDecoded = bytesDecoded_;
    return state;
}

}  // namespace qxsim
