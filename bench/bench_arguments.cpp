/*
 * Merges default flags with the command line into one argument list that Google Benchmark can
 * parse and edit in place, then reports whether every argument was recognised.
 */
#include "bench_arguments.h"

#include <benchmark/benchmark.h>

#include <string>

namespace keldan::bench {

Arguments::Arguments(int argc, char** argv, std::vector<std::string> defaults) {
    texts_.emplace_back(argv[0]);
    for (std::string& text : defaults) {
        // Only the part before '=' is compared: a given --benchmark_repetitions=3 starts with
        // --benchmark_repetitions, so the default is dropped.
        const std::string flag = text.substr(0, text.find('='));
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given |= std::string(argv[i]).rfind(flag, 0) == 0;
        if (!given) texts_.push_back(std::move(text));
    }
    for (int i = 1; i < argc; ++i)
        texts_.emplace_back(argv[i]);
    // The pointers are taken once texts_ is complete, because growing it afterwards could move the
    // strings and leave them dangling.
    for (std::string& text : texts_)
        pointers_.push_back(text.data());
    argc_ = static_cast<int>(texts_.size());
    pointers_.push_back(nullptr);
}

bool initialize(int argc, char** argv, int repetitions) {
    // Static, so the argument strings stay valid until the program ends.
    static Arguments arguments(argc, argv,
                               {"--benchmark_repetitions=" + std::to_string(repetitions),
                                "--benchmark_enable_random_interleaving=true"});
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    return !benchmark::ReportUnrecognizedArguments(arguments.argc(), arguments.argv());
}

}  // namespace keldan::bench
