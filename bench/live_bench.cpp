// Live data delivery: the library's stream thread hands a block to the adapter, which finds
// the stream's holder and calls the host; against the library calling the same host callback
// itself. Each benchmark thread is one stream's library thread. Then the cost of call tracing
// (KELDAN_TRACE): delivery with tracing on, and an exported call with tracing off and on
// against the same export without tracing. Afterwards: the memory of 256 live streams open
// at once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_arguments.h"
#include "frame/adapter_context.h"
#include "frame/message_callback.h"
#include "frame/trace.h"
#include "keldan.h"
#include "platform/process_memory.h"
#include "qxsim.h"
#include "ratio_report.h"

namespace {

// Also the size of the stream arrays, which are indexed by thread number without a check. The
// largest count in KELDAN_THREADS must not exceed it.
constexpr int kThreads = 8;
constexpr uint32_t kBlockSize = 4096;

// One live stream as its library thread would see it. open() fills in the handle, the callback and
// the user value; the block is the data handed over again and again.
struct Stream {
    int64_t live = 0;
    QXNETSDK_REALDATA_CALLBACK callback = nullptr;  // what the adapter gave the library
    uint64_t user = 0;
    std::vector<uint8_t> block = std::vector<uint8_t>(kBlockSize, 0x5A);
};

// The host: does nothing, or reads every byte as a real consumer of the data would.
void emptyHost(int64_t kind, void* record, uint64_t user) {
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(record);
    benchmark::DoNotOptimize(user);
}

// Touches each byte of the block so that the call has a realistic cost, and passes on the sum so
// the compiler cannot remove the loop.
void readingHost(int64_t, void* record, uint64_t) {
    const auto* data = static_cast<const SDK_LIVE_DATA*>(record);
    uint64_t sum = 0;
    for (uint64_t i = 0; i < data->length; ++i)
        sum += data->data[i];
    benchmark::DoNotOptimize(sum);
}

// Two sets are needed because the host callback is fixed when a stream is opened: one set delivers
// to emptyHost, the other to readingHost. Both are opened in main before the benchmarks run.
Stream emptyStreams[kThreads];
Stream readingStreams[kThreads];

// Where traced cases write their lines: a real file, as a host would have it.
std::string traceFile;

// Every case sets tracing as it needs it (the cases run interleaved). The first thread does it
// before any thread starts its loop.
void trace(benchmark::State& state, bool on) {
    if (state.thread_index() == 0) keldan::frame::trace::configure(on ? traceFile.c_str() : "0");
}

template <Stream (&streams)[kThreads], bool kTraced = false>
void ThroughAdapter(benchmark::State& state) {
    trace(state, kTraced);
    Stream& stream = streams[state.thread_index()];
    for (auto _ : state) {
        stream.callback(stream.live, QXNETSDK_DATA_STREAM, stream.block.data(), kBlockSize,
                        stream.user);
    }
}

template <Stream (&streams)[kThreads], SDK_MESSAGE_CALLBACK kHost>
void Direct(benchmark::State& state) {
    Stream& stream = streams[state.thread_index()];
    SDK_MESSAGE_CALLBACK host = kHost;
    benchmark::DoNotOptimize(host);  // called through a pointer, as the library would
    for (auto _ : state) {
        SDK_LIVE_DATA record{sizeof record, stream.live, 2, 0, 0, stream.block.data(), kBlockSize};
        host(SDK_KIND_LIVE_DATA, &record, stream.user);
    }
}

#define KELDAN_THREADS ->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime()
#define KELDAN_CALL_THREADS ->Threads(1)->Threads(8)->UseRealTime()

BENCHMARK(Direct<emptyStreams, emptyHost>)->Name("Direct/empty") KELDAN_THREADS;
BENCHMARK(ThroughAdapter<emptyStreams>)->Name("Adapter/empty") KELDAN_THREADS;
BENCHMARK(Direct<readingStreams, readingHost>)->Name("Direct/reading4K") KELDAN_THREADS;
BENCHMARK(ThroughAdapter<readingStreams>)->Name("Adapter/reading4K") KELDAN_THREADS;
// Delivery is not traced: with tracing on it must cost what it costs with tracing off.
BENCHMARK(ThroughAdapter<emptyStreams, true>)->Name("Adapter/empty-traced") KELDAN_CALL_THREADS;

// An exported call whose body is cheap, so that the guard's share shows: registering a login's
// message callback (each thread for a login of its own). The reference is that export as it
// was before tracing: the same body in the same guard, without the check whether to trace.
// The same call with login 0, refused at once, isolates the guard: its body is a comparison.
__attribute__((noinline)) int64_t registerUntraced(int64_t login) {
    try {
        return keldan::frame::setMessageCallback(login, &emptyHost, 0);
    } catch (...) {
        return SDK_FAILED;
    }
}

template <int64_t kFirstLogin>
void CallUntraced(benchmark::State& state) {
    trace(state, false);
    const int64_t login = kFirstLogin ? kFirstLogin + state.thread_index() : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(registerUntraced(login));
}

template <int64_t kFirstLogin, bool kTraced>
void CallExported(benchmark::State& state) {
    trace(state, kTraced);
    const int64_t login = kFirstLogin ? kFirstLogin + state.thread_index() : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SDK_SetMessCallback(login, &emptyHost, 0));
}

