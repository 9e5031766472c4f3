// Default Google Benchmark arguments of our benchmarks: repetitions, interleaved so that a
// drifting core speed affects a subject and its reference alike. Arguments given on the
// command line win.
#pragma once

#include <string>
#include <vector>

namespace keldan::bench {

class Arguments {
  public:
    Arguments(int argc, char** argv, std::vector<std::string> defaults);
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

// Initialises Google Benchmark with `repetitions` interleaved repetitions unless the command
// line says otherwise; false when the command line has arguments it does not know.
bool initialize(int argc, char** argv, int repetitions);

}  // namespace keldan::bench
