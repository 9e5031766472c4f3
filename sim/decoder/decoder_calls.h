// What every decoder call of the stand-in shares: the journal scope, scripted results, the
// login check, and the decoder behind the login.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>

#include "sim/decoder/decoder_state.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

namespace qxsim {

// Runs `body(decoder, login)` under the simulator's lock for a call on a decoder's login; the
// body gives 0 or the error the call fails with.
template <class Body>
QXBOOL onDecoder(Call& call, int64_t login, Body&& body) {
    if (call.scripted()) return scriptedResult(call);
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = loginError(sim, login)) return failed(call, error);
    DeviceDecoder& decoder = sim.deviceOfLogin(login)->decoder;
    if (!decoder.present) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (const uint32_t error = body(decoder)) return failed(call, error);
    return succeeded(call);
}

// A record the caller passed, read as the library reads it: present and of its own size.
template <class Record>
bool readRecord(const void* pointer, Record& record) {
    if (!pointer) return false;
    std::memcpy(&record, pointer, sizeof record);
    return record.size == sizeof record;
}

// The window of a screen; null, with the error the call fails with, when either is unknown.
inline DecoderWindow* windowOf(DeviceDecoder& decoder, int32_t channel, uint32_t window,
                               uint32_t& error) {
    error = QXNETSDK_ERROR_NOT_FOUND;
    DecoderScreen* screen = decoder.screen(channel);
    if (!screen) return nullptr;
    const auto found = screen->windows.find(window);
    if (found == screen->windows.end()) return nullptr;
    error = 0;
    return &found->second;
}

inline bool validRect(const WindowRect& rect) {
    return rect.left < rect.right && rect.top < rect.bottom && rect.right <= 8192 &&
           rect.bottom <= 8192;
}

}  // namespace qxsim
