// Discovery of a large simulated network, and the discovery cache: bounded, newest answers kept,
// alive past cleanup.
#include <map>
#include <set>
#include <string>

#include "devices/discovery_cache.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

constexpr int kFleetSize = 1000;
// Devices that join later, enough to take the cache past its bound.
constexpr int kLaterDevices = static_cast<int>(devices::kDiscoveryCacheCapacity) - kFleetSize + 100;

class DiscoveryFleetTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        devices::discoveryCache().clear();
    }
    // Adds `count` single-channel cameras at 10.<wave>.x.y; none is logged in.
    static void addDevices(int wave, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string address = "10." + std::to_string(wave) + "." +
                                        std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
            QXSIM_DEVICE device = simDevice(address.c_str(), 37777, 20);
            device.channels = 1;
            device.alarmInputs = 0;
            ASSERT_GT(QXSIM_AddDevice(&device), 0);
        }
    }
    // How often each device key was delivered.
    std::map<std::string, int> deliveriesByKey() const {
        std::map<std::string, int> counts;
        for (const FoundDevice& one : found.all())
            ++counts[one.broadcastInfo().device.deviceKey];
        return counts;
    }

    SearchRecorder found;
};

TEST_F(DiscoveryFleetTest, EveryDeviceOfAThousandIsDeliveredOncePerAnswerAndTheCacheStaysBounded) {
    addDevices(20, kFleetSize);
    const int64_t search =
        SDK_StartSearchDevicesEx(12, 0, &SearchRecorder::onBroadcast, found.user());
    ASSERT_GT(search, 0);
    ASSERT_TRUE(found.waitForCount(kFleetSize));
    QXSIM_WaitForSearches();
    auto counts = deliveriesByKey();
    EXPECT_EQ(counts.size(), static_cast<size_t>(kFleetSize));
    for (const auto& [key, times] : counts)
        EXPECT_EQ(times, 1) << key;
    EXPECT_EQ(devices::discoveryCache().size(), static_cast<size_t>(kFleetSize));

    // Every device answers again: once more each, and the cache holds each device once.
    ASSERT_TRUE(QXSIM_RepeatSearch(search, 1));
    counts = deliveriesByKey();
    EXPECT_EQ(found.count(), 2u * kFleetSize);
    for (const auto& [key, times] : counts)
        EXPECT_EQ(times, 2) << key;
    EXPECT_EQ(devices::discoveryCache().size(), static_cast<size_t>(kFleetSize));

    // More devices join the network: the cache keeps its bound, and what it lets go are the
    // answers heard longest ago.
    addDevices(21, kLaterDevices);
    ASSERT_TRUE(QXSIM_RepeatSearch(search, 1));
    const size_t network = kFleetSize + kLaterDevices;
    EXPECT_EQ(found.count(), 2u * kFleetSize + network);
    EXPECT_EQ(devices::discoveryCache().size(), devices::kDiscoveryCacheCapacity);
    const auto all = found.all();
    QXNETSDK_SEARCH_DEVICE cached{};
    const size_t lastRound = 2u * kFleetSize;
    const size_t dropped = network - devices::kDiscoveryCacheCapacity;
    EXPECT_FALSE(devices::discoveryCache().find(
        all[lastRound + dropped - 1].broadcastInfo().device.deviceKey, cached));
    EXPECT_TRUE(devices::discoveryCache().find(
        all[lastRound + dropped].broadcastInfo().device.deviceKey, cached));
    EXPECT_TRUE(
        devices::discoveryCache().find(all.back().broadcastInfo().device.deviceKey, cached));
    EXPECT_EQ(SDK_StopSearchDevices(12, static_cast<uint64_t>(search)), SDK_OK);
}

QXNETSDK_SEARCH_DEVICE answerOf(const std::string& key, uint32_t port) {
    QXNETSDK_SEARCH_DEVICE answer{};
    answer.kind = QXNETSDK_SEARCH_KIND_DEVICE;
    std::snprintf(answer.deviceKey, sizeof answer.deviceKey, "%s", key.c_str());
    answer.port = port;
    return answer;
}

void store(devices::DiscoveryCache& cache, const QXNETSDK_SEARCH_DEVICE& answer) {
    cache.store(frame::ByteView(&answer, sizeof answer));
}

TEST(DiscoveryCacheTest, TheOldestAnswersGoFirstAndANewAnswerMakesADeviceNewest) {
    devices::DiscoveryCache cache(3);
    store(cache, answerOf("a", 1));
    store(cache, answerOf("b", 2));
    store(cache, answerOf("c", 3));
    store(cache, answerOf("a", 4));  // a is heard from again: now b is the oldest
    store(cache, answerOf("d", 5));
    EXPECT_EQ(cache.size(), 3u);
    QXNETSDK_SEARCH_DEVICE found{};
    EXPECT_FALSE(cache.find("b", found));
    ASSERT_TRUE(cache.find("a", found));
    EXPECT_EQ(found.port, 4u);  // the last answer
    EXPECT_TRUE(cache.find("c", found));
    EXPECT_TRUE(cache.find("d", found));
    QXNETSDK_SEARCH_DEVICE untouched = answerOf("x", 9);
    EXPECT_FALSE(cache.find("zz", untouched));
    EXPECT_EQ(untouched.port, 9u);
}

TEST(DiscoveryCacheTest, KeysAreReadWithinTheirFieldAndTheWholeAnswerIsKept) {
    devices::DiscoveryCache cache(4);
    QXNETSDK_SEARCH_DEVICE answer = answerOf("", 1);
    std::memset(answer.deviceKey, 'k', sizeof answer.deviceKey);  // no NUL: the key is 40 'k'
    std::memset(answer.reserved878, 0x77, sizeof answer.reserved878);
    store(cache, answer);
    QXNETSDK_SEARCH_DEVICE found{};
    ASSERT_TRUE(cache.find(std::string(40, 'k'), found));
    EXPECT_EQ(std::memcmp(&found, &answer, sizeof found), 0);
    // A record shorter than an answer is kept with zeros for what it lacks.
    const uint8_t shortRecord[8] = {4, 0, 0, 0, 'x', 'y', 0, 0};
    cache.store(frame::ByteView(shortRecord, sizeof shortRecord));
    EXPECT_TRUE(cache.find("", found));
    EXPECT_EQ(found.address[0], 'x');
    EXPECT_EQ(found.port, 0u);
    devices::DiscoveryCache none(0);
    store(none, answer);
    EXPECT_EQ(none.size(), 0u);
}

}  // namespace
}  // namespace keldan::test
