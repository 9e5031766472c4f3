/*
 * Builds the bytes of a device message and delivers them to the process-wide message callback.
 * messageBuffer picks a layout by type: a fixed-size, zero-filled buffer with fields at set
 * offsets, or just the state bytes. raiseMessage copies the callback and the login's peer under
 * the simulator's lock, releases it, and runs the callback on the library's thread. Neither
 * function calls the other, so bytes from elsewhere can be raised too.
 */
#include "sim/events/device_messages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "sim/frame/sent_counts.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

// The caller must size the buffer so that offset + sizeof value fits. The type of the argument
// decides how many bytes are written.
template <class Value>
void put(std::vector<uint8_t>& buffer, size_t offset, Value value) {
    std::memcpy(buffer.data() + offset, &value, sizeof value);
}

std::vector<uint8_t> stateBytes(const QXSIM_MESSAGE& message) {
    if (!message.states) return {};
    return std::vector<uint8_t>(message.states, message.states + message.stateCount);
}

}  // namespace

int32_t raiseMessage(int64_t login, int32_t type, const void* buffer, uint32_t length, bool wait) {
    Simulator& sim = simulator();
    Registered<QXNETSDK_MESSAGE_CALLBACK> callback;
    std::pair<std::string, int32_t> peer;
    {
        // Held only for the two copies. A callback that needs this lock would deadlock if a
        // waiting caller still held it.
        std::lock_guard<std::mutex> guard(sim.lock);
        callback = sim.callbacks.message;
        peer = sim.peerOf(login);
    }
    if (!callback.function) return -1;
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    // The library owns the message buffer for the duration of the callback.
    auto message = std::make_shared<std::vector<uint8_t>>(bytes, bytes ? bytes + length : bytes);
    // The copy of a null buffer is empty, and data() of an empty vector need not be null, so the
    // fact is kept apart.
    const bool null = buffer == nullptr;
    // Shared because, without wait, the lambda can run after this function has returned.
    auto result = std::make_shared<int32_t>(-1);
    const bool ran = runOnLibraryThread(
        [=] {
            countSent(Sent::message);
            *result = callback.function(type, login, null ? nullptr : message->data(), length,
                                        peer.first.c_str(), peer.second, callback.user);
        },
        wait);
    if (!ran) return -1;
    return wait ? *result : 0;
}

std::vector<uint8_t> messageBuffer(int32_t type, const QXSIM_MESSAGE& message) {
    switch (static_cast<uint32_t>(type)) {
        case QXNETSDK_MESSAGE_ALARM_SUMMARY: {
            // Three blocks of 16 state bytes at 8, 24 and 40.
            std::vector<uint8_t> buffer(56, 0);
            const std::vector<uint8_t> states = stateBytes(message);
            // At most 48 bytes fit between offset 8 and the end at 56. With 20 states, 16 fill the
            // first block and four go to 24..27.
            std::copy_n(states.begin(), std::min<size_t>(states.size(), 48), buffer.begin() + 8);
            return buffer;
        }
        case 0x1101:
        case 0x1102:
        case 0x1103:
        case QXNETSDK_MESSAGE_INPUT_STATES:
        case 0x2102:
        case QXNETSDK_MESSAGE_MOTION_STATES:
        case 0x2104:
        case 0x2106:
        case 0x2107:
            return stateBytes(message);  // a state byte per entry
        case QXNETSDK_MESSAGE_DISK_ALARM: {
            std::vector<uint8_t> buffer(12, 0);
            put(buffer, 4, static_cast<uint32_t>(message.index));
            put(buffer, 8, message.value);
            return buffer;
        }
        case QXNETSDK_MESSAGE_DEVICE_ALARM: {
            std::vector<uint8_t> buffer(32, 0);
            put(buffer, 28, message.value);
            return buffer;
        }
        case QXNETSDK_MESSAGE_PLAIN_EVENT: {
            std::vector<uint8_t> buffer(60, 0);
            put(buffer, 4, message.channel);
            put(buffer, 16, message.time);  // six u32: year, month, day, hour, minute, second
            put(buffer, 52, message.eventNumber);
            put(buffer, 56, message.value);
            return buffer;
        }
        default:
            // An unlisted type is no error: it carries the state bytes, or nothing when the
            // message has none.
            return stateBytes(message);
    }
}

}  // namespace qxsim
