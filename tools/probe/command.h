// A subcommand of the probe: its name, help and options, and what runs it. Every command runs
// against the simulated fleet unless the command line names a device of your own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "options.h"

namespace probe {

// Exit codes of the probe.
enum ExitCode {
    kExitOk = 0,
    kExitRefused = 1,  // the device or the adapter refused, or did not do what was asked
    kExitUsage = 2,    // the command line does not parse
};

struct Command {
    const char* name;
    const char* arguments;  // what follows the name in the usage line, "" for nothing
    const char* summary;    // one line for the list of commands
    const char* details;    // the rest of the command's help, line by line
    std::vector<OptionEntry> options;
    const char* device;  // the simulated device it works on by default, null for none
    int (*run)(const CommandLine& line);
};

// Every command, in the order of the help.
const std::vector<Command>& commands();
const Command* findCommand(const std::string& name);

std::string usage();
std::string usage(const Command& command);

// Prints the refusal on standard error and gives kExitRefused: "keldan-probe: <what>: -9932
// (wrong user name or password)".
int refused(const std::string& what, int64_t result);
// The same for a failure without a result code.
int failed(const std::string& what);

// The commands (one file each).
const Command& loginCommand();
const Command& liveCommand();
const Command& recordsCommand();
const Command& downloadCommand();
const Command& eventsCommand();
const Command& configCommand();
const Command& ptzCommand();
const Command& discoverCommand();
const Command& upgradeCommand();
const Command& wallCommand();
const Command& logsCommand();
const Command& demoCommand();

}  // namespace probe
