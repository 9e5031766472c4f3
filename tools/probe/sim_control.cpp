#include "sim_control.h"

namespace probe {

std::unique_ptr<SimControl> SimControl::find(const std::string& adapterPath) {
    std::string error;
    auto control = std::make_unique<SimControl>();
    // Already loaded by the adapter from its own folder; this finds the same instance.
    const std::string folder = adapterPath.substr(0, adapterPath.find_last_of("/\\") + 1);
    control->library = keldan::platform::DynamicLibrary::open(
        folder + keldan::platform::sharedLibraryFileName("QXNetSDK"), error);
    if (!control->library) return nullptr;
    const auto& library = *control->library;
    // Each function the probe uses; without one of them it is no stand-in it knows.
#define KELDAN_SIM_FUNCTION(field, name)                       \
    control->field = library.function<decltype(&name)>(#name); \
    if (!control->field) return nullptr;
    KELDAN_SIM_FUNCTION(addDevice, QXSIM_AddDevice)
    KELDAN_SIM_FUNCTION(callIn, QXSIM_CallIn)
    KELDAN_SIM_FUNCTION(dropConnection, QXSIM_DropConnection)
    KELDAN_SIM_FUNCTION(setRemoteDevices, QXSIM_SetRemoteDevices)
    KELDAN_SIM_FUNCTION(setRemoteWebPort, QXSIM_SetRemoteWebPort)
    KELDAN_SIM_FUNCTION(setJobSettings, QXSIM_SetJobSettings)
    KELDAN_SIM_FUNCTION(setEventSchedule, QXSIM_SetEventSchedule)
    KELDAN_SIM_FUNCTION(startEventServer, QXSIM_StartEventServer)
    KELDAN_SIM_FUNCTION(eventServerPort, QXSIM_EventServerPort)
    KELDAN_SIM_FUNCTION(eventServerRaise, QXSIM_EventServerRaise)
    KELDAN_SIM_FUNCTION(eventServerWaitForStreams, QXSIM_EventServerWaitForStreams)
    KELDAN_SIM_FUNCTION(stopEventServer, QXSIM_StopEventServer)
    KELDAN_SIM_FUNCTION(deviceOfLogin, QXSIM_DeviceOfLogin)
    KELDAN_SIM_FUNCTION(setUpgradeSettings, QXSIM_SetUpgradeSettings)
    KELDAN_SIM_FUNCTION(waitForSearches, QXSIM_WaitForSearches)
    KELDAN_SIM_FUNCTION(decoderSwitches, QXSIM_DecoderSwitches)
#undef KELDAN_SIM_FUNCTION
    return control;
}

}  // namespace probe
