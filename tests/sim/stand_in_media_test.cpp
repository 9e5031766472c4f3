// The stand-in device library's media, called directly as the adapter calls it: live streams,
// record search, playback, downloads and talk, on the threads the stand-in runs them on.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "qxsim.h"

namespace keldan::test {
namespace {

// What one callback of the stand-in handed over.
struct Delivery {
    int64_t handle = 0;
    uint32_t type = 0;  // data type, or talk flag
    std::vector<uint8_t> bytes;
    uint32_t total = 0;
    uint32_t done = 0;
    std::thread::id thread;
};

// Collects deliveries of the stand-in's callbacks; the user value of a callback is the
// recorder's address.
class Recorder {
  public:
    uint64_t user() { return reinterpret_cast<uint64_t>(this); }
    static Recorder& of(uint64_t user) { return *reinterpret_cast<Recorder*>(user); }

    void add(Delivery delivery) {
        std::function<void(const Delivery&)> then;
        {
            std::lock_guard<std::mutex> guard(lock_);
            delivery.thread = std::this_thread::get_id();
            deliveries_.push_back(delivery);
            then = then_;
        }
        changed_.notify_all();
        if (then) then(delivery);
    }
    // Runs on the delivering thread after each delivery.
    void then(std::function<void(const Delivery&)> action) {
        std::lock_guard<std::mutex> guard(lock_);
        then_ = std::move(action);
    }
    std::vector<Delivery> all() {
        std::lock_guard<std::mutex> guard(lock_);
        return deliveries_;
    }
    // Waits until `count` deliveries arrived; the time limit only ends a failing test.
    bool waitFor(size_t count) {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(60),
                                 [&] { return deliveries_.size() >= count; });
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Delivery> deliveries_;
    std::function<void(const Delivery&)> then_;
};

Delivery dataDelivery(int64_t handle, uint32_t type, const uint8_t* data, uint32_t length) {
    Delivery delivery;
    delivery.handle = handle;
    delivery.type = type;
    delivery.bytes.assign(data, data + length);
    return delivery;
}

void onLiveData(int64_t live, uint32_t type, const uint8_t* data, uint32_t length, uint64_t user) {
    Recorder::of(user).add(dataDelivery(live, type, data, length));
}

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class StandInMediaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_TRUE(QXNETSDK_Init(nullptr, 0));
        camera = simDevice("10.7.0.1");
        device = QXSIM_AddDevice(&camera);
        ASSERT_GT(device, 0);
        const QXSIM_STREAM_SETTINGS manual{0, 64, 3};
        ASSERT_TRUE(QXSIM_SetStreamSettings(device, &manual));
        login = loginTo(camera);
        ASSERT_GT(login, 0);
    }
    void TearDown() override {
        QXNETSDK_Cleanup();
        QXSIM_Reset();
    }

    static int64_t loginTo(const QXSIM_DEVICE& spec) {
        QXNETSDK_LOGIN_REPLY reply{};
        return QXNETSDK_LoginEx(spec.address, spec.port, spec.userName, spec.password,
                                QXNETSDK_LOGIN_BY_ADDRESS, nullptr, &reply, nullptr);
    }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
};

// ---- Live view ------------------------------------------------------------------------------

TEST_F(StandInMediaTest, PushedLiveBlocksReachTheCallbackOnTheStreamThreadUntilStopped) {
    Recorder recorder;
    const int64_t live = QXNETSDK_RealPlayEx(login, 1, nullptr, 0);
    ASSERT_GT(live, 0);
    EXPECT_FALSE(QXSIM_PushLiveData(live, 0, "x", 1, 1));  // no callback yet
    ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
    QXNETSDK_REALDATA_CALLBACK registered = nullptr;
    uint64_t user = 0;
    ASSERT_TRUE(QXSIM_LiveDataCallback(live, &registered, &user));
    EXPECT_EQ(registered, &onLiveData);
    EXPECT_EQ(user, recorder.user());

    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {9};
    ASSERT_TRUE(QXSIM_PushLiveData(live, 0, first, sizeof first, 1));
    ASSERT_TRUE(QXSIM_PushLiveData(live, 5, second, sizeof second, 1));
    const auto deliveries = recorder.all();
    ASSERT_EQ(deliveries.size(), 2u);  // `wait` returned after each callback
    EXPECT_EQ(deliveries[0].handle, live);
    EXPECT_EQ(deliveries[0].bytes, std::vector<uint8_t>(first, first + 3));
    EXPECT_EQ(deliveries[1].type, 5u);
    EXPECT_NE(deliveries[0].thread, std::this_thread::get_id());
    EXPECT_EQ(deliveries[0].thread, deliveries[1].thread);
    EXPECT_EQ(QXSIM_LiveBlocksSent(live), 2);
    EXPECT_EQ(QXSIM_LiveStreamCount(), 1);

    ASSERT_TRUE(QXNETSDK_StopRealPlay(live));
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
    EXPECT_FALSE(QXSIM_PushLiveData(live, 0, first, sizeof first, 1));
    EXPECT_FALSE(QXNETSDK_StopRealPlay(live));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    EXPECT_EQ(recorder.all().size(), 2u);
}

