#include "options.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/dynamic_library.h"
#include "probe_time.h"

namespace probe {

namespace {

// The adapter beside the probe (the build folder, the Windows package), else where an installed
// tree keeps it: KELDAN_PROBE_INSTALLED_ADAPTER, relative to the probe's folder.
std::string defaultAdapter() {
    const std::string folder = keldan::platform::executableDirectory();
    const std::string beside = folder + keldan::platform::sharedLibraryFileName("Keldan");
#ifdef KELDAN_PROBE_INSTALLED_ADAPTER
    std::error_code ignored;
    if (!std::filesystem::exists(beside, ignored)) return folder + KELDAN_PROBE_INSTALLED_ADAPTER;
#endif
    return beside;
}

const OptionEntry* find(const std::vector<OptionEntry>& options, const std::string& name) {
    for (const OptionEntry& option : options)
        if (name == option.name) return &option;
    return nullptr;
}

int64_t parseNumber(const std::string& name, const std::string& value) {
    char* end = nullptr;
    const long long number = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || !end || *end != '\0') throw UsageError(name + " needs a whole number");
    return number;
}

void setGlobal(CommandLine& line, const std::string& name, const std::string& value) {
    if (name == "--adapter") line.adapter = value;
    if (name == "--address") line.address = value;
    if (name == "--port") line.port = parseNumber(name, value);
    if (name == "--user") line.user = value;
    if (name == "--password") line.password = value;
    if (name == "--device") line.device = value;
}

}  // namespace

const std::vector<OptionEntry>& globalOptions() {
    static const std::vector<OptionEntry> options = {
        {"--adapter", "PATH", "the adapter library (default: beside the probe, or ../lib)"},
        {"--address", "A", "a device of your own instead of the simulated fleet"},
        {"--port", "P", "its port (default 8000)"},
        {"--user", "U", "its user name (default admin)"},
        {"--password", "W", "its password, or KELDAN_PASSWORD in the environment; never printed"},
        {"--device", "NAME",
         "the simulated device to work on: camera, recorder, traffic, analysis,\n"
         "decoder, porch or waste-bin (each command has its own default)"},
        {"--help", nullptr, "this text; after a command, that command's own"},
    };
    return options;
}

std::optional<std::string> CommandLine::text(const char* name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

int64_t CommandLine::number(const char* name, int64_t fallback, int64_t lowest,
                            int64_t highest) const {
    const auto value = text(name);
    if (!value) return fallback;
    const int64_t number = parseNumber(name, *value);
    if (number < lowest || number > highest)
        throw UsageError(std::string(name) + " must lie between " + std::to_string(lowest) +
                         " and " + std::to_string(highest));
    return number;
}

std::optional<SDK_TIME> CommandLine::time(const char* name, bool endOfDay) const {
    const auto value = text(name);
    if (!value) return std::nullopt;
    const auto parsed = parseTime(*value, endOfDay);
    if (!parsed)
        throw UsageError(std::string(name) +
                         " needs \"now\", YYYY-MM-DD or \"YYYY-MM-DD HH:MM[:SS]\"");
    return parsed;
}

CommandLine parseCommandLine(int argc, char** argv, const CommandOptions& optionsOf) {
    CommandLine line;
    line.adapter = defaultAdapter();
    const std::vector<OptionEntry>* own = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.size() < 2 || argument[0] != '-') {
            if (!line.command.empty()) {
                line.words.push_back(argument);
                continue;
            }
            own = optionsOf(argument);
            if (!own) throw UsageError("unknown command " + argument);
            line.command = argument;
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name == "--help" || name == "-h") {
            line.help = true;
            continue;
        }
        const OptionEntry* global = find(globalOptions(), name);
        const OptionEntry* option = global ? global : own ? find(*own, name) : nullptr;
        if (!option) {
            throw UsageError("unknown option " + name +
                             (line.command.empty() ? "" : " for " + line.command));
        }
        std::string value;
        if (!option->value) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            throw UsageError(name + " needs a value");
        }
        if (global) {
            setGlobal(line, name, value);
        } else {
            line.options[name] = value;
        }
    }
    // The environment's password is your own device's; the fleet's devices have theirs.
    const char* password = std::getenv("KELDAN_PASSWORD");
    if (password && line.address && !line.password) line.password = password;
    return line;
}

std::string describeOptions(const std::vector<OptionEntry>& options) {
    std::string text;
    for (const OptionEntry& option : options) {
        std::string head = std::string("  ") + option.name;
        if (option.value) head += std::string(" ") + option.value;
        head.resize(std::max<size_t>(head.size() + 2, 22), ' ');
        std::string help = option.help;
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, std::string(22, ' '));
        text += head + help + "\n";
    }
    return text;
}

}  // namespace probe
