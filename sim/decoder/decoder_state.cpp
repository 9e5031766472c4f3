/*
 * Builds and changes a decoder's state inside a simulated device, and reads two views of it back
 * out. The raw wall records and the card list are the source data: setWalls derives the screens
 * from the first wall in use, and setCards derives the outputs from the cards' ranges, both
 * carrying over state whose identity still matches. Seeding goes through the same two functions,
 * so a fresh decoder obeys the same rules as a reconfigured one. A screen's position in its vector
 * is its channel number. Nothing here takes the simulator's lock, so callers must hold it; the
 * switch clock is atomic because it is set outside that lock.
 */
#include "sim/decoder/decoder_state.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace qxsim {

namespace {

constexpr int32_t kDefaultSplitValue1 = 16;
constexpr int32_t kDefaultSplitValue2 = 4;
// Bounds the map that setCards builds, since a card's range may span far more channels than is
// sensible to create.
constexpr size_t kMaxOutputs = 4096;

std::atomic<int64_t (*)()> switchClock{nullptr};

// The pointer is loaded once into a local, so a store of null between the test and the call cannot
// lead to calling null.
int64_t switchNow() {
    if (int64_t(*const clock)() = switchClock.load()) return clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isDecoderType(uint8_t type) {
    return type == 26 || type == 41;
}

// Cuts longer text to size - 1 characters and leaves the rest zero, so the field ends in a NUL.
// `size` must be at least 1.
void setText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

// Screen `k` of the default wall: a 2 x 2 block of cells with four outputs.
void seedScreen(WallBlockRecord& block, const char* id, const char* name, int32_t firstColumn,
                int32_t firstOutput) {
    block.size = sizeof block;
    block.value4 = 1;
    block.value8 = 1;
    block.cellRangeSize = 20;
    block.firstColumn = firstColumn;
    block.firstRow = 0;
    // The last column and row are inclusive: firstColumn 2 covers columns 2 and 3.
    block.lastColumn = firstColumn + 1;
    block.lastRow = 1;
    block.outputCount = 4;
    for (int32_t j = 0; j < 4; ++j) {
        WallOutputEntry& output = block.outputs[j];
        output.size = sizeof output;
        // With firstOutput 4 the entries are outputs 4 to 7, named "TV4()" to "TV7()".
        output.output = firstOutput + j;
        std::snprintf(output.name, sizeof output.name, "TV%d()", firstOutput + j);
    }
    setText(block.name, sizeof block.name, name);
    setText(block.screenId, sizeof block.screenId, id);
}

std::string textOf(const char* field, size_t size) {
    // A field filled to its last byte has no NUL, so the search is bounded and the whole field is
    // then the text.
    const void* nul = std::memchr(field, '\0', size);
    return std::string(field, nul ? static_cast<const char*>(nul) - field : size);
}

// The first wall whose flag is 0, or null.
const MonitorWallRecord* wallInUse(const std::vector<std::vector<uint8_t>>& walls,
                                   MonitorWallRecord& scratch) {
    for (const std::vector<uint8_t>& bytes : walls) {
        uint32_t flag = 0;
        // Copied out of the bytes rather than read through a cast, which needs no alignment. Each
        // wall must hold at least one full record.
        std::memcpy(&flag, bytes.data() + offsetof(MonitorWallRecord, flag), sizeof flag);
        if (flag != 0) continue;
        std::memcpy(&scratch, bytes.data(), sizeof scratch);
        return &scratch;
    }
    return nullptr;
}

}  // namespace

DecoderScreen* DeviceDecoder::screen(int32_t channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= screens.size()) return nullptr;
    // Points into the vector, so it must not be kept across setWalls, which rebuilds the screens.
    return &screens[static_cast<size_t>(channel)];
}

void seedDecoder(DeviceDecoder& decoder, const QXSIM_DEVICE& description) {
    if (!isDecoderType(description.deviceType)) return;
    decoder.present = true;
    // Zeroed bytes leave the flag at 0, which is what makes wallInUse choose this wall.
    std::vector<uint8_t> bytes(sizeof(MonitorWallRecord), 0);
    auto* wall = reinterpret_cast<MonitorWallRecord*>(bytes.data());
    wall->size = sizeof(MonitorWallRecord);
    setText(wall->name, sizeof wall->name, "Main wall");
    wall->value68 = 20;
    wall->value72 = 20;
    wall->screenCount = 2;
    seedScreen(wall->screens[0], "screen-1", "Left", 0, 0);
    seedScreen(wall->screens[1], "screen-2", "Right", 2, 4);
    std::vector<std::vector<uint8_t>> walls;
    walls.push_back(std::move(bytes));
    setWalls(decoder, std::move(walls));
    // The ranges 0 to 3 and 4 to 7 cover the outputs that the two seeded screens name.
    setCards(decoder, {QXSIM_DECODER_CARD{1, QXNETSDK_CARD_HAS_OUTPUTS, 4, 0, 3},
                       QXSIM_DECODER_CARD{1, QXNETSDK_CARD_HAS_OUTPUTS, 4, 4, 7}});
    for (int32_t i = 0; i < 5; ++i) {
        QXSIM_DECODER_CAMERA camera{};
        std::snprintf(camera.cameraId, sizeof camera.cameraId, "camera-%d", i + 1);
        camera.channel = i;
        camera.listed = i < 4 ? 1 : 0;
        decoder.cameras.push_back(camera);
    }
}

