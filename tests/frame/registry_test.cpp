// Registries: the insert policy of each, lookups after erase, the message holder and its
// switches, and concurrent lookups against inserts and erases.
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "frame/adapter_context.h"
#include "frame/deliveries.h"
#include "frame/message_callback.h"
#include "frame/registry.h"

namespace keldan::test {
namespace {

using frame::InsertPolicy;
using frame::Registry;

// Exercises registries that map an integer key to a shared record, first from one thread and then
// from several. Tagged is the record of the template tests: its tag shows which insert won, and
// its updates counter shows whether the filed object was changed or swapped for another. The same
// policies are then checked on the registries of a fresh AdapterContext. The message tests go
// through the SDK entry points and look at the holder in the shared context afterwards, and the
// last tests race threads over one registry and over the thread slots.
struct Tagged {
    int tag = 0;
    int updates = 0;
    // Takes over the tag but not the counter of the newer record, so updates counts the merges
    // into this very object and stays 0 on a record that was only filed.
    void updateFrom(const Tagged& newer) {
        tag = newer.tag;
        ++updates;
    }
};

template <InsertPolicy Policy>
int tagAfterFilingTwice() {
    Registry<Tagged, Policy> registry;
    EXPECT_TRUE(registry.insert(1, std::make_shared<Tagged>(Tagged{10})));
    // False under each of the three policies: the result tells whether the key was new, not
    // whether the second record was used. With kReplace the insert returns false and tag 20 is
    // stored all the same.
    EXPECT_FALSE(registry.insert(1, std::make_shared<Tagged>(Tagged{20})));
    EXPECT_EQ(registry.size(), 1u);
    return registry.read(1, [](const Tagged& record) { return record.tag; }).value_or(-1);
}

TEST(RegistryTest, InsertPoliciesAtAnExistingKey) {
    EXPECT_EQ(tagAfterFilingTwice<InsertPolicy::kReplace>(), 20);
    EXPECT_EQ(tagAfterFilingTwice<InsertPolicy::kKeepFirst>(), 10);
    // kReplace ends at 20 as well, so the tag alone cannot tell the two policies apart. The next
    // test does so by comparing pointers.
    EXPECT_EQ(tagAfterFilingTwice<InsertPolicy::kUpdateInPlace>(), 20);
}

TEST(RegistryTest, UpdateInPlaceKeepsTheFiledRecord) {
    Registry<Tagged, InsertPolicy::kUpdateInPlace> registry;
    registry.insert(1, std::make_shared<Tagged>(Tagged{10}));
    const auto filed = registry.find(1);
    registry.insert(1, std::make_shared<Tagged>(Tagged{20}));
    // The pointer found before the second insert is still the filed one, so whoever holds it sees
    // the new tag without looking it up again.
    EXPECT_EQ(registry.find(1), filed);
    EXPECT_EQ(filed->updates, 1);
}

TEST(RegistryTest, ErasedKeysFindNothingWhileHeldCopiesLive) {
    Registry<Tagged, InsertPolicy::kReplace> registry;
    registry.insert(4, std::make_shared<Tagged>(Tagged{40}));
    // A second owner of the record: erase drops only the registry's share, which is why the tag
    // can still be read at the end.
    const auto held = registry.find(4);
    EXPECT_TRUE(registry.erase(4));
    EXPECT_FALSE(registry.erase(4));
    EXPECT_EQ(registry.find(4), nullptr);
    // A missing key gives an empty optional, so a stored 0 cannot be mistaken for absence.
    EXPECT_FALSE(registry.read(4, [](const Tagged& record) { return record.tag; }));
    EXPECT_FALSE(registry.modify(4, [](Tagged&) {}));
    EXPECT_EQ(held->tag, 40);
}

// The real registries: their policies as the context files them.
TEST(RegistryTest, ContextRegistriesHaveTheirPolicies) {
    frame::AdapterContext context;
    auto live = [](int64_t id) {
        auto holder = std::make_shared<frame::ORBA_REALDATACB>();
        holder->streamId = id;
        return holder;
    };
    context.live.insert(100, live(1));
    context.live.insert(100, live(2));
    EXPECT_EQ(context.live.find(100)->streamId, 2);

    auto playback = [](int64_t id) {
        auto holder = std::make_shared<frame::ORBA_PLAYBACKCB>();
        holder->playbackId = id;
        return holder;
    };
    context.playbacks.insert(7, playback(1));
    context.playbacks.insert(7, playback(2));
    EXPECT_EQ(context.playbacks.find(7)->playbackId, 1);

    auto download = std::make_shared<frame::ORBA_DOWNLOADCB>();
    download->downloadId = 1;
    context.downloads.insert(8, download);
    // This holder keeps its default identifier, so finding 1 below shows that the first holder
    // stayed.
    context.downloads.insert(8, std::make_shared<frame::ORBA_DOWNLOADCB>());
    EXPECT_EQ(context.downloads.find(8)->downloadId, 1);
    EXPECT_EQ(context.hostDeviceId(12345), -1);
}

using MessageCallbackTest = AdapterTest;

void otherCallback(int64_t, void*, uint64_t) {}

TEST_F(MessageCallbackTest, RejectedArgumentsChangeNothing) {
    struct Case {
        int64_t login;
        bool withCallback;
    };
    // The login must be above zero and the callback must not be null. The third case has a valid
    // login, so only the missing callback can be the reason for its failure.
    for (const Case& rejected : {Case{0, true}, Case{-5, true}, Case{3, false}}) {
        EXPECT_EQ(SDK_SetMessCallback(rejected.login,
                                      rejected.withCallback ? host.callback() : nullptr, 9),
                  SDK_FAILED);
        EXPECT_EQ(frame::acquireContext()->messages.size(), 0u);
    }
}

TEST_F(MessageCallbackTest, SecondRegistrationKeepsOneHolderAndItsSwitches) {
    ASSERT_EQ(SDK_SetMessCallback(3, host.callback(), 1), SDK_OK);
    // The second argument ends up in picturesSwitch and the third in optionByte. eventsSwitch
    // becomes 1 here, and also in the next test, where the second argument is 0.
    frame::setListenSwitches(3, 1, 7);
    ASSERT_EQ(SDK_SetMessCallback(3, &otherCallback, 2), SDK_OK);

    frame::ContextRef context = frame::acquireContext();
    EXPECT_EQ(context->messages.size(), 1u);
    const auto holder = context->messages.find(3);
    // Callback and user come from the second registration, while the switches below were set
    // before it and must survive it.
    EXPECT_EQ(holder->callback, &otherCallback);
    EXPECT_EQ(holder->user, 2u);
    EXPECT_EQ(holder->login, 3);
    EXPECT_EQ(holder->eventsSwitch, 1);
    EXPECT_EQ(holder->picturesSwitch, 1);
    EXPECT_EQ(holder->optionByte, 7);
}

TEST_F(MessageCallbackTest, SwitchesForALoginWithoutAHolderFileOneWithoutCallback) {
    frame::setListenSwitches(9, 0, 2);
    const auto holder = frame::acquireContext()->messages.find(9);
    ASSERT_TRUE(holder);
    // Switches may arrive before any registration, so code that takes a holder from this registry
    // has to expect a null callback.
    EXPECT_EQ(holder->callback, nullptr);
    EXPECT_EQ(holder->eventsSwitch, 1);
    EXPECT_EQ(holder->picturesSwitch, 0);
    EXPECT_EQ(holder->optionByte, 2);
    // A new holder starts with every switch off.
    ASSERT_EQ(SDK_SetMessCallback(10, host.callback(), 0), SDK_OK);
    EXPECT_EQ(frame::acquireContext()->messages.find(10)->eventsSwitch, 0);
}

// Readers look up while a writer files and erases; under ThreadSanitizer this shows the lock
// orders every access. A reader sees either no record or a whole one.
template <class Lock>
void lookupsRaceWithChanges() {
    Registry<Tagged, InsertPolicy::kReplace, int64_t, Lock> registry;
    std::atomic<bool> done{false};
    std::atomic<int64_t> seen{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                for (int64_t key = 0; key < 8; ++key) {
                    const auto tag = registry.read(key, [](const Tagged& t) { return t.tag; });
                    if (tag) {
                        // The writer files nothing but key * 10 under a key, so another value
                        // would mean a record of the wrong key or one not fully built.
                        ASSERT_EQ(*tag, key * 10);
                        ++seen;
                    }
                }
            }
        });
    }
    for (int round = 0; round < 2000; ++round) {
        const int64_t key = round % 8;
        registry.insert(key, std::make_shared<Tagged>(Tagged{static_cast<int>(key * 10)}));
        // The erased key is four places from the one just filed, so never the same: round 3 files
        // key 3 and erases key 7.
        if (round % 3 == 0) registry.erase((round + 4) % 8);
    }
    // Must come before the joins, since the readers loop until they see it.
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    // Round 1999 files key 7 and erases nothing, as 1999 is no multiple of 3, so at least one
    // record is left.
    EXPECT_GT(registry.size(), 0u);
}

