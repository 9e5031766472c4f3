// The trace file of the trace tests' process: named in KELDAN_TRACE by their main() before the
// adapter reads the setting, and read back by the tests.
#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <vector>

namespace keldan::test {

// The path this process's KELDAN_TRACE names.
const std::string& traceFile();

// The bytes the trace file holds now (0 while it does not exist).
size_t traceSize();
// The trace's lines after the first `from` bytes, without their line ends.
std::vector<std::string> traceLinesSince(size_t from);

// The only two shapes a trace line has.
extern const std::regex kExportedCallLine;
extern const std::regex kLibraryFailureLine;

}  // namespace keldan::test
