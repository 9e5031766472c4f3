// keldan-probe upgrade: sends a firmware file to a device and follows its progress.
#include <filesystem>
#include <string>

#include "command.h"
#include "devices.h"
#include "session.h"

namespace probe {

namespace {

constexpr uint32_t kSimulatedSteps = 20;

int upgradeDevice(const CommandLine& line) {
    const bool simulated = !line.address;
    const auto file = line.text("--file");
    if (!simulated && !file) throw UsageError("give the firmware file with --file");
    if (!simulated && line.text("--fail-at"))
        throw UsageError("--fail-at tells a simulated device where to fail");
    const auto failAt = static_cast<uint32_t>(line.number("--fail-at", 0, 1, kSimulatedSteps));
    const int64_t limit = line.number("--seconds", 120, 1, 3600);
    std::error_code error;
    if (file && !std::filesystem::is_regular_file(*file, error))
        throw UsageError("no firmware file " + *file);

    auto session = Session::startLoggedIn(line, upgradeCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    // The simulated device upgrades in twenty steps over half a second.
    if (session->sim()) {
        const QXSIM_UPGRADE_SETTINGS paced{kSimulatedSteps, 40, failAt};
        session->sim()->setUpgradeSettings(target.simId, &paced);
    }
    const std::string path = file.value_or(writeFirmwareFile("keldan-firmware.bin"));
    int64_t stage = 0;
    const int64_t started = runUpgrade(session->api(), target.login, path, path, stage, limit);
    if (!file) std::filesystem::remove(path, error);
    if (started <= 0) return refused("SDK_StartUpgrade", started);
    if (stage == 3) return kExitOk;
    return failed(stage < 0 ? "the device reported the upgrade failed"
                            : "the upgrade did not end in " + std::to_string(limit) + " s");
}

}  // namespace

const Command& upgradeCommand() {
    static const Command command{
        "upgrade",
        "",
        "send a firmware file and follow the upgrade's progress",
        "SDK_StartUpgrade sends the file; its progress (kind 23) is a bar on a terminal and a\n"
        "line per tenth otherwise, up to done or failed; SDK_StopUpgrade ends it. On the\n"
        "simulated fleet a made-up image is sent unless --file names one. Exit code 1 when\n"
        "the upgrade is refused, fails or does not end in time.\n",
        {
            {"--file", "PATH", "the firmware file (needed for a device of your own)"},
            {"--fail-at", "STEP", "simulated fleet: the device fails at that step of 20"},
            {"--seconds", "N", "give up after N seconds (default 120)"},
        },
        "camera",
        &upgradeDevice,
    };
    return command;
}

}  // namespace probe
