// Where the probe writes what it receives: the path --output gives, else a name in the
// temporary folder ($TMPDIR on Linux, the user's temporary folder on Windows).
#pragma once

#include <filesystem>

#include "options.h"

namespace probe {

std::filesystem::path outputPath(const CommandLine& line, const char* defaultName);

}  // namespace probe
