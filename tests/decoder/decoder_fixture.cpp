#include "decoder_fixture.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/local_time.h"

namespace keldan::test {

namespace {

int64_t manualSteadyNanos() {
    return platform::clock().steadyNanos();
}

void setText(char* field, size_t size, const char* text) {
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
    return std::unique_ptr<SDK_NVD_PLAN[]>(new SDK_NVD_PLAN[count]());
}

SDK_NVD_WINDOW& addWindow(SDK_NVD_PLAN& plan, size_t scene, int64_t number, int64_t left,
                          int64_t top, int64_t right, int64_t bottom) {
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
    SDK_NVD_SOURCE source = deviceSource(url, dwell);
    source.kind = SDK_NVD_SOURCE_URL;
    return source;
}

WallBlockRecord& setBlock(MonitorWallRecord& wall, size_t k, const char* id, int32_t firstColumn,
                          int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                          std::vector<int32_t> outputs) {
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
        setBlock(*wall, k, id, column, 0, column, 0, {column});
    }
    return wall;
}

void DecoderTest::SetUp() {
    ClockedAdapterTest::SetUp();
    platform::setTimeZone("UTC0");
    QXSIM_SetSwitchClock(&manualSteadyNanos);
    login = loginDecoder("10.30.0.1", &decoder);
    ASSERT_GT(login, 0);
    QXSIM_JournalClear();
}

void DecoderTest::TearDown() {
    ClockedAdapterTest::TearDown();
    QXSIM_SetSwitchClock(nullptr);
    platform::setTimeZone(nullptr);
}

int64_t DecoderTest::loginDecoder(const char* address, int64_t* deviceId) {
    const QXSIM_DEVICE device = simDevice(address, 8000, 41);
    const int64_t added = QXSIM_AddDevice(&device);
    EXPECT_GT(added, 0);
    if (deviceId) *deviceId = added;
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    return SDK_Login(100 + added, &info, nullptr);
}

void DecoderTest::useWalls(const MonitorWallRecord* walls, int32_t count) {
    ASSERT_TRUE(QXSIM_SetDecoderWalls(decoder, walls, count));
    const QXSIM_DEVICE device = simDevice("10.30.0.1", 8000, 41);
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    const int64_t again = SDK_Login(100 + decoder, &info, nullptr);
    ASSERT_GT(again, 0);
    login = again;
    QXSIM_JournalClear();
}

std::vector<QXSIM_DECODER_SWITCH> DecoderTest::switches() const {
    std::vector<QXSIM_DECODER_SWITCH> all(
        static_cast<size_t>(QXSIM_DecoderSwitches(decoder, nullptr, 0)));
    QXSIM_DecoderSwitches(decoder, all.data(), static_cast<int32_t>(all.size()));
    return all;
}

std::vector<QXSIM_DECODER_WINDOW> DecoderTest::windowsOf(int32_t channel) const {
    const int32_t count = QXSIM_DecoderWindows(decoder, channel, nullptr, 0);
    if (count <= 0) return {};
    std::vector<QXSIM_DECODER_WINDOW> windows(static_cast<size_t>(count));
    QXSIM_DecoderWindows(decoder, channel, windows.data(), count);
    return windows;
}

std::vector<TourSourceRecord> DecoderTest::sourcesOf(int32_t channel, uint32_t window) const {
    const int32_t count = QXSIM_DecoderWindowSources(decoder, channel, window, nullptr, 0);
    if (count <= 0) return {};
    std::vector<TourSourceRecord> sources(static_cast<size_t>(count));
    QXSIM_DecoderWindowSources(decoder, channel, window, sources.data(), count);
    return sources;
}

int32_t DecoderTest::openWindow(int32_t channel, uint32_t left, uint32_t top, uint32_t right,
                                uint32_t bottom) const {
    const WindowRect rect{left, top, right, bottom};
    return QXSIM_OpenDecoderWindow(decoder, channel, &rect, 7);
}

std::vector<uint8_t> DecoderTest::recordOf(const char* function, int32_t occurrence) {
    const int32_t index = QXSIM_JournalFind(function, occurrence);
    if (index < 0) return {};
    std::vector<uint8_t> bytes(QXSIM_JournalRecord(index, nullptr, 0));
    QXSIM_JournalRecord(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

std::vector<int64_t> DecoderTest::splitTypes() {
    std::vector<int64_t> types;
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_OperateSplit"))
        types.push_back(call.args[1]);
    return types;
}

bool DecoderTest::advanceSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        if (!clock->advanceSeconds(1)) return false;
    }
    return true;
}

}  // namespace keldan::test
