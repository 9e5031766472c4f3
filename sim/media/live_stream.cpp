#include "sim/media/live_stream.h"

#include <algorithm>
#include <cstring>

#include "sim/frame/sent_counts.h"

namespace qxsim {

void fillLiveBlock(uint8_t* block, uint32_t size, uint32_t sequence, int32_t channel) {
    uint8_t header[kLiveBlockHeader] = {'Q', 'X', 'L', 'V'};
    std::memcpy(header + 4, &sequence, 4);
    std::memcpy(header + 8, &channel, 4);
    std::memcpy(header + 12, &size, 4);
    std::memcpy(block, header, std::min(size, kLiveBlockHeader));
    for (uint32_t i = kLiveBlockHeader; i < size; ++i)
        block[i] = static_cast<uint8_t>(sequence * 31u + i);
}

LiveStream::LiveStream(int64_t handle, int64_t device, int32_t channel,
                       const QXSIM_STREAM_SETTINGS& settings)
    : Job(Kind::live, handle, device, settings.framesPerSecond),
      channel_(channel),
      settings_(settings) {}

void LiveStream::setCallback(Registered<QXNETSDK_REALDATA_CALLBACK> callback) {
    std::lock_guard<std::mutex> guard(stateLock_);
    callback_ = callback;
}

Registered<QXNETSDK_REALDATA_CALLBACK> LiveStream::callback() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return callback_;
}

bool LiveStream::push(uint32_t dataType, const void* data, uint32_t length, bool wait) {
    if (!callback().function) return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::vector<uint8_t> copy(bytes, bytes ? bytes + length : bytes);
    const uint32_t size = bytes ? length : 0;
    return post(
        [this, dataType, copy = std::move(copy), size] { send(dataType, copy.data(), size); },
        wait);
}

void LiveStream::paced() {
    ++sequence_;
    block_.resize(settings_.blockSize);
    fillLiveBlock(block_.data(), settings_.blockSize, sequence_, channel_);
    const bool other = settings_.otherTypeEvery > 0 && sequence_ % settings_.otherTypeEvery == 0;
    send(other ? 1u : QXNETSDK_DATA_STREAM, block_.data(), settings_.blockSize);
}

void LiveStream::send(uint32_t dataType, const uint8_t* data, uint32_t length) {
    const Registered<QXNETSDK_REALDATA_CALLBACK> target = callback();
    if (!target.function || stopped()) return;
    blocksSent_.fetch_add(1);
    if (deliver(target.function, handle(), dataType, data, length, target.user) &&
        dataType == QXNETSDK_DATA_STREAM)
        countSent(Sent::liveBlock);
}

}  // namespace qxsim
