#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>

namespace keldan::bench {

namespace {

// Keeps the time per iteration of every run, by family name and thread count.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            times[{run.run_name.function_name, run.threads}] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::pair<std::string, int64_t>, double> times;
};

}  // namespace

int runWithRatios(const std::vector<Comparison>& comparisons) {
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-36s %-20s %8s %12s %12s %8s\n", "benchmark", "against", "threads", "ns/call",
                "reference", "ratio");
    for (const Comparison& comparison : comparisons) {
        for (const auto& [key, time] : reporter.times) {
            if (key.first != comparison.subject) continue;
            auto reference = reporter.times.find({comparison.reference, key.second});
            if (reference == reporter.times.end()) continue;
            std::printf("%-36s %-20s %8lld %10.2fns %10.2fns %7.2fx\n", key.first.c_str(),
                        comparison.reference.c_str(), static_cast<long long>(key.second), time,
                        reference->second, time / reference->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace keldan::bench
