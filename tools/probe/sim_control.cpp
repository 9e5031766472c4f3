#include "sim_control.h"

namespace probe {

std::unique_ptr<SimControl> SimControl::find() {
    std::string error;
    auto control = std::make_unique<SimControl>();
    // Already loaded by the adapter; this finds the same instance.
    control->library = keldan::platform::DynamicLibrary::open(
        keldan::platform::executableDirectory() +
            keldan::platform::sharedLibraryFileName("QXNetSDK"),
        error);
    if (!control->library) return nullptr;
    const auto& library = *control->library;
    control->addDevice = library.function<decltype(&QXSIM_AddDevice)>("QXSIM_AddDevice");
    control->callIn = library.function<decltype(&QXSIM_CallIn)>("QXSIM_CallIn");
    control->dropConnection =
        library.function<decltype(&QXSIM_DropConnection)>("QXSIM_DropConnection");
    control->setRemoteDevices =
        library.function<decltype(&QXSIM_SetRemoteDevices)>("QXSIM_SetRemoteDevices");
    control->setRemoteWebPort =
        library.function<decltype(&QXSIM_SetRemoteWebPort)>("QXSIM_SetRemoteWebPort");
    control->setJobSettings =
        library.function<decltype(&QXSIM_SetJobSettings)>("QXSIM_SetJobSettings");
    control->setEventSchedule =
        library.function<decltype(&QXSIM_SetEventSchedule)>("QXSIM_SetEventSchedule");
    if (!control->addDevice || !control->callIn || !control->dropConnection ||
        !control->setRemoteDevices || !control->setRemoteWebPort || !control->setJobSettings ||
        !control->setEventSchedule)
        return nullptr;
    return control;
}

}  // namespace probe
