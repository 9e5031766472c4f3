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

}  // namespace keldan::bench
