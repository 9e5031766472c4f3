// A host that unloads the adapter, with or without SDK_CleanUp first: the adapter stays mapped
// (its threads may still run), and the next load finds the same adapter, still running when
// it was not cleaned up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keldan.h"
#include "platform/dynamic_library.h"

namespace {

using keldan::platform::DynamicLibrary;

void onMessage(int64_t, void*, uint64_t) {}

TEST(UnloadTest, LoadInitialiseAndUnloadThreeTimesWithAndWithoutCleanUp) {
    const std::string path = keldan::platform::executableDirectory() + KELDAN_ADAPTER_FILE;
    using Init = int64_t (*)(SDK_DISCONNECT_CALLBACK, uint64_t);
    using CleanUp = int64_t (*)();
    using SetMessCallback = int64_t (*)(int64_t, SDK_MESSAGE_CALLBACK, uint64_t);
    void* firstInit = nullptr;
    struct Cycle {
        bool cleanUp;
        bool runningBefore;  // left initialised by the cycle before
    };
    for (const Cycle cycle : {Cycle{false, false}, Cycle{false, true}, Cycle{true, true}}) {
        std::string error;
        std::unique_ptr<DynamicLibrary> adapter = DynamicLibrary::open(path, error);
        ASSERT_TRUE(adapter) << error;
        const auto init = adapter->function<Init>("SDK_Init");
        const auto cleanUp = adapter->function<CleanUp>("SDK_CleanUp");
        const auto setMessCallback = adapter->function<SetMessCallback>("SDK_SetMessCallback");
        ASSERT_TRUE(init && cleanUp && setMessCallback);
        // The same copy every time: its state was not made a second time.
        if (!firstInit) firstInit = reinterpret_cast<void*>(init);
        EXPECT_EQ(reinterpret_cast<void*>(init), firstInit);
        // A message callback can be set only while the adapter runs.
        EXPECT_EQ(setMessCallback(1, &onMessage, 0), cycle.runningBefore ? SDK_OK : SDK_FAILED);

        EXPECT_EQ(init(nullptr, 0), SDK_OK);
        EXPECT_EQ(setMessCallback(1, &onMessage, 0), SDK_OK);
        if (cycle.cleanUp) {
            EXPECT_EQ(cleanUp(), SDK_OK);
        }
        adapter.reset();
        EXPECT_TRUE(DynamicLibrary::isLoaded(path)) << "unloaded with its threads running";
    }
}

}  // namespace
