// Runs the registered benchmarks and then prints, for each benchmark that names a reference,
// its time as a multiple of the reference measured in the same run, so the figures compare
// across machines. With repetitions (--benchmark_repetitions, interleaved with
// --benchmark_enable_random_interleaving) the ratio of each repetition is taken and the
// median reported, as are the medians of the absolute difference.
#pragma once

#include <string>
#include <vector>

namespace keldan::bench {

struct Comparison {
    std::string subject;    // benchmark family name, e.g. "Trampoline/read-mostly"
    std::string reference;  // e.g. "DirectCall"
};

struct RatioFigure {
    std::string subject;
    std::string reference;
    int64_t threads = 0;
    double subjectNs = 0;    // median per call, all threads together
    double referenceNs = 0;  // median per call
    double ratio = 0;        // median of the repetitions' ratios
    double extraNs = 0;      // median of (subject - reference) per call on one thread
};

// Call from main() after benchmark::Initialize. Prints the table and returns its rows.
std::vector<RatioFigure> runWithRatios(const std::vector<Comparison>& comparisons);

}  // namespace keldan::bench
