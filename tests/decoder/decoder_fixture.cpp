#include "decoder_fixture.h"

#include "platform/clock.h"
#include "platform/local_time.h"

namespace keldan::test {

namespace {

int64_t manualSteadyNanos() {
    return platform::clock().steadyNanos();
}

}  // namespace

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