TEST_F(StandInMediaTest, PacedStreamSendsNumberedBlocksAndStopsFromItsOwnCallback) {
    const QXSIM_STREAM_SETTINGS paced{1000, 64, 3};
    ASSERT_TRUE(QXSIM_SetStreamSettings(device, &paced));
    Recorder recorder;
    const int64_t live = QXNETSDK_RealPlayEx(login, 2, nullptr, 0);
    ASSERT_GT(live, 0);
    recorder.then([&](const Delivery&) {
        if (recorder.all().size() == 6) {
            EXPECT_TRUE(QXNETSDK_StopRealPlay(live));
        }
    });
    ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
    ASSERT_TRUE(recorder.waitFor(6));
    QXNETSDK_Cleanup();  // joins the stream's thread, which ended on its own

    const auto blocks = recorder.all();
    ASSERT_EQ(blocks.size(), 6u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(blocks[i].bytes.size(), 64u);
        EXPECT_EQ(std::memcmp(blocks[i].bytes.data(), "QXLV", 4), 0);
        const uint32_t sequence = u32At(blocks[i].bytes, 4);
        EXPECT_EQ(u32At(blocks[i].bytes, 8), 2u);  // channel
        EXPECT_EQ(blocks[i].type, sequence % 3 == 0 ? 1u : 0u);
        if (i > 0) {
            EXPECT_EQ(sequence, u32At(blocks[i - 1].bytes, 4) + 1);
        }
    }
}

TEST_F(StandInMediaTest, OpensAndClosesMany256Streams) {
    Recorder recorder;
    std::vector<int64_t> streams;
    for (int i = 0; i < 256; ++i) {
        const int64_t live = QXNETSDK_RealPlayEx(login, i % camera.channels, nullptr, 0);
        ASSERT_GT(live, 0);
        ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
        streams.push_back(live);
    }
    EXPECT_EQ(QXSIM_LiveStreamCount(), 256);
    for (int64_t live : streams)
        ASSERT_TRUE(QXSIM_PushLiveData(live, 0, "b", 1, 1));
    EXPECT_EQ(recorder.all().size(), 256u);
    for (size_t i = 0; i < streams.size() / 2; ++i)
        ASSERT_TRUE(QXNETSDK_StopRealPlay(streams[i]));
    EXPECT_EQ(QXSIM_LiveStreamCount(), 128);
    ASSERT_TRUE(QXNETSDK_Cleanup());  // closes the rest
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
}

TEST_F(StandInMediaTest, LiveCallsRefuseUnknownLoginsChannelsAndStreams) {
    struct Case {
        int64_t login;
        int32_t channel;
        uint32_t error;
    };
    for (const Case& c :
         {Case{login + 999, 0, QXNETSDK_ERROR_INVALID_HANDLE},
          Case{login, 4, QXNETSDK_ERROR_NOT_FOUND}, Case{login, -1, QXNETSDK_ERROR_NOT_FOUND}}) {
        EXPECT_EQ(QXNETSDK_RealPlayEx(c.login, c.channel, nullptr, 0), 0);
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
        EXPECT_FALSE(QXNETSDK_MakeKeyFrame(c.login, c.channel, 0));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }
    EXPECT_FALSE(QXNETSDK_SetRealDataCallBack(12345, &onLiveData, 0));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);

    const int64_t live = QXNETSDK_RealPlayEx(login, 0, nullptr, 1);
    const QXNETSDK_BUFFER_POLICY policy{sizeof(QXNETSDK_BUFFER_POLICY), 1, 2};
    ASSERT_TRUE(QXNETSDK_SetRealplayBufferPolicy(live, &policy, 500));
    const int32_t entry = QXSIM_JournalFind("QXNETSDK_SetRealplayBufferPolicy", 0);
    QXNETSDK_BUFFER_POLICY kept{};
    EXPECT_EQ(QXSIM_JournalRecord(entry, &kept, sizeof kept), sizeof kept);
    EXPECT_EQ(kept.policy, 2u);
}

}  // namespace
}  // namespace keldan::test