// Threads that run at the same time get slots of their own, and give them back when they end.
std::set<size_t> slotsOfThreadsStartedTogether(int count) {
    std::mutex lock;
    std::set<size_t> slots;
    std::atomic<int> started{0}, claimed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            ++started;
            // Holds each thread back until all are running, so that the slots are claimed at
            // nearly the same time.
            while (started < count)
                std::this_thread::yield();
            const size_t slot = frame::threadSlot();
            {
                std::lock_guard<std::mutex> guard(lock);
                slots.insert(slot);
            }
            ++claimed;
            // A thread that ended early would give its slot back, and a later one could claim the
            // same slot. The set would then hold fewer than count entries.
            while (claimed < count)
                std::this_thread::yield();  // all alive together
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return slots;
}

TEST(RegistryConcurrencyTest, ThreadsRunningTogetherHaveSlotsOfTheirOwn) {
    EXPECT_EQ(slotsOfThreadsStartedTogether(8).size(), 8u);
    // The eight ended and gave their slots back: a full set of new threads still fits.
    EXPECT_EQ(slotsOfThreadsStartedTogether(frame::kThreadSlots - 1).size(),
              frame::kThreadSlots - 1);
}

// Deliveries nest when a host callback's call into the adapter makes the library call back on
// the same thread. Every level that is delivered is marked, so a stop waits for it; a level
// beyond what can be marked is refused and counted, never delivered unwaited for.
TEST(DeliveryTest, NestingBeyondWhatCanBeMarkedIsRefusedAndCounted) {
    constexpr int kLevels = frame::kMaxNestedDeliveries;
    Registry<Tagged, InsertPolicy::kReplace> registry;
    for (int key = 0; key <= kLevels; ++key)
        registry.insert(key, std::make_shared<Tagged>(Tagged{key}));
    const int64_t refusedBefore = frame::refusedDeliveries();
    std::vector<int> delivered;
    std::atomic<bool> stopped{false};
    bool stoppedWhileNested = true;
    std::thread stopper;
    std::function<void(int)> nest = [&](int level) {
        frame::Delivery delivery;
        const auto tag = registry.deliver(level, delivery, [](const Tagged& t) { return t.tag; });
        if (!tag) return;
        delivered.push_back(*tag);
        if (level == kLevels - 1) {
            // The deepest marked level: a stop of the outermost record must wait for us.
            stopper = std::thread([&] {
                registry.eraseAndWait(0);
                stopped = true;
            });
            while (!frame::waitingForDeliveries())
                std::this_thread::yield();
            nest(level + 1);
            stoppedWhileNested = stopped.load();
            return;
        }
        nest(level + 1);
    };
    nest(0);
    stopper.join();

    std::vector<int> expected(kLevels);
    for (int level = 0; level < kLevels; ++level)
        expected[static_cast<size_t>(level)] = level;
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(frame::refusedDeliveries(), refusedBefore + 1);
    EXPECT_FALSE(stoppedWhileNested);
    EXPECT_TRUE(stopped.load());
    // Once unwound, the thread delivers again.
    frame::Delivery again;
    EXPECT_TRUE(registry.deliver(kLevels, again, [](const Tagged& t) { return t.tag; }));
}

TEST(RegistryConcurrencyTest, LookupsRaceWithChanges) {
    lookupsRaceWithChanges<frame::ReadMostlyMutex>();
    lookupsRaceWithChanges<std::shared_mutex>();
}

}  // namespace
}  // namespace keldan::test
