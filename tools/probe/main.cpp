// keldan-probe: an integrator's tool and the demo host. It loads the adapter by path, finds its
// functions by name as a host does, and runs one family of them (a subcommand) against the
// simulated fleet of the stand-in device library, or against a device of your own.
#include <cstdio>
#include <exception>

#include "command.h"

int main(int argc, char** argv) {
    using namespace probe;
    try {
        CommandLine line = parseCommandLine(argc, argv, [](const std::string& name) {
            const Command* command = findCommand(name);
            return command ? &command->options : nullptr;
        });
        // With no command: the demo, or a login to the device named.
        if (line.command.empty() && !line.help) line.command = line.address ? "login" : "demo";
        const Command* command = findCommand(line.command);
        if (!command) {
            std::fputs(usage().c_str(), stdout);
            return kExitOk;
        }
        if (line.help) {
            std::fputs(usage(*command).c_str(), stdout);
            return kExitOk;
        }
        if (line.device && !command->device)
            throw UsageError(std::string(command->name) +
                             " works on no single device; it "
                             "takes no --device");
        return command->run(line);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "keldan-probe: %s\n", error.what());
        std::fprintf(stderr, "(keldan-probe --help lists the commands and their options)\n");
        return kExitUsage;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keldan-probe: %s\n", error.what());
        return kExitRefused;
    }
}
