#include "decoder/matrix.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "decoder/apply_lock.h"
#include "decoder/decoder_text.h"
#include "decoder/host_values.h"
#include "decoder/screens.h"
#include "decoder/tours.h"
#include "decoder/wall_coordinates.h"
#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr const char* kWallConfig = QXNETSDK_CONFIG_MONITOR_WALL;
constexpr uint32_t kReadTextSize = 131072;
constexpr uint32_t kWriteTextSize = 65536;
constexpr int32_t kWholeDevice = -1;
constexpr uint32_t kStoredWallValue = 20;
constexpr uint32_t kStoredBlockValue = 1;
constexpr uint32_t kCellRangeSize = 20;
// Absorbs the rounding of the host's coordinates when they are turned back into cells.
constexpr int64_t kCellMargin = 60;
constexpr size_t kWallWalls = 2;

constexpr size_t kWallBytes = sizeof(MonitorWallRecord);
constexpr size_t kBlockBytes = sizeof(WallBlockRecord);
constexpr size_t kOutputBytes = sizeof(WallOutputEntry);

// A screen of the wall as the device laid it out: its place in the record and its cells.
struct WallBlock {
    size_t at;  // offset of the block in the wall record
    int64_t firstColumn, firstRow, lastColumn, lastRow;
};

WallBlock blockOf(frame::ByteView wall, size_t k) {
    const size_t at = offsetof(MonitorWallRecord, screens) + k * kBlockBytes;
    return {at, wall.i32(at + offsetof(WallBlockRecord, firstColumn)),
            wall.i32(at + offsetof(WallBlockRecord, firstRow)),
            wall.i32(at + offsetof(WallBlockRecord, lastColumn)),
            wall.i32(at + offsetof(WallBlockRecord, lastRow))};
}

template <size_t N>
void copyDeviceText(frame::ByteView record, size_t offset, size_t width, char (&field)[N]) {
    const std::string_view text = record.text(offset, width);
    std::memset(field, 0, N);
    frame::copyText(field, text.data(), text.size());
}

// One screen of the wall into the host's screen record. A screen whose columns do not span at
// least one cell keeps zero rectangles (the outputs are placed by column).
void readScreen(frame::ByteView wall, const WallBlock& block, WallCell cell,
                SDK_NVD_MATRIX_SCREEN& screen) {
    copyDeviceText(wall, block.at + offsetof(WallBlockRecord, screenId),
                   sizeof(WallBlockRecord::screenId), screen.screenId);
    copyDeviceText(wall, block.at + offsetof(WallBlockRecord, name), sizeof(WallBlockRecord::name),
                   screen.name);
    const int64_t columns = block.lastColumn - block.firstColumn + 1;
    const int64_t rows = block.lastRow - block.firstRow + 1;
    const bool placed = columns >= 1;
    screen.left = placed ? block.firstColumn * cell.width : 0;
    screen.top = placed ? block.firstRow * cell.height : 0;
    screen.right = placed ? screen.left + columns * cell.width : 0;
    screen.bottom = placed ? screen.top + rows * cell.height : 0;
    const size_t outputs = clampCount(wall.i32(block.at + offsetof(WallBlockRecord, outputCount)),
                                      SDK_NVD_MAX_SCREEN_OUTPUTS);
    screen.outputCount = static_cast<int64_t>(outputs);
    screen.channel = LookupScreenChannel(frame::textOf(screen.screenId));
    for (size_t j = 0; j < outputs; ++j) {
        const size_t at = block.at + offsetof(WallBlockRecord, outputs) + j * kOutputBytes;
        SDK_NVD_MATRIX_TV& tv = screen.outputs[j];
        std::snprintf(tv.output, sizeof tv.output, "%d",
                      wall.i32(at + offsetof(WallOutputEntry, output)));
        const auto index = static_cast<int64_t>(j);
        tv.left = placed ? (index % columns) * cell.width + screen.left : 0;
        tv.top = placed ? (index / columns) * cell.height + screen.top : 0;
        tv.right = placed ? tv.left + cell.width : 0;
        tv.bottom = placed ? tv.top + cell.height : 0;
    }
}

