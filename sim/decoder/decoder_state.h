// The state of a stand-in decoder: its walls, the screens of the wall in use with their
// windows, cards and outputs, cameras, and the journal of window switches. Guarded by the
// simulator's lock like the rest of a device's state.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qxsim.h"

namespace qxsim {

struct DecoderWindow {
    uint32_t number = 0;
    WindowRect rect{};
    int32_t value = 0;
    bool audio = false;
    std::vector<TourSourceRecord> sources;
};

struct DecoderScreen {
    std::string id;
    std::map<uint32_t, DecoderWindow> windows;
    SplitModeRecord mode{};
};

struct DecoderOutput {
    QXSIM_DECODER_OUTPUT state{};
};

struct DeviceDecoder {
    bool present = false;                     // the device is a decoder
    std::vector<std::vector<uint8_t>> walls;  // MonitorWallRecord bytes, 1 or 2
    std::vector<DecoderScreen> screens;       // by channel: the wall in use's screens
    std::vector<QXSIM_DECODER_CARD> cards;
    std::map<int32_t, DecoderOutput> outputs;  // by output channel
    std::vector<QXSIM_DECODER_CAMERA> cameras;
    bool namesShown = false;
    QXSIM_DECODER_QUIRKS quirks{-1, -1, -1, -1, -1, -1, -1};
    std::vector<QXSIM_DECODER_SWITCH> switches;

    // The screen of a channel, or null.
    DecoderScreen* screen(int32_t channel);
};

// A decoder's starting state (nothing for another device type).
void seedDecoder(DeviceDecoder& decoder, const QXSIM_DEVICE& description);

// Replaces the walls and derives the screens from the first wall in use; screens that keep
// their identifier at their channel keep their windows.
void setWalls(DeviceDecoder& decoder, std::vector<std::vector<uint8_t>> walls);
// Replaces the cards and the outputs they have (outputs that stay keep their state).
void setCards(DeviceDecoder& decoder, std::vector<QXSIM_DECODER_CARD> cards);

// The screen list of device state type 71 into `buffer`; the bytes reported.
uint32_t writeScreenList(const DeviceDecoder& decoder, uint8_t* buffer, uint32_t size);

// Journals that a window was given sources (at least one).
void journalSwitch(DeviceDecoder& decoder, int64_t login, int32_t channel, uint32_t window,
                   int32_t kind, const std::vector<TourSourceRecord>& sources);

}  // namespace qxsim
