#include <cctype>
#include <cstdio>

#include "command.h"
#include "named.h"
#include "result_names.h"

namespace probe {

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        loginCommand(),   liveCommand(),   recordsCommand(), downloadCommand(),
        eventsCommand(),  configCommand(), ptzCommand(),     discoverCommand(),
        upgradeCommand(), wallCommand(),   logsCommand(),    demoCommand(),
    };
    return all;
}

const Command* findCommand(const std::string& name) {
    return findNamed(commands(), name);
}

std::string usage() {
    std::string text =
        "usage: keldan-probe [options] COMMAND [command options]\n"
        "\n"
        "Loads the Keldan adapter as a host does, finds its functions by name, and runs one\n"
        "family of them against a built-in simulated fleet (the stand-in device library next to\n"
        "the adapter) or, with --address, against a device of your own. With no command it runs\n"
        "demo, or login when --address is given.\n"
        "\n"
        "commands:\n";
    for (const Command& command : commands()) {
        std::string head = std::string("  ") + command.name;
        head.resize(12, ' ');
        text += head + command.summary + "\n";
    }
    text += "\noptions of every command:\n" + describeOptions(globalOptions());
    text +=
        "\n"
        "exit codes:\n"
        "  0  done\n"
        "  1  the adapter could not be loaded, or the device or the adapter refused or did not\n"
        "     deliver what was asked (the failing call's result code and its text are printed)\n"
        "  2  the command line does not parse\n"
        "\n"
        "keldan-probe COMMAND --help tells more of each command.\n";
    return text;
}

std::string usage(const Command& command) {
    std::string text = std::string("usage: keldan-probe [options] ") + command.name;
    if (*command.arguments) text += std::string(" ") + command.arguments;
    if (!command.options.empty()) text += " [command options]";
    std::string summary = command.summary;
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    text += "\n\n" + summary + ".\n";
    if (*command.details) text += std::string("\n") + command.details;
    if (command.device)
        text += std::string("\nOn the simulated fleet it works on the ") + command.device +
                " unless --device names another.\n";
    if (!command.options.empty()) text += "\ncommand options:\n" + describeOptions(command.options);
    text += "\nThe options of every command and the exit codes: keldan-probe --help\n";
    return text;
}

int refused(const std::string& what, int64_t result) {
    std::fprintf(stderr, "keldan-probe: %s: %s\n", what.c_str(), describeResult(result).c_str());
    return kExitRefused;
}

int failed(const std::string& what) {
    std::fprintf(stderr, "keldan-probe: %s\n", what.c_str());
    return kExitRefused;
}

}  // namespace probe
