/*
 * Builds the plans and monitor walls that decoder tests feed in. A plan starts out empty and grows
 * through addWindow and addSource, which append at the current count and then raise it, so they
 * depend on counts that start at zero. A wall is made in one go by wallOf, which fills its screens
 * through setBlock. None of these helpers checks an array's capacity, so callers must stay within
 * the record's fixed arrays.
 */
#include "decoder_plans.h"

#include <cstdio>
#include <cstring>

namespace keldan::test {

namespace {

void setText(char* field, size_t size, const char* text) {
    // Clears the whole field first, so no old bytes remain behind a shorter text; a longer one is
    // cut to fit with its NUL.
    std::memset(field, 0, size);
    std::snprintf(field, size, "%s", text);
}

}  // namespace

std::unique_ptr<SDK_NVD_PLAN> makePlan(int64_t type) {
    auto plan = std::make_unique<SDK_NVD_PLAN>();
    plan->type = type;
    return plan;
}

std::unique_ptr<SDK_NVD_PLAN[]> makePlans(size_t count) {
    // The trailing parentheses value-initialise the array; without them plain members such as the
    // counts would be indeterminate.
    return std::unique_ptr<SDK_NVD_PLAN[]>(new SDK_NVD_PLAN[count]());
}

SDK_NVD_WINDOW& addWindow(SDK_NVD_PLAN& plan, size_t scene, int64_t number, int64_t left,
                          int64_t top, int64_t right, int64_t bottom) {
    // The count only grows: scene 2 on an empty plan makes it 3 and leaves scenes 0 and 1 without
    // windows, and a later window in scene 0 keeps it at 3.
    if (plan.sceneCount < static_cast<int64_t>(scene) + 1)
        plan.sceneCount = static_cast<int64_t>(scene) + 1;
    SDK_NVD_SCENE& target = plan.scenes[scene];
    SDK_NVD_WINDOW& window = target.windows[target.windowCount++];
    window.window = number;
    window.left = left;
    window.top = top;
    window.right = right;
    window.bottom = bottom;
    return window;
}

void addSource(SDK_NVD_WINDOW& window, const SDK_NVD_SOURCE& source) {
    window.sources[window.sourceCount++] = source;
}

SDK_NVD_SOURCE deviceSource(const char* address, int64_t dwell) {
    SDK_NVD_SOURCE source{};
    source.kind = SDK_NVD_SOURCE_DEVICE;
    setText(source.address, sizeof source.address, address);
    setText(source.userName, sizeof source.userName, "viewer");
    setText(source.password, sizeof source.password, "Wall-Pass");
    source.valueA = 1;
    source.valueB = 2;
    source.valueC = 3;
    source.dwell = dwell;
    return source;
}

SDK_NVD_SOURCE urlSource(const char* url, int64_t dwell) {
    // The URL takes the place of the address and is cut to that field's size; the credentials and
    // the three values stay those of a device source.
    SDK_NVD_SOURCE source = deviceSource(url, dwell);
    source.kind = SDK_NVD_SOURCE_URL;
    return source;
}

WallBlockRecord& setBlock(MonitorWallRecord& wall, size_t k, const char* id, int32_t firstColumn,
                          int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                          std::vector<int32_t> outputs) {
    // Fills the slot only and leaves screenCount alone, so a caller adding a screen beyond the
    // count must raise it too.
    WallBlockRecord& block = wall.screens[k];
    block.size = sizeof block;
    block.value4 = 1;
    block.value8 = 1;
    block.cellRangeSize = 20;
    block.firstColumn = firstColumn;
    block.firstRow = firstRow;
    block.lastColumn = lastColumn;
    block.lastRow = lastRow;
    block.outputCount = static_cast<int32_t>(outputs.size());
    for (size_t j = 0; j < outputs.size(); ++j) {
        block.outputs[j].size = sizeof(WallOutputEntry);
        block.outputs[j].output = outputs[j];
    }
    setText(block.screenId, sizeof block.screenId, id);
    char name[32];
    // Names count from 0 while the ids made by wallOf count from 1: its first screen is "Screen 0"
    // with the id screen-1.
    std::snprintf(name, sizeof name, "Screen %zu", k);
    setText(block.name, sizeof block.name, name);
    return block;
}

std::unique_ptr<MonitorWallRecord> wallOf(size_t screens, const char* name) {
    auto wall = std::make_unique<MonitorWallRecord>();
    wall->size = sizeof(MonitorWallRecord);
    setText(wall->name, sizeof wall->name, name);
    wall->screenCount = static_cast<int32_t>(screens);
    for (size_t k = 0; k < screens; ++k) {
        char id[32];
        std::snprintf(id, sizeof id, "screen-%zu", k + 1);
        const auto column = static_cast<int32_t>(k);
        // Lays the screens out in one row, a single cell each: screen 2 covers column 2, row 0 and
        // has output 2.
        setBlock(*wall, k, id, column, 0, column, 0, {column});
    }
    return wall;
}

}  // namespace keldan::test
