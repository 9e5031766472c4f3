// A video-wall decoder's wall layout and screen list: one or two walls of any names, flags,
// screen counts (larger than a wall holds, or negative), screens of any cells, outputs and
// identifiers (texts filling their fields without a NUL, identifiers that come twice), carried
// by the device's text; and a screen list whose entries the device sizes and counts as it
// likes. The host's layout is the wall in use as the record must carry it, each screen with
// its channel; the adapter's screen map afterwards holds what the screen list said, however
// the device cut it. A layout read and written back gives the device the same cells, names
// and outputs wherever its cells are wider and higher than the rounding the write absorbs.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "decoder/screens.h"
#include "decoder_ground.h"
#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::HostRecords;
using keldan::fuzz::same;

constexpr int64_t kWait = 1000;
constexpr size_t kFilledScreens = 6;  // screens an input describes; the rest are empty
constexpr size_t kMaxWrittenScreens = 8;
constexpr int64_t kCellMargin = 60;

constexpr std::array<const char*, 4> kIds{"screen-1", "screen-2", "screen-2", ""};

// A value: mostly small, at times any.
int32_t smallOrAny(FuzzInput& input, int32_t range) {
    const uint8_t choice = input.u8();
    return choice < 0xF0 ? choice % range : input.i32();
}

void screenOf(FuzzInput& input, WallBlockRecord& block) {
    const uint8_t shape = input.u8();
    block.size = sizeof block;
    block.cellRangeSize = 20;
    block.firstColumn = smallOrAny(input, 6);
    block.firstRow = smallOrAny(input, 4);
    block.lastColumn =
        (shape & 1) ? keldan::fuzz::after(block.firstColumn, shape % 3) : smallOrAny(input, 8);
    block.lastRow =
        (shape & 2) ? keldan::fuzz::after(block.firstRow, shape % 2) : smallOrAny(input, 6);
    block.outputCount = (shape & 4) ? 1 + shape % 4 : smallOrAny(input, 160);
    for (int32_t j = 0; j < std::min(block.outputCount, QXNETSDK_WALL_OUTPUTS) && !input.empty();
         ++j) {
        block.outputs[j].size = sizeof(WallOutputEntry);
        block.outputs[j].output = (shape & 8) ? j : input.i32();
    }
    if (shape & 0x10) {
        keldan::fuzz::fillText(block.screenId, sizeof block.screenId, input);
    } else {
        const char* id = input.pick(kIds);
        std::memcpy(block.screenId, id, std::strlen(id));
    }
    if (shape & 0x20) keldan::fuzz::fillText(block.name, sizeof block.name, input);
}

int32_t wallsOf(FuzzInput& input, MonitorWallRecord* walls) {
    const uint8_t shape = input.u8();
    const int32_t count = 1 + (shape & 1);
    for (int32_t w = 0; w < count; ++w) {
        MonitorWallRecord& wall = walls[w];
        const uint8_t flag = input.u8();
        wall.flag = flag < 0xC0 ? 0 : flag;
        keldan::fuzz::fillText(wall.name, sizeof wall.name, input);
        wall.screenCount = smallOrAny(input, 8);
        for (size_t k = 0; k < kFilledScreens && !input.empty(); ++k)
            screenOf(input, wall.screens[k]);
        for (uint8_t patches = (shape >> 6); patches > 0; --patches)
            keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&wall), sizeof wall}, input);
        wall.size = sizeof wall;
    }
    return count;
}