// The text of the wall and its parsing into two walls; the first wall in use, or null.
// `failed` tells a device that could not be read from one whose walls are all flagged.
const uint8_t* wallInUse(int64_t login, int32_t wait, std::vector<uint8_t>& walls, bool& failed) {
    std::vector<char> text(kReadTextSize, '\0');
    failed = true;
    if (!traced<&QXNETSDK_GetNewDevConfig>(login, kWallConfig, kWholeDevice, text.data(),
                                           kReadTextSize, nullptr, wait) ||
        !frame::terminatedWithin(text.data(), text.size()))
        return nullptr;
    frame::MutableByteView preset(walls.data(), walls.size());
    for (size_t w = 0; w < kWallWalls; ++w) {
        const size_t wall = w * kWallBytes;
        preset.set<uint32_t>(wall + offsetof(MonitorWallRecord, size), kWallBytes);
        for (size_t k = 0; k < QXNETSDK_WALL_SCREENS; ++k) {
            const size_t block = wall + offsetof(MonitorWallRecord, screens) + k * kBlockBytes;
            preset.set<uint32_t>(block + offsetof(WallBlockRecord, size), kBlockBytes);
            preset.set<uint32_t>(block + offsetof(WallBlockRecord, cellRangeSize), kCellRangeSize);
            for (size_t j = 0; j < QXNETSDK_WALL_OUTPUTS; ++j)
                preset.set<uint32_t>(block + offsetof(WallBlockRecord, outputs) + j * kOutputBytes,
                                     kOutputBytes);
        }
    }
    int32_t returned = 0;
    if (!traced<&QXNETSDK_ParseData>(kWallConfig, text.data(), walls.data(),
                                     static_cast<uint32_t>(walls.size()), &returned))
        return nullptr;
    failed = false;
    const frame::ByteView view(walls.data(), walls.size());
    for (size_t w = 0; w < kWallWalls; ++w) {
        if (view.u32(w * kWallBytes + offsetof(MonitorWallRecord, flag)) == 0)
            return walls.data() + w * kWallBytes;
    }
    return nullptr;
}

int64_t readWall(int64_t login, SDK_NVD_MATRIX_CFG& matrix, int32_t wait) {
    std::vector<uint8_t> walls(kWallWalls * kWallBytes, 0);
    bool failed = false;
    const uint8_t* inUse = wallInUse(login, wait, walls, failed);
    if (!inUse) return failed ? SDK_FAILED : SDK_OK;
    const frame::ByteView wall(inUse, kWallBytes);
    copyDeviceText(wall, offsetof(MonitorWallRecord, name), sizeof(MonitorWallRecord::name),
                   matrix.name);
    const size_t count =
        clampCount(wall.i32(offsetof(MonitorWallRecord, screenCount)), SDK_NVD_MAX_SCREENS);
    matrix.screenCount = static_cast<int64_t>(count);
    if (count < 1) return SDK_OK;
    int64_t largestColumn = 0;
    int64_t largestRow = 0;
    for (size_t k = 0; k < count; ++k) {
        const WallBlock block = blockOf(wall, k);
        largestColumn = std::max(largestColumn, block.lastColumn);
        largestRow = std::max(largestRow, block.lastRow);
    }
    const WallCell cell = wallCell(largestColumn, largestRow);
    for (size_t k = 0; k < count; ++k)
        readScreen(wall, blockOf(wall, k), cell, matrix.screens[k]);
    return SDK_OK;
}

