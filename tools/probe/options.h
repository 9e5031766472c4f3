// The probe's command line: the options every command takes, then a command, its words and its
// own options. One parser for every command; each command lists the options it takes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "keldan.h"

namespace probe {

// An option: "--name VALUE" or "--name=VALUE", or a flag "--name" when `value` is null.
struct OptionEntry {
    const char* name;   // with its dashes
    const char* value;  // the value's name in the help ("N", "PATH"); null for a flag
    const char* help;
};

// A command line the probe cannot run: exit code 2, with this message.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::string adapter;                 // path of the adapter library
    std::optional<std::string> address;  // a device of your own instead of the simulated fleet
    int64_t port = 8000;
    std::optional<std::string> user;
    // --password, else KELDAN_PASSWORD with --address; never printed.
    std::optional<std::string> password;
    std::optional<std::string> device;  // the simulated device a command works on
    bool help = false;

    std::string command;  // empty when none was given
    std::vector<std::string> words;
    std::map<std::string, std::string> options;  // the command's own, by name with dashes

    bool flag(const char* name) const { return options.count(name) != 0; }
    std::optional<std::string> text(const char* name) const;
    // The option's whole number within [lowest, highest], `fallback` when it is not given.
    int64_t number(const char* name, int64_t fallback, int64_t lowest, int64_t highest) const;
    // The option's time ("now", "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]", local time); a date
    // alone is its first second, or its last with `endOfDay`.
    std::optional<SDK_TIME> time(const char* name, bool endOfDay) const;
};

// The options every command takes.
const std::vector<OptionEntry>& globalOptions();

// The options a command takes, null for a command that does not exist.
using CommandOptions = std::function<const std::vector<OptionEntry>*(const std::string&)>;

// Parses argv; throws UsageError for a command line that does not parse.
CommandLine parseCommandLine(int argc, char** argv, const CommandOptions& optionsOf);

// "  --seconds N       how long..." lines of a list of options.
std::string describeOptions(const std::vector<OptionEntry>& options);

}  // namespace probe
