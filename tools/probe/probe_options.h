// Command line of the probe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace probe {

struct Options {
    std::string adapter;                 // path of the adapter library
    std::optional<std::string> address;  // a device of your own instead of the simulated one
    int64_t port = 8000;
    std::string user = "admin";
    std::optional<std::string> password;
    bool help = false;
};

// Parses argv; a message in `error` for a bad command line.
Options parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace probe
