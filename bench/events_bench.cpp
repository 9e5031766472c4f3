// Events: a vehicle event decoded and delivered (library record to host callback) against
// the host callback called with a ready record; and one tick of the alarm worker holding
// 10,000 events that wait for pictures, against a walk over a map of the same size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bench_arguments.h"
#include "events/alarm_thread.h"
#include "events/picture_events.h"
#include "keldan.h"
#include "qxsim.h"
#include "ratio_report.h"

namespace {

constexpr size_t kPictureSize = 20000;

// Does no work of its own, so the time VehicleEvent takes beyond ReadyRecords is the adapter's.
// DoNotOptimize keeps the compiler from discarding the arguments.
void host(int64_t kind, void* record, uint64_t user) {
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(record);
    benchmark::DoNotOptimize(user);
}

// What prepare() sets up and VehicleEvent then uses: the login, the handle of its picture
// subscription, and a raw record with its picture bytes. It must be filled before the benchmarks
// run.
struct Listening {
    int64_t login = 0;
    int64_t subscription = 0;
    std::vector<uint8_t> record;
    std::vector<uint8_t> picture = std::vector<uint8_t>(kPictureSize, 0x11);
};

Listening listening;

// Copies the characters without their terminator, so the text ends properly only because the
// record was zero-filled before. Nothing checks the range here: offset plus length has to stay
// inside the record.
void putText(std::vector<uint8_t>& record, size_t offset, const char* text) {
    std::memcpy(record.data() + offset, text, std::strlen(text));
}

// Brings up one simulated device and listens to it. The order matters: the device has to exist
// before the login, and the login supplies the handle that the callback, the listening call and
// the subscription query need. Returns false as soon as a checked step fails, and main then runs
// no benchmark.
bool prepare() {
    QXSIM_Reset();
    if (SDK_Init(nullptr, 0) != SDK_OK) return false;
    QXSIM_DEVICE camera{};
    std::snprintf(camera.address, sizeof camera.address, "10.9.1.1");
    camera.port = 8000;
    std::snprintf(camera.userName, sizeof camera.userName, "admin");
    std::snprintf(camera.password, sizeof camera.password, "bench");
    camera.channels = 1;
    QXSIM_AddDevice(&camera);
    SDK_LOGIN_INFO info{};
    info.port = 8000;
    std::memcpy(info.address, camera.address, sizeof info.address);
    std::memcpy(info.userName, camera.userName, sizeof camera.userName);
    std::memcpy(info.password, camera.password, sizeof camera.password);
    listening.login = SDK_Login(1, &info, nullptr);
    SDK_SetMessCallback(listening.login, &host, 0);
    const uint8_t options[2] = {0, 1};
    if (SDK_StartIvaListen(listening.login, options) != SDK_OK) return false;
    // VehicleEvent calls the adapter's callback itself, so it needs the handle the simulated
    // library gave the adapter. Exactly one subscription is expected from the single listen call
    // above.
    if (QXSIM_PictureSubscriptions(listening.login, &listening.subscription, 1) != 1) return false;

    // A vehicle at a junction with a plate cut-out.
    listening.record.assign(keldan::events::eventRecordSize(0x17), 0);
    std::vector<uint8_t>& record = listening.record;
    putText(record, 4, "TrafficJunction0");
    // Six 32-bit values, 24 bytes in all, fill offsets 144 to 167 of the record.
    const uint32_t when[6] = {2026, 3, 4, 5, 6, 7};
    std::memcpy(record.data() + 144, when, sizeof when);
    record[972] = 1;
    putText(record, 2024, "B 7KL21");
    putText(record, 2056, "Normal");
    putText(record, 2088, "Blue");
    putText(record, 2120, "White");
    putText(record, 1340, "SaloonCar");
    putText(record, 1212, "Volkswagen");
    record[611] = 1;
    // The two values add up to 20,000, which is kPictureSize. A change to the picture size has to
    // keep them in step.
    const uint32_t plate[2] = {15000, 5000};
    std::memcpy(record.data() + 612, plate, sizeof plate);
    return true;
}

// Calls the adapter's library callback directly on the benchmark thread, so no library thread or
// waiting is part of the measured time.
void VehicleEvent(benchmark::State& state) {
    for (auto _ : state) {
        keldan::events::OnPictureEvent(listening.subscription, 0x17, listening.record.data(),
                                       listening.picture.data(), kPictureSize, listening.login, 0,
                                       nullptr);
    }
    state.SetItemsProcessed(state.iterations());
}

// The host's share alone: its callback with ready records.
void ReadyRecords(benchmark::State& state) {
    // The records are cleared once outside the loop, so only the two calls below are timed.
    auto event = std::make_unique<SDK_EVENT_INFO>();
    std::memset(event.get(), 0, sizeof *event);
    SDK_EVENT_PICTURES pictures{};
    pictures.count = 2;
    SDK_MESSAGE_CALLBACK callback = &host;
    // Hides the pointer's value from the compiler, which could otherwise inline the empty host and
    // leave nothing to measure.
    benchmark::DoNotOptimize(callback);
    for (auto _ : state) {
        // One iteration stands for one whole event: a call for the event record and a call for its
        // pictures.
        callback(SDK_KIND_EVENT, event.get(), 0);
        callback(SDK_KIND_EVENT_PICTURES, &pictures, 0);
    }
    state.SetItemsProcessed(state.iterations());
}

// 10,000 events wait for their second picture; a tick finds none due.
void WorkerTick(benchmark::State& state) {
    keldan::events::CAlarmThread worker;  // not started: ticked here
    auto event = std::make_unique<SDK_EVENT_INFO>();
    std::memset(event.get(), 0, sizeof *event);
    // The event announces two pictures while the record added with it holds one, so each event
    // stays incomplete and remains pending.
    event->pictureCount = 2;
    const uint8_t picture[256] = {};
    SDK_EVENT_PICTURES one{};
    one.count = 1;
    one.pictures[0] = SDK_EVENT_PICTURE{0, 0, sizeof picture, picture, 1};
    const uint32_t when[9] = {2026, 3, 4, 5, 6, 7, 0, 0, 0};
    // Each event gets its own number, which keeps the 10,000 entries distinct. Filling the worker
    // happens before the timed loop.
    for (int64_t number = 0; number < 10000; ++number)
        worker.AddPendingEvent(number, 1, 0, 13, when, *event, &one);
    for (auto _ : state)
        worker.AlarmWorkerTick();
    // Read after the last tick, so the report shows whether the events were still pending; a
    // figure below 10,000 would mean that ticks had removed some and the timing covers a smaller
    // load.
    state.counters["pending"] = static_cast<double>(worker.pendingCount());
}

// A walk over a map of 10,000 entries: what any scan of the pending events costs.
void MapWalk(benchmark::State& state) {
    // The values sit behind shared pointers, so each step of the walk follows the map node and
    // then a separate allocation, not just a compact array.
    std::map<std::pair<int64_t, int64_t>, std::shared_ptr<int64_t>> map;
    for (int64_t number = 0; number < 10000; ++number)
        map[{1, number}] = std::make_shared<int64_t>(number);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& [key, value] : map)
            sum += *value;
        // Makes the sum count as used; without it the compiler could drop the whole walk.
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(VehicleEvent);
BENCHMARK(ReadyRecords);
BENCHMARK(WorkerTick);
BENCHMARK(MapWalk);

}  // namespace

// The flags are parsed first, so a bad argument ends the program before any device is set up. The
// benchmarks read what prepare() stores, so it has to succeed before they run.
int main(int argc, char** argv) {
    if (!keldan::bench::initialize(argc, argv, 5)) return 1;
    if (!prepare()) {
        std::fprintf(stderr, "could not prepare the listening device\n");
        return 1;
    }
    const auto figures =
        keldan::bench::runWithRatios({{"VehicleEvent", "ReadyRecords"}, {"WorkerTick", "MapWalk"}});
    // A benchmark left out by a command line filter has no figure, and its line is simply not
    // printed. As an example of the conversion, 2,000 ns per event gives 1e9 / 2,000 = 500,000
    // events per second.
    for (const auto& figure : figures) {
        if (figure.subject == "VehicleEvent")
            std::printf("\nvehicle events decoded and delivered: %.0f per second on one thread\n",
                        1e9 / figure.subjectNs);
        if (figure.subject == "WorkerTick")
            std::printf("alarm worker tick with 10,000 pending events: %.1f us\n",
                        figure.subjectNs / 1000);
    }
    SDK_CleanUp();
    QXSIM_Reset();
    return 0;
}
