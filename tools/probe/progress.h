// A task's progress as the probe shows it: a bar redrawn in place when standard output is a
// terminal, a line per tenth otherwise (and at the end).
#pragma once

#include <cstdint>
#include <string>

namespace probe {

class ProgressDisplay {
  public:
    // `label` starts each line ("upgrade", "download").
    explicit ProgressDisplay(std::string label);
    // Shows `percent` (0..100) with a short stage text ("sending", "" for none); `over` ends the
    // bar. Not thread-safe: callers show from one callback at a time.
    void show(int64_t percent, const char* stage, bool over);

  private:
    std::string label_;
    bool terminal_;
    int64_t shownTenth_ = -1;
};

}  // namespace probe