// Host coordinates are taken modulo 2^64, so no value the host passes overflows.
int64_t wrappedSum(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t wrappedDifference(int64_t to, int64_t from) {
    return static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
}

// One host screen into a block of the wall: its rectangle back into cells the size of its
// first output. False for a screen whose first output has no width or height.
bool writeScreen(const SDK_NVD_MATRIX_SCREEN& screen, WallBlockRecord& block) {
    const SDK_NVD_MATRIX_TV& first = screen.outputs[0];
    const int64_t width = low32(wrappedDifference(first.right, first.left));
    const int64_t height = low32(wrappedDifference(first.bottom, first.top));
    if (width <= 0 || height <= 0) return false;
    frame::copyText(block.name, screen.name);
    frame::copyText(block.screenId, screen.screenId);
    const int64_t columns =
        wrappedSum(wrappedDifference(screen.right, screen.left), kCellMargin) / width;
    const int64_t rows =
        wrappedSum(wrappedDifference(screen.bottom, screen.top), kCellMargin) / height;
    block.size = kBlockBytes;
    block.value4 = kStoredBlockValue;
    block.value8 = kStoredBlockValue;
    block.cellRangeSize = kCellRangeSize;
    block.firstColumn = low32(wrappedSum(screen.left, kCellMargin) / width);
    block.firstRow = low32(wrappedSum(screen.top, kCellMargin) / height);
    block.lastColumn = low32(int64_t{block.firstColumn} + low32(columns) - 1);
    block.lastRow = low32(int64_t{block.firstRow} + low32(rows) - 1);
    const size_t outputs = clampCount(screen.outputCount, SDK_NVD_MAX_SCREEN_OUTPUTS);
    block.outputCount = static_cast<int32_t>(outputs);
    for (size_t j = 0; j < outputs; ++j) {
        WallOutputEntry& output = block.outputs[j];
        output.size = kOutputBytes;
        output.output = leadingNumber(screen.outputs[j].output);
        // The output's own name is empty when it is named: the parentheses stay empty.
        char name[sizeof output.name] = {};
        const int length = std::snprintf(name, sizeof name, "TV%d(%s)", output.output, output.name);
        static_cast<void>(length);  // a longer name is cut at the field's end
        std::memcpy(output.name, name, sizeof name);
    }
    return true;
}

bool buildWall(const SDK_NVD_MATRIX_CFG& matrix, MonitorWallRecord& wall) {
    wall.size = kWallBytes;
    frame::copyText(wall.name, matrix.name);
    wall.value68 = kStoredWallValue;
    wall.value72 = kStoredWallValue;
    const size_t count = clampCount(matrix.screenCount, SDK_NVD_MAX_SCREENS);
    wall.screenCount = static_cast<int32_t>(count);
    wall.flag = 0;
    for (size_t k = 0; k < count; ++k) {
        if (!writeScreen(matrix.screens[k], wall.screens[k])) return false;
    }
    return true;
}

int64_t writeWall(int64_t login, const SDK_NVD_MATRIX_CFG& matrix, int32_t wait) {
    auto wall = std::make_unique<MonitorWallRecord>();
    if (!buildWall(matrix, *wall)) return SDK_FAILED;
    // Packed before anything is stopped: a layout the device cannot take leaves the wall as it
    // is.
    std::vector<char> text(kWriteTextSize, '\0');
    if (!traced<&QXNETSDK_PacketData>(kWallConfig, wall.get(), kWallBytes, text.data(),
                                      kWriteTextSize) ||
        !frame::terminatedWithin(text.data(), text.size()))
        return SDK_FAILED;
    {
        std::lock_guard<std::mutex> applying(planApplyLock());
        StopAllTours();
        ClearScreenWindows(login, {});
    }
    const auto length = static_cast<uint32_t>(std::strlen(text.data()));
    return traced<&QXNETSDK_SetNewDevConfig>(login, kWallConfig, kWholeDevice, text.data(), length,
                                             nullptr, nullptr, wait)
               ? SDK_OK
               : SDK_FAILED;
}

}  // namespace

int64_t readMatrix(int64_t login, SDK_NVD_MATRIX_CFG* matrix, int64_t wait) {
    if (!matrix) return SDK_FAILED;
    const int64_t result = readWall(login, *matrix, low32(wait));
    RefreshDecoderScreens(login);
    return result;
}

int64_t writeMatrix(int64_t login, const SDK_NVD_MATRIX_CFG* matrix, int64_t wait) {
    if (!matrix) return SDK_FAILED;
    const int64_t result = writeWall(login, *matrix, low32(wait));
    RefreshDecoderScreens(login);
    return result;
}

}  // namespace keldan::decoder
