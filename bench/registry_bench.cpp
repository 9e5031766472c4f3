// A library callback reaching the host: the context gate, a registry lookup that copies the
// host callback, and the host call, against calling the host directly. Each thread delivers
// for a stream of its own, as the library's stream threads do.
#include <benchmark/benchmark.h>

#include <memory>
#include <shared_mutex>

#include "bench_arguments.h"
#include "frame/adapter_context.h"
#include "frame/registry.h"
#include "ratio_report.h"

namespace {

using keldan::frame::InsertPolicy;
using keldan::frame::ORBA_REALDATACB;
using keldan::frame::Registry;

struct LiveRecord {
    uint64_t size;
    int64_t streamId;
    const void* data;
};

// The host: does as little as a host callback can.
void hostCallback(int64_t kind, void* record, uint64_t user) {
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(record);
    benchmark::DoNotOptimize(user);
}

constexpr int64_t kStreams = 64;
constexpr uint8_t kBlock[64] = {};

template <class Lock>
Registry<ORBA_REALDATACB, InsertPolicy::kReplace, int64_t, Lock>& streams() {
    static auto* registry = [] {
        auto* filled = new Registry<ORBA_REALDATACB, InsertPolicy::kReplace, int64_t, Lock>;
        for (int64_t handle = 1; handle <= kStreams; ++handle) {
            auto holder = std::make_shared<ORBA_REALDATACB>();
            holder->dataCallback = &hostCallback;
            holder->user = static_cast<uint64_t>(handle);
            holder->streamId = handle * 10;
            filled->insert(handle, holder);
        }
        return filled;
    }();
    return *registry;
}

// The adapter's context, published once for the whole run.
void publishContext() {
    static const bool published = [] {
        keldan::frame::publishContext();
        keldan::frame::ContextRef context = keldan::frame::acquireContext();
        for (int64_t handle = 1; handle <= kStreams; ++handle) {
            auto holder = std::make_shared<ORBA_REALDATACB>();
            holder->dataCallback = &hostCallback;
            holder->user = static_cast<uint64_t>(handle);
            holder->streamId = handle * 10;
            context->live.insert(handle, holder);
        }
        return true;
    }();
    benchmark::DoNotOptimize(published);
}

void DirectCall(benchmark::State& state) {
    SDK_MESSAGE_CALLBACK callback = &hostCallback;
    benchmark::DoNotOptimize(callback);
    const int64_t handle = 1 + state.thread_index() % kStreams;
    for (auto _ : state) {
        LiveRecord record{sizeof record, handle * 10, kBlock};
        callback(SDK_KIND_LIVE_DATA, &record, static_cast<uint64_t>(handle));
    }
}

// The trampoline pattern on a bare registry with the given lock.
template <class Lock>
void Trampoline(benchmark::State& state) {
    auto& registry = streams<Lock>();
    const int64_t handle = 1 + state.thread_index() % kStreams;
    for (auto _ : state) {
        const auto target = registry.read(handle, [](const ORBA_REALDATACB& holder) {
            return std::tuple{holder.dataCallback, holder.user, holder.streamId};
        });
        if (!target) continue;
        const auto [callback, user, streamId] = *target;
        LiveRecord record{sizeof record, streamId, kBlock};
        callback(SDK_KIND_LIVE_DATA, &record, user);
    }
}

// The whole path of a delivery: context gate, the context's live registry, the host call.
void ContextTrampoline(benchmark::State& state) {
    publishContext();
    const int64_t handle = 1 + state.thread_index() % kStreams;
    for (auto _ : state) {
        keldan::frame::ContextRef context = keldan::frame::acquireContext();
        keldan::frame::Delivery delivery;
        const auto target =
            context->live.deliver(handle, delivery, [](const ORBA_REALDATACB& holder) {
                return std::tuple{holder.dataCallback, holder.user, holder.streamId};
            });
        if (!target) continue;
        const auto [callback, user, streamId] = *target;
        LiveRecord record{sizeof record, streamId, kBlock};
        callback(SDK_KIND_LIVE_DATA, &record, user);
    }
}

#define KELDAN_THREADS ->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime()

BENCHMARK(DirectCall) KELDAN_THREADS;
BENCHMARK(Trampoline<keldan::frame::ReadMostlyMutex>)
    ->Name("Trampoline/read-mostly") KELDAN_THREADS;
BENCHMARK(Trampoline<std::shared_mutex>)->Name("Trampoline/shared_mutex") KELDAN_THREADS;
BENCHMARK(ContextTrampoline)->Name("ContextTrampoline") KELDAN_THREADS;

}  // namespace

int main(int argc, char** argv) {
    if (!keldan::bench::initialize(argc, argv, 5)) return 1;
    keldan::bench::runWithRatios({{"Trampoline/read-mostly", "DirectCall"},
                                  {"Trampoline/shared_mutex", "DirectCall"},
                                  {"ContextTrampoline", "DirectCall"}});
    return 0;
}