std::string textOf(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

template <size_t N>
std::string textOf(const char (&field)[N]) {
    return textOf(field, N);
}

// A host field the read clears before it copies a device text into it.
template <size_t N, size_t M>
void clearedText(char (&field)[N], const char (&device)[M]) {
    std::memset(field, 0, N);
    keldan::fuzz::expectText(field, device);
}

// The device's wall in use: its first wall whose flag is 0.
const MonitorWallRecord* wallInUse(const MonitorWallRecord* walls, int32_t count) {
    for (int32_t w = 0; w < count; ++w) {
        if (walls[w].flag == 0) return &walls[w];
    }
    return nullptr;
}

// The wall the read takes: the parse fills two walls, and one the device did not send keeps
// the zeros it was prepared with, its flag among them.
const MonitorWallRecord* wallRead(const MonitorWallRecord* walls, int32_t count) {
    static const MonitorWallRecord* const unsent = new MonitorWallRecord{};
    const MonitorWallRecord* inUse = wallInUse(walls, count);
    return inUse || count == 2 ? inUse : unsent;
}

size_t screensOf(const MonitorWallRecord& wall) {
    return static_cast<size_t>(std::clamp(wall.screenCount, 0, QXNETSDK_WALL_SCREENS));
}

// Whether the `occurrence`-th call of a function in the journal succeeded.
bool succeeded(const char* function, int32_t occurrence = 0) {
    const int32_t index = QXSIM_JournalFind(function, occurrence);
    QXSIM_CALL call;
    return index >= 0 && QXSIM_JournalEntry(index, &call) && call.result != 0;
}

// ---- The screen map --------------------------------------------------------------------------

// The map the screen list gives: the device writes an entry of its screens, of the size it
// says, for each screen, and reports the bytes it says.
std::map<std::string, int32_t> screenMap(const MonitorWallRecord* inUse,
                                         const QXSIM_DECODER_QUIRKS& quirks) {
    std::map<std::string, int32_t> map;
    const size_t screens = inUse ? screensOf(*inUse) : 0;
    const uint32_t entrySize = screens > 0 && quirks.screenEntrySize >= 0
                                   ? static_cast<uint32_t>(quirks.screenEntrySize)
                                   : sizeof(ScreenListEntry);
    const uint32_t bytes = quirks.screenBytes >= 0
                               ? static_cast<uint32_t>(quirks.screenBytes)
                               : static_cast<uint32_t>(screens * sizeof(ScreenListEntry));
    if (entrySize == 0) return map;
    const size_t entries = std::min<size_t>(bytes / entrySize, QXNETSDK_SCREEN_LIST_ENTRIES);
    for (size_t k = 0; k < entries && k < screens; ++k) {
        const std::string id = textOf(inUse->screens[k].screenId);
        if (!id.empty()) map[id] = static_cast<int32_t>(k);
    }
    return map;
}

int32_t channelIn(const std::map<std::string, int32_t>& map, const std::string& id) {
    const auto found = map.find(id);
    return found == map.end() ? -1 : found->second;
}

// ---- The layout ------------------------------------------------------------------------------

struct Cell {
    int64_t width;
    int64_t height;
};

Cell cellOf(const MonitorWallRecord& wall) {
    int64_t largestColumn = 0;
    int64_t largestRow = 0;
    for (size_t k = 0; k < screensOf(wall); ++k) {
        largestColumn = std::max<int64_t>(largestColumn, wall.screens[k].lastColumn);
        largestRow = std::max<int64_t>(largestRow, wall.screens[k].lastRow);
    }
    return {8192 / (largestColumn + 1), 8192 / (largestRow + 1)};
}

void expectScreen(const WallBlockRecord& block, Cell cell,
                  const std::map<std::string, int32_t>& map, SDK_NVD_MATRIX_SCREEN& screen) {
    clearedText(screen.screenId, block.screenId);
    clearedText(screen.name, block.name);
    const int64_t columns = int64_t{block.lastColumn} - block.firstColumn + 1;
    const int64_t rows = int64_t{block.lastRow} - block.firstRow + 1;
    // A screen that spans no column keeps zero rectangles.
    const bool placed = columns >= 1;
    screen.left = placed ? block.firstColumn * cell.width : 0;
    screen.top = placed ? block.firstRow * cell.height : 0;
    screen.right = placed ? screen.left + columns * cell.width : 0;
    screen.bottom = placed ? screen.top + rows * cell.height : 0;
    const auto outputs =
        static_cast<size_t>(std::clamp(block.outputCount, 0, SDK_NVD_MAX_SCREEN_OUTPUTS));
    screen.outputCount = static_cast<int64_t>(outputs);
    screen.channel = channelIn(map, textOf(screen.screenId));
    for (size_t j = 0; j < outputs; ++j) {
        SDK_NVD_MATRIX_TV& tv = screen.outputs[j];
        std::snprintf(tv.output, sizeof tv.output, "%d", block.outputs[j].output);
        const auto index = static_cast<int64_t>(j);
        tv.left = placed ? (index % columns) * cell.width + screen.left : 0;
        tv.top = placed ? (index / columns) * cell.height + screen.top : 0;
        tv.right = placed ? tv.left + cell.width : 0;
        tv.bottom = placed ? tv.top + cell.height : 0;
    }
}

void expectLayout(const MonitorWallRecord& wall, const std::map<std::string, int32_t>& map,
                  SDK_NVD_MATRIX_CFG& matrix) {
    clearedText(matrix.name, wall.name);
    const size_t count = screensOf(wall);
    matrix.screenCount = static_cast<int64_t>(count);
    if (count < 1) return;
    const Cell cell = cellOf(wall);
    for (size_t k = 0; k < count; ++k)
        expectScreen(wall.screens[k], cell, map, matrix.screens[k]);
}

// ---- Written back ----------------------------------------------------------------------------

// Whether the write can take the layout: every screen's first output has a width and height.
bool writable(const MonitorWallRecord& wall) {
    const size_t count = screensOf(wall);
    if (count < 1 || count > kMaxWrittenScreens) return false;
    const Cell cell = cellOf(wall);
    if (cell.width <= 0 || cell.height <= 0) return false;
    for (size_t k = 0; k < count; ++k) {
        const WallBlockRecord& block = wall.screens[k];
        if (block.outputCount < 1 || int64_t{block.lastColumn} < block.firstColumn) return false;
    }
    return true;
}

void writeBack(const MonitorWallRecord& wall, const SDK_NVD_MATRIX_CFG& matrix) {
    const keldan::fuzz::StandInDevice& device = keldan::fuzz::decoder();
    const int64_t result = SDK_SetNvdMatrixCfg(device.login, 0, &matrix, kWait);
    if (!succeeded("QXNETSDK_PacketData")) {
        // Too large a layout for the device's text.
        check(result == SDK_FAILED);
        return;
    }
    check(result == SDK_OK);
    static MonitorWallRecord* const stored = new MonitorWallRecord;
    check(QXSIM_GetDecoderWall(device.device, 0, stored));
    const size_t count = screensOf(wall);
    check(stored->screenCount == static_cast<int32_t>(count) && stored->flag == 0 &&
          textOf(stored->name) == textOf(matrix.name).substr(0, 63));
    const Cell cell = cellOf(wall);
    for (size_t k = 0; k < count; ++k) {
        const WallBlockRecord& was = wall.screens[k];
        const WallBlockRecord& now = stored->screens[k];
        check(textOf(now.screenId) == textOf(matrix.screens[k].screenId) &&
              textOf(now.name) == textOf(matrix.screens[k].name).substr(0, 63));
        const auto outputs =
            static_cast<size_t>(std::clamp(was.outputCount, 0, SDK_NVD_MAX_SCREEN_OUTPUTS));
        check(now.outputCount == static_cast<int32_t>(outputs));
        for (size_t j = 0; j < outputs; ++j)
            check(now.outputs[j].output == was.outputs[j].output);
        const bool wholeCells = cell.width > kCellMargin && cell.height > kCellMargin &&
                                was.firstColumn >= 0 && was.firstRow >= 0 &&
                                was.lastRow >= was.firstRow;
        if (wholeCells)
            check(now.firstColumn == was.firstColumn && now.firstRow == was.firstRow &&
                  now.lastColumn == was.lastColumn && now.lastRow == was.lastRow);
    }
}

QXSIM_DECODER_QUIRKS screenListOf(FuzzInput& input) {
    QXSIM_DECODER_QUIRKS quirks = keldan::fuzz::honestReplies();
    const uint8_t shape = input.u8();
    constexpr std::array<int32_t, 5> kEntrySizes{0, 100, 199, 201, 400};
    if (shape & 1) quirks.screenEntrySize = input.pick(kEntrySizes);
    if (shape & 2) {
        const uint8_t entries = input.u8();
        quirks.screenBytes = entries < 0xF0 ? entries % 10 * 200 + (shape >> 4) : input.i32();
    }
    return quirks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& device = keldan::fuzz::decoder();
    MonitorWallRecord* walls = keldan::fuzz::freshWalls();
    const int32_t count = wallsOf(input, walls);
    keldan::fuzz::useWalls(walls, count);
    const MonitorWallRecord* inUse = wallInUse(walls, count);
    // The map as an honest screen list made it, for the channels of this read.
    const std::map<std::string, int32_t> before = screenMap(inUse, keldan::fuzz::honestReplies());
    const QXSIM_DECODER_QUIRKS quirks = screenListOf(input);
    check(QXSIM_SetDecoderQuirks(device.device, &quirks));
    const bool writeBackAsked = input.flag();

    QXSIM_JournalClear();
    const HostRecords<SDK_NVD_MATRIX_CFG> records;
    const int64_t result = SDK_GetNvdMatrixCfg(device.login, 0, records.host, kWait);
    const bool read = succeeded("QXNETSDK_GetNewDevConfig") && succeeded("QXNETSDK_ParseData");
    check(result == (read ? SDK_OK : SDK_FAILED));
    const MonitorWallRecord* readWall = wallRead(walls, count);
    if (read && readWall) expectLayout(*readWall, before, *records.expected);
    check(same(*records.host, *records.expected));

    // The screen list the read ended with, as the device cut it.
    const std::map<std::string, int32_t> after = screenMap(inUse, quirks);
    for (size_t k = 0; inUse && k < screensOf(*inUse); ++k) {
        const std::string id = textOf(inUse->screens[k].screenId);
        check(keldan::decoder::LookupScreenChannel(id) == channelIn(after, id));
    }
    check(keldan::decoder::LookupScreenChannel("screen-9") == channelIn(after, "screen-9"));

    if (writeBackAsked && read && inUse && writable(*inUse)) writeBack(*inUse, *records.host);
    return 0;
}
