#include "output_paths.h"

namespace probe {

std::filesystem::path outputPath(const CommandLine& line, const char* defaultName) {
    if (const auto given = line.text("--output")) return *given;
    return std::filesystem::temp_directory_path() / defaultName;
}

}  // namespace probe
