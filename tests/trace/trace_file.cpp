#include "trace_file.h"

#include <fstream>
#include <iterator>

namespace keldan::test {

const std::regex kExportedCallLine(
    "keldan t[0-9]+ SDK_[A-Za-z_]+( login=-?[0-9]+)? result=-?[0-9]+ \\([A-Za-z ]+\\) "
    "[0-9]+\\.[0-9]{3} ms");
const std::regex kLibraryFailureLine(
    "keldan t[0-9]+ QXNETSDK_[A-Za-z0-9_]+ failed, last error 0x[0-9a-f]{8}");

namespace {

std::string traceBytes() {
    std::ifstream file(traceFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

size_t traceSize() {
    return traceBytes().size();
}

std::vector<std::string> traceLinesSince(size_t from) {
    const std::string bytes = traceBytes();
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (bytes[i] != '\r') {  // a text file on Windows
            line += bytes[i];
        }
    }
    if (!line.empty()) lines.push_back(line);  // a line without its end fails the shape checks
    return lines;
}

}  // namespace keldan::test
