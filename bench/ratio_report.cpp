/*
 * Runs the registered benchmarks with a reporter that records each repetition's time while still
 * printing to the console. The recorded times are then paired, subject with reference, by thread
 * count and repetition, and reduced to medians per thread count. Pairing within a repetition lets
 * a slow phase of the machine affect both sides of a ratio.
 */
#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace keldan::bench {

namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 4, 9 gives 3. An empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps the time per iteration of every run, by family name, thread count and repetition;
// with repetitions only their aggregates are shown.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            // Aggregates are not measurements and failed runs have no usable time, so neither is
            // recorded.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[{run.run_name.function_name, run.threads, run.repetition_index}] =
                    run.GetAdjustedRealTime();
            }
            // A single repetition has no aggregates, so its plain run is shown instead.
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    std::map<std::tuple<std::string, int64_t, int64_t>, double> times;
};

}  // namespace

std::vector<RatioFigure> runWithRatios(const std::vector<Comparison>& comparisons) {
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<RatioFigure> figures;
    for (const Comparison& comparison : comparisons) {
        std::map<int64_t, std::vector<std::pair<double, double>>> byThreads;
        for (const auto& [key, time] : reporter.times) {
            const auto& [name, threads, repetition] = key;
            if (name != comparison.subject) continue;
            // A subject run without a reference run of the same thread count and repetition is
            // left out.
            auto reference = reporter.times.find({comparison.reference, threads, repetition});
            if (reference != reporter.times.end())
                byThreads[threads].emplace_back(time, reference->second);
        }
        for (const auto& [threads, pairs] : byThreads) {
            RatioFigure figure{comparison.subject, comparison.reference, threads};
            std::vector<double> subjects, references, ratios, extras;
            for (const auto& [subject, reference] : pairs) {
                subjects.push_back(subject);
                references.push_back(reference);
                ratios.push_back(subject / reference);
                // Wall time per call over all threads; one thread's extra is that times threads.
                extras.push_back((subject - reference) * static_cast<double>(threads));
            }
            figure.subjectNs = median(subjects);
            figure.referenceNs = median(references);
            // The median of the ratios, not the ratio of the medians: 10, 20, 30 against 5, 4, 10
            // gives ratios 2, 5, 3 and so 3, where the medians 20 and 5 would give 4.
            figure.ratio = median(ratios);
            // At 8 threads, 5 ns against 2 ns of wall time means 24 ns extra on one thread.
            figure.extraNs = median(extras);
            figures.push_back(figure);
        }
    }
    std::printf("\n%-32s %-18s %7s %11s %11s %8s %13s\n", "benchmark", "against", "threads",
                "ns/call", "reference", "ratio", "extra/thread");
    for (const RatioFigure& figure : figures) {
        std::printf("%-32s %-18s %7lld %9.2fns %9.2fns %7.2fx %11.2fns\n", figure.subject.c_str(),
                    figure.reference.c_str(), static_cast<long long>(figure.threads),
                    figure.subjectNs, figure.referenceNs, figure.ratio, figure.extraNs);
    }
    benchmark::Shutdown();
    return figures;
}

}  // namespace keldan::bench
