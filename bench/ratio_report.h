// Runs the registered benchmarks and then prints, for each benchmark that names a reference,
// its time as a multiple of the reference measured in the same run, so the figures compare
// across machines.
#pragma once

#include <string>
#include <vector>

namespace keldan::bench {

struct Comparison {
    std::string subject;    // benchmark family name, e.g. "Trampoline/read-mostly"
    std::string reference;  // e.g. "DirectCall"
};

// Call from main() after benchmark::Initialize.
int runWithRatios(const std::vector<Comparison>& comparisons);

}  // namespace keldan::bench