BENCHMARK(CallUntraced<100>)->Name("Call/untraced") KELDAN_CALL_THREADS;
BENCHMARK(CallExported<100, false>)->Name("Call/exported") KELDAN_CALL_THREADS;
BENCHMARK(CallUntraced<0>)->Name("Refusal/untraced") KELDAN_CALL_THREADS;
BENCHMARK(CallExported<0, false>)->Name("Refusal/exported") KELDAN_CALL_THREADS;
// A line per call: a bounded number of them, so the file stays small.
BENCHMARK(CallExported<100, true>)->Name("Call/traced")->Iterations(20000) KELDAN_CALL_THREADS;

// The structure starts zeroed, and snprintf cuts a text that is too long instead of writing past
// its field.
QXSIM_DEVICE camera(const char* address, uint8_t channels) {
    QXSIM_DEVICE device{};
    std::snprintf(device.address, sizeof device.address, "%s", address);
    device.port = 8000;
    std::snprintf(device.userName, sizeof device.userName, "admin");
    std::snprintf(device.password, sizeof device.password, "bench");
    device.deviceType = 1;
    device.channels = channels;
    return device;
}

// Adds the device, switches its streams to manual delivery and only then logs in, so the setting
// is in place before a stream can be opened. Returns what SDK_Login returns, unchecked.
int64_t logIn(const QXSIM_DEVICE& device) {
    const int64_t id = QXSIM_AddDevice(&device);
    const QXSIM_STREAM_SETTINGS manual{0, kBlockSize, 0};  // blocks come from the benchmark
    QXSIM_SetStreamSettings(id, &manual);
    SDK_LOGIN_INFO info{};
    info.port = device.port;
    std::memcpy(info.address, device.address, sizeof info.address);
    std::memcpy(info.userName, device.userName, sizeof device.userName);
    std::memcpy(info.password, device.password, sizeof device.password);
    return SDK_Login(1, &info, nullptr);
}

// Opens the stream through the adapter, then asks the simulator which callback and user value the
// adapter registered for it. It succeeds only with a positive handle and a callback found, as
// ThroughAdapter calls that pointer without a check.
bool open(Stream& stream, int64_t login, int64_t channel, SDK_MESSAGE_CALLBACK host) {
    stream.live = SDK_StartRealPlay(login, channel + 1, channel, 0, 0, 0, host);
    return stream.live > 0 && QXSIM_LiveDataCallback(stream.live, &stream.callback, &stream.user);
}

// With an empty host the direct call costs next to nothing and a ratio would say little, so the
// limit there is in nanoseconds. With the reading host it is relative: 1,080 ns against 1,000 ns
// is 1.08 and meets the target.
void reportTargets(const std::vector<keldan::bench::RatioFigure>& figures) {
    std::printf("\ntargets at 1 and 8 threads:\n");
    for (const auto& figure : figures) {
        // The runs with 2 and 4 threads appear in the general table but have no target.
        if (figure.threads != 1 && figure.threads != 8) continue;
        if (figure.subject == "Adapter/empty") {
            std::printf("  adapter's own cost per block, %lld threads: %.1f ns (target <= 25) %s\n",
                        static_cast<long long>(figure.threads), figure.extraNs,
                        figure.extraNs <= 25 ? "met" : "MISSED");
        } else if (figure.subject == "Adapter/reading4K") {
            std::printf(
                "  4 KiB reading host, %lld threads: %.3fx the direct call (target <= 1.1) %s\n",
                static_cast<long long>(figure.threads), figure.ratio,
                figure.ratio <= 1.1 ? "met" : "MISSED");
        }
    }
}

