// Control API: a decoder's walls, windows, switches, cards, outputs, cameras and quirks.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "sim/decoder/decoder_calls.h"
#include "sim/frame/simulator.h"

using qxsim::DecoderScreen;
using qxsim::DeviceDecoder;

namespace {

// Runs `use` on the decoder under the simulator's lock; false for an unknown device or one
// that is not a decoder.
template <class Use>
bool withDecoder(int64_t device, Use&& use) {
    // The lock is held for as long as the callback runs. A std::mutex cannot be taken twice by one
    // thread, so a callback must not call withDecoder or another function that takes this lock.
    qxsim::Simulator& sim = qxsim::simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    const auto found = sim.devices.find(device);
    if (found == sim.devices.end() || !found->second.decoder.present) return false;
    // The reference is protected only during this call, so callbacks copy out what they need
    // instead of keeping pointers into the decoder.
    use(found->second.decoder);
    return true;
}

// Returns the number of items there are, not the number copied: five items with capacity 2 copy
// two and return 5. A null out merely asks for the count, and a negative capacity counts as 0.
template <class Item>
int32_t copyOut(const std::vector<Item>& items, Item* out, int32_t capacity) {
    const size_t count = std::min<size_t>(items.size(), capacity > 0 ? capacity : 0);
    if (out) std::copy_n(items.begin(), count, out);
    return static_cast<int32_t>(items.size());
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetDecoderWalls(int64_t device, const MonitorWallRecord* walls,
                                          int32_t count) {
    // One or two walls are accepted; other counts and a null pointer are refused before the device
    // is looked up.
    if (!walls || count < 1 || count > 2) return 0;
    // The byte copies are made before the lock is taken, so it is held just for handing them over.
    std::vector<std::vector<uint8_t>> copies;
    for (int32_t i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&walls[i]);
        copies.emplace_back(bytes, bytes + sizeof(MonitorWallRecord));
    }
    return withDecoder(
        device, [&](DeviceDecoder& decoder) { qxsim::setWalls(decoder, std::move(copies)); });
}

QXNETSDK_API QXBOOL QXSIM_GetDecoderWall(int64_t device, int32_t index, MonitorWallRecord* wall) {
    // The result of withDecoder is ignored because it would be true even for a bad index; found is
    // set once a wall has been copied.
    bool found = false;
    withDecoder(device, [&](const DeviceDecoder& decoder) {
        if (!wall || index < 0 || static_cast<size_t>(index) >= decoder.walls.size()) return;
        std::memcpy(wall, decoder.walls[static_cast<size_t>(index)].data(), sizeof *wall);
        found = true;
    });
    return found;
}

QXNETSDK_API int32_t QXSIM_DecoderScreenCount(int64_t device) {
    // Stays -1 for an unknown device or one without a decoder, while 0 means a decoder with no
    // screens.
    int32_t count = -1;
    withDecoder(device, [&](const DeviceDecoder& decoder) {
        count = static_cast<int32_t>(decoder.screens.size());
    });
    return count;
}

QXNETSDK_API int32_t QXSIM_OpenDecoderWindow(int64_t device, int32_t channel,
                                             const WindowRect* rect, int32_t value) {
    int32_t opened = -1;
    withDecoder(device, [&](DeviceDecoder& decoder) {
        DecoderScreen* screen = decoder.screen(channel);
        // The rectangle and value are stored as given, whereas QXNETSDK_OpenSplitWindow checks the
        // rectangle and derives the value from the number of windows. The limit on windows is the
        // same.
        if (!screen || !rect || screen->windows.size() >= QXSIM_DECODER_MAX_WINDOWS) return;
        // Picks the lowest unused number, the same rule QXNETSDK_OpenSplitWindow follows.
        uint32_t number = 0;
        while (screen->windows.count(number))
            ++number;
        qxsim::DecoderWindow& window = screen->windows[number];
        window.number = number;
        window.rect = *rect;
        window.value = value;
        opened = static_cast<int32_t>(number);
    });
    return opened;
}

QXNETSDK_API int32_t QXSIM_DecoderWindows(int64_t device, int32_t channel,
                                          QXSIM_DECODER_WINDOW* windows, int32_t capacity) {
    // The result is -1 for a missing decoder or screen and 0 for a screen without windows.
    int32_t count = -1;
    withDecoder(device, [&](DeviceDecoder& decoder) {
        const DecoderScreen* screen = decoder.screen(channel);
        if (!screen) return;
        // The entries are built in full first, so that copyOut can return the total even when the
        // caller's array is shorter.
        std::vector<QXSIM_DECODER_WINDOW> listed;
        for (const auto& [number, window] : screen->windows) {
            QXSIM_DECODER_WINDOW entry{};
            entry.window = number;
            entry.value = window.value;
            entry.rect = window.rect;
            entry.audio = window.audio ? 1 : 0;
            entry.sourceCount = static_cast<int32_t>(window.sources.size());
            // The first source stands for what the window shows. Without sources the entry keeps
            // its zeroes, so sourceCount has to be read first.
            if (!window.sources.empty()) entry.shown = window.sources.front();
            listed.push_back(entry);
        }
        count = copyOut(listed, windows, capacity);
    });
    return count;
}

QXNETSDK_API int32_t QXSIM_DecoderWindowSources(int64_t device, int32_t channel, uint32_t window,
                                                TourSourceRecord* sources, int32_t capacity) {
    int32_t count = -1;
    withDecoder(device, [&](DeviceDecoder& decoder) {
        uint32_t error = 0;
        // The reason windowOf gives is dropped: a missing window ends as -1, just like a missing
        // decoder. A window without sources gives 0.
        if (const qxsim::DecoderWindow* found = qxsim::windowOf(decoder, channel, window, error))
            count = copyOut(found->sources, sources, capacity);
    });
    return count;
}

QXNETSDK_API int32_t QXSIM_DecoderSwitches(int64_t device, QXSIM_DECODER_SWITCH* switches,
                                           int32_t capacity) {
    int32_t count = -1;
    // Reading leaves the switches in place, so a second call returns them again until
    // QXSIM_ClearDecoderSwitches empties the list.
    withDecoder(device, [&](const DeviceDecoder& decoder) {
        count = copyOut(decoder.switches, switches, capacity);
    });
    return count;
}

QXNETSDK_API QXBOOL QXSIM_ClearDecoderSwitches(int64_t device) {
    return withDecoder(device, [](DeviceDecoder& decoder) { decoder.switches.clear(); });
}

QXNETSDK_API QXBOOL QXSIM_SetDecoderCards(int64_t device, const QXSIM_DECODER_CARD* cards,
                                          int32_t count) {
    // A count of 0 may come with a null pointer and gives setCards an empty list. The negative
    // check must precede the vector, whose length comes from count.
    if (count < 0 || count > QXSIM_DECODER_MAX_CARDS || (count > 0 && !cards)) return 0;
    std::vector<QXSIM_DECODER_CARD> given(cards, cards + count);
    return withDecoder(device,
                       [&](DeviceDecoder& decoder) { qxsim::setCards(decoder, std::move(given)); });
}

QXNETSDK_API QXBOOL QXSIM_DecoderOutput(int64_t device, int32_t output,
                                        QXSIM_DECODER_OUTPUT* state) {
    bool found = false;
    withDecoder(device, [&](const DeviceDecoder& decoder) {
        const auto entry = decoder.outputs.find(output);
        // A null state gives 0 just as an unknown output does, so 0 does not tell the two apart.
        if (entry == decoder.outputs.end() || !state) return;
        *state = entry->second.state;
        found = true;
    });
    return found;
}

QXNETSDK_API QXBOOL QXSIM_SetDecoderOutputCaps(int64_t device, int32_t output, int32_t value1,
                                               int32_t value2) {
    bool found = false;
    withDecoder(device, [&](DeviceDecoder& decoder) {
        const auto entry = decoder.outputs.find(output);
        if (entry == decoder.outputs.end()) return;
        // QXNETSDK_GetSplitCaps reports these two values for the output from now on.
        entry->second.state.splitValue1 = value1;
        entry->second.state.splitValue2 = value2;
        found = true;
    });
    return found;
}

QXNETSDK_API int32_t QXSIM_DecoderNamesShown(int64_t device) {
    // There are three results: -1 for no decoder, 0 for names hidden and 1 for names shown.
    int32_t shown = -1;
    withDecoder(device, [&](const DeviceDecoder& decoder) { shown = decoder.namesShown ? 1 : 0; });
    return shown;
}

QXNETSDK_API QXBOOL QXSIM_SetDecoderCameras(int64_t device, const QXSIM_DECODER_CAMERA* cameras,
                                            int32_t count) {
    if (count < 0 || count > QXSIM_DECODER_MAX_CAMERAS || (count > 0 && !cameras)) return 0;
    std::vector<QXSIM_DECODER_CAMERA> given(cameras, cameras + count);
    // The new list replaces the old one whole, so a count of 0 removes all cameras.
    return withDecoder(device, [&](DeviceDecoder& decoder) { decoder.cameras = std::move(given); });
}

QXNETSDK_API QXBOOL QXSIM_SetDecoderQuirks(int64_t device, const QXSIM_DECODER_QUIRKS* quirks) {
    if (!quirks) return 0;
    // All quirks are replaced together. The count overrides, such as cardsReported or
    // windowsReturned, are off when negative, so a zero-filled record makes the calls report
    // counts of 0; set them to -1 to get the true counts.
    return withDecoder(device, [&](DeviceDecoder& decoder) { decoder.quirks = *quirks; });
}

}  // extern "C"
