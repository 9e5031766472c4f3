// The event stream's reader: a recorded multipart reply of event texts, heartbeats and JPEG
// pictures, read in the 16 KiB writes libcurl hands over, against memchr finding every 0xFF
// of the same bytes (what any look at each picture byte costs), for 1, 16 and 128 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_arguments.h"
#include "events/multipart_reader.h"
#include "ratio_report.h"
#include "stream_bytes.h"

namespace {

constexpr size_t kWrite = 16 * 1024;
constexpr size_t kMegabyte = 1024 * 1024;

// A reply as a device sends it: per event a text part and a picture of 60 to 200 KB, and now
// and then a heartbeat.
std::string recordedStream(size_t megabytes) {
    keldan::test::StreamStyle style;
    std::string stream;
    const size_t size = megabytes * kMegabyte;
    // The loop stops only after passing the wanted size, so the last event may overshoot it. The
    // extra 256 KiB leaves room for a picture of up to 199,999 bytes and its text, which avoids a
    // late reallocation of a large string.
    stream.reserve(size + 256 * 1024);
    for (uint32_t event = 0; stream.size() < size; ++event) {
        stream += keldan::test::partOf(
            true,
            keldan::test::eventText("TrashOverflow", "Start", "0",
                                    std::to_string(1700000000 + event), std::to_string(event)),
            style);
        // Varies the picture size in a repeatable way: event 0 asks for 60,000 bytes, event 1 for
        // 67,919, and event 18 wraps round to 62,542.
        stream += keldan::test::partOf(
            false, keldan::test::jpegOf(60000 + (event * 7919) % 140000, event), style);
        if (event % 8 == 0) stream += keldan::test::partOf(true, "Heartbeat", style);
    }
    return stream;
}

// Builds each size once and keeps it, so Parse, Memchr and the final report all use the same
// bytes. References into a std::map stay valid when other sizes are added. There is no lock, so it
// must be called from one thread at a time.
const std::string& streamOf(size_t megabytes) {
    static std::map<size_t, std::string> streams;
    auto& stream = streams[megabytes];
    if (stream.empty()) stream = recordedStream(megabytes);
    return stream;
}

// Does as little as possible with each part, so that the time measured is the reader's.
class Counting final : public keldan::events::MultipartReader::Sink {
  public:
    void onText(std::string_view body) override { texts += body.size(); }
    void onPicture(std::span<const uint8_t> picture) override {
        ++pictures;
        benchmark::DoNotOptimize(picture.data());
    }
    size_t texts = 0;
    size_t pictures = 0;
};

void Parse(benchmark::State& state, size_t megabytes) {
    const std::string& stream = streamOf(megabytes);
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    Counting counting;
    for (auto _ : state) {
        // A fresh reader for each pass, so no parsing state carries over from the end of the
        // stream to its start. The counting sink outlives the loop and adds up over all passes.
        keldan::events::MultipartReader reader(counting);
        reader.setBoundary("myboundary");
        for (size_t at = 0; at < stream.size(); at += kWrite)
            reader.feed(bytes + at, std::min(kWrite, stream.size() - at));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    // The count covers all iterations; 24 pictures in 3 passes are reported as 8.
    state.counters["pictures"] = static_cast<double>(counting.pictures / state.iterations());
}

void Memchr(benchmark::State& state, size_t megabytes) {
    const std::string& stream = streamOf(megabytes);
    for (auto _ : state) {
        size_t found = 0;
        const char* at = stream.data();
        const char* const end = stream.data() + stream.size();
        // After a hit on the last byte, at equals end, the length is 0 and memchr returns null,
        // which ends the loop.
        while (const void* hit = std::memchr(at, 0xFF, static_cast<size_t>(end - at))) {
            ++found;
            at = static_cast<const char*>(hit) + 1;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (!keldan::bench::initialize(argc, argv, 5)) return 1;
    const size_t sizes[] = {1, 16, 128};
    std::vector<keldan::bench::Comparison> comparisons;
    for (const size_t megabytes : sizes) {
        // The full name is both the registration and the key for the comparison, so each Parse
        // figure is set against the Memchr of the same size.
        const std::string parse = "Parse/" + std::to_string(megabytes) + "MB";
        const std::string memchr = "Memchr/" + std::to_string(megabytes) + "MB";
        benchmark::RegisterBenchmark(parse.c_str(), Parse, megabytes);
        benchmark::RegisterBenchmark(memchr.c_str(), Memchr, megabytes);
        comparisons.push_back({parse, memchr});
    }
    const auto figures = keldan::bench::runWithRatios(comparisons);
    std::printf("\n");
    for (const auto& figure : figures) {
        // The size is read back from the name: for Parse/16MB, stoul gets 16MB and stops at the M.
        // The stream's real length is used because it runs somewhat past the nominal size.
        const double megabytes =
            static_cast<double>(
                streamOf(std::stoul(figure.subject.substr(figure.subject.find('/') + 1))).size()) /
            kMegabyte;
        // As an example, 16 MB in 8 ms is 2,000 MB/s. The ratio compares times, so its inverse
        // compares speeds: four times memchr's time is 0.25x its speed.
        std::printf("%-12s %6.0f MB/s, memchr %6.0f MB/s: %.2fx memchr's speed\n",
                    figure.subject.c_str(), megabytes / (figure.subjectNs * 1e-9),
                    megabytes / (figure.referenceNs * 1e-9), 1 / figure.ratio);
    }
    return 0;
}