// Tracing off must cost nothing measurable; on, what a line to a file costs.
void reportTracing(const std::vector<keldan::bench::RatioFigure>& figures) {
    std::printf("\ncall tracing:\n");
    for (const auto& figure : figures) {
        const auto threads = static_cast<long long>(figure.threads);
        if (figure.subject == "Adapter/empty-traced") {
            std::printf(
                "  delivery, tracing on, %lld threads: %.3fx the direct call (delivery is "
                "not traced)\n",
                threads, figure.ratio);
        } else if (figure.subject == "Call/exported") {
            std::printf(
                "  exported call, tracing off, %lld threads: %.3fx the untraced export, "
                "%+.1f ns a call\n",
                threads, figure.ratio, figure.extraNs);
        } else if (figure.subject == "Refusal/exported") {
            std::printf(
                "  refused call (the guard alone), tracing off, %lld threads: %.3fx the "
                "untraced export, %+.2f ns a call\n",
                threads, figure.ratio, figure.extraNs);
        } else if (figure.subject == "Call/traced") {
            std::printf(
                "  exported call, tracing on (a line to a file), %lld threads: %.2fx the "
                "untraced export, %+.0f ns a call\n",
                threads, figure.ratio, figure.extraNs);
        }
    }
}

// 256 live streams open at once: what the process holds per stream (the stand-in's stream
// threads included), and what the adapter itself keeps per stream.
void reportMemoryOf256Streams(int64_t login) {
    constexpr int kStreams = 256;
    const keldan::platform::MemoryUse before = keldan::platform::currentMemoryUse();
    std::vector<int64_t> open;
    for (int i = 0; i < kStreams; ++i) {
        // The stream numbers differ, while the channels repeat from 0 to 63: 256 streams use each
        // of the device's 64 channels four times.
        const int64_t live = SDK_StartRealPlay(login, 1000 + i, i % 64, 0, 0, 0, &emptyHost);
        // Only streams that did open are kept, so the list gives the true count and holds just the
        // handles to stop at the end.
        if (live > 0) open.push_back(live);
    }
    // Taken while the streams are still open; stopping them first would hide what they hold.
    const keldan::platform::MemoryUse after = keldan::platform::currentMemoryUse();

    // A separate registry with no library stream behind its entries, so the growth between the two
    // readings comes from the holders and their registry entries.
    keldan::frame::LiveRegistry holders;  // the adapter's share alone
    const keldan::platform::MemoryUse bare = keldan::platform::currentMemoryUse();
    for (int i = 0; i < kStreams; ++i)
        holders.insert(i + 1, std::make_shared<keldan::frame::ORBA_REALDATACB>());
    const keldan::platform::MemoryUse filled = keldan::platform::currentMemoryUse();

    std::printf("\n%zu live streams open at once (%d asked for):\n", open.size(), kStreams);
    std::printf("  process, per stream: %lld bytes resident, %lld bytes allocated\n",
                static_cast<long long>((after.residentBytes - before.residentBytes) / kStreams),
                static_cast<long long>((after.allocatedBytes - before.allocatedBytes) / kStreams));
    std::printf("  adapter's holder and registry entry, per stream: %lld bytes\n",
                static_cast<long long>((filled.allocatedBytes - bare.allocatedBytes) / kStreams));
    for (int64_t live : open)
        SDK_StopRealPlay(live);
}

}  // namespace

int main(int argc, char** argv) {
    if (!keldan::bench::initialize(argc, argv, 9)) return 1;

    traceFile = (std::filesystem::temp_directory_path() / "keldan-bench-live-trace.log").string();
    QXSIM_Reset();
    if (SDK_Init(nullptr, 0) != SDK_OK) return 1;
    const int64_t login = logIn(camera("10.9.0.1", 64));
    for (int i = 0; i < kThreads; ++i) {
        if (!open(emptyStreams[i], login, i, &emptyHost) ||
            !open(readingStreams[i], login, kThreads + i, &readingHost)) {
            std::fprintf(stderr, "could not open the benchmark's streams\n");
            return 1;
        }
    }
    const std::vector<keldan::bench::RatioFigure> figures =
        keldan::bench::runWithRatios({{"Adapter/empty", "Direct/empty"},
                                      {"Adapter/reading4K", "Direct/reading4K"},
                                      {"Adapter/empty-traced", "Direct/empty"},
                                      {"Call/exported", "Call/untraced"},
                                      {"Refusal/exported", "Refusal/untraced"},
                                      {"Call/traced", "Call/untraced"}});
    reportTargets(figures);
    reportTracing(figures);
    keldan::frame::trace::configure("0");
    std::remove(traceFile.c_str());
    for (int i = 0; i < kThreads; ++i) {
        SDK_StopRealPlay(emptyStreams[i].live);
        SDK_StopRealPlay(readingStreams[i].live);
    }
    reportMemoryOf256Streams(login);
    SDK_CleanUp();
    QXSIM_Reset();
    return 0;
}
