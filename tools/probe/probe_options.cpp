#include "probe_options.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/dynamic_library.h"

namespace probe {

const char* usage() {
    return "usage: keldan-probe [--adapter PATH] [--address A] [--port P] [--user U]\n"
           "                    [--password W]\n"
           "Loads the adapter like a host and runs through start, reverse registration,\n"
           "logins, a connection loss, a refused login, logout and cleanup against the\n"
           "simulated devices of the stand-in device library. With --address it logs in to\n"
           "that device instead (KELDAN_PASSWORD in the environment may give the password).\n";
}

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

}  // namespace

Options parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    options.adapter = defaultAdapter();
    if (const char* password = std::getenv("KELDAN_PASSWORD")) options.password = password;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return options;
        }
        const std::string value = argv[++i];
        if (flag == "--adapter") {
            options.adapter = value;
        } else if (flag == "--address") {
            options.address = value;
        } else if (flag == "--port") {
            char* end = nullptr;
            options.port = std::strtoll(value.c_str(), &end, 10);
            if (!end || *end != '\0') error = "--port needs a number";
        } else if (flag == "--user") {
            options.user = value;
        } else if (flag == "--password") {
            options.password = value;
        } else {
            error = "unknown option " + flag;
        }
        if (!error.empty()) return options;
    }
    return options;
}

}  // namespace probe