void setWalls(DeviceDecoder& decoder, std::vector<std::vector<uint8_t>> walls) {
    decoder.walls = std::move(walls);
    // Taken aside before the rebuild so that the old screens can still be matched below.
    std::vector<DecoderScreen> previous = std::move(decoder.screens);
    decoder.screens.clear();
    auto scratch = std::make_unique<MonitorWallRecord>();
    const MonitorWallRecord* wall = wallInUse(decoder.walls, *scratch);
    // With no wall in use the decoder ends up with no screens, and the earlier windows are
    // dropped.
    if (!wall) return;
    // The count can come from a caller's text, so it is held to the array: -1 gives 0 screens.
    const auto count = static_cast<size_t>(std::clamp(wall->screenCount, 0, QXNETSDK_WALL_SCREENS));
    for (size_t k = 0; k < count; ++k) {
        const WallBlockRecord& block = wall->screens[k];
        DecoderScreen screen;
        screen.id = textOf(block.screenId, sizeof block.screenId);
        // Identifier and position must both match. If "screen-1" and "screen-2" swap places, both
        // start without windows.
        if (k < previous.size() && previous[k].id == screen.id) screen = std::move(previous[k]);
        decoder.screens.push_back(std::move(screen));
    }
}

void setCards(DeviceDecoder& decoder, std::vector<QXSIM_DECODER_CARD> cards) {
    decoder.cards = std::move(cards);
    std::map<int32_t, DecoderOutput> outputs;
    for (const QXSIM_DECODER_CARD& card : decoder.cards) {
        if (!card.present || !(card.flags & QXNETSDK_CARD_HAS_OUTPUTS)) continue;
        // The counter is 64-bit so that it can step past a lastOutput of INT32_MAX without
        // overflowing. A range whose last is below its first adds nothing.
        for (int64_t c = card.firstOutput; c <= card.lastOutput && outputs.size() < kMaxOutputs;
             ++c) {
            const auto channel = static_cast<int32_t>(c);
            // Looked up in the old map, which stays intact until the new one replaces it at the
            // end; channels no card covers any longer lose their state there.
            const auto kept = decoder.outputs.find(channel);
            DecoderOutput output;
            if (kept != decoder.outputs.end()) {
                output = kept->second;
            } else {
                output.state.splitValue1 = kDefaultSplitValue1;
                output.state.splitValue2 = kDefaultSplitValue2;
            }
            outputs[channel] = output;
        }
    }
    decoder.outputs = std::move(outputs);
}

uint32_t writeScreenList(const DeviceDecoder& decoder, uint8_t* buffer, uint32_t size) {
    const size_t fits = size / sizeof(ScreenListEntry);
    const size_t count = std::min(decoder.screens.size(), fits);
    for (size_t k = 0; k < count; ++k) {
        ScreenListEntry entry{};
        // The quirk changes just the size written in the entry; entries still lie sizeof entry
        // apart.
        entry.size = decoder.quirks.screenEntrySize >= 0
                         ? static_cast<uint32_t>(decoder.quirks.screenEntrySize)
                         : sizeof entry;
        std::strncpy(entry.screenId, decoder.screens[k].id.c_str(), sizeof entry.screenId - 1);
        entry.channel = static_cast<int32_t>(k);
        std::memcpy(buffer + k * sizeof entry, &entry, sizeof entry);
    }
    // A set quirk replaces the reported byte count, whatever was written to the buffer.
    if (decoder.quirks.screenBytes >= 0) return static_cast<uint32_t>(decoder.quirks.screenBytes);
    return static_cast<uint32_t>(count * sizeof(ScreenListEntry));
}

void journalSwitch(DeviceDecoder& decoder, int64_t login, int32_t channel, uint32_t window,
                   int32_t kind, const std::vector<TourSourceRecord>& sources) {
    QXSIM_DECODER_SWITCH entry{};
    entry.steadyNanos = switchNow();
    entry.login = login;
    entry.channel = channel;
    entry.window = window;
    entry.kind = kind;
    entry.sources = static_cast<int32_t>(sources.size());
    // The entry holds the number of sources but the details of the first one alone.
    if (!sources.empty()) {
        const TourSourceRecord& first = sources.front();
        entry.dwell = first.dwell;
        std::memcpy(entry.address, first.address, sizeof entry.address);
        std::memcpy(entry.url, first.url, sizeof entry.url);
    }
    decoder.switches.push_back(entry);
}

}  // namespace qxsim

extern "C" QXNETSDK_API void QXSIM_SetSwitchClock(int64_t (*steadyNanos)(void)) {
    // Null brings back the steady clock. A switch under way may still call the previous function,
    // so that must stay callable for a while.
    qxsim::switchClock.store(steadyNanos);
}
