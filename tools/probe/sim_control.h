// The stand-in device library's control API, when the adapter runs on it: the probe builds its
// simulated fleet with it. Against another build of the device library it is absent.
#pragma once

#include <memory>
#include <string>

#include "platform/dynamic_library.h"
#include "qxsim.h"

namespace probe {

struct SimControl {
    decltype(&QXSIM_AddDevice) addDevice = nullptr;
    decltype(&QXSIM_CallIn) callIn = nullptr;
    decltype(&QXSIM_DropConnection) dropConnection = nullptr;
    decltype(&QXSIM_SetRemoteDevices) setRemoteDevices = nullptr;
    decltype(&QXSIM_SetRemoteWebPort) setRemoteWebPort = nullptr;
    decltype(&QXSIM_SetJobSettings) setJobSettings = nullptr;
    decltype(&QXSIM_SetEventSchedule) setEventSchedule = nullptr;
    decltype(&QXSIM_StartEventServer) startEventServer = nullptr;
    decltype(&QXSIM_EventServerPort) eventServerPort = nullptr;
    decltype(&QXSIM_EventServerRaise) eventServerRaise = nullptr;
    decltype(&QXSIM_EventServerWaitForStreams) eventServerWaitForStreams = nullptr;
    decltype(&QXSIM_StopEventServer) stopEventServer = nullptr;
    decltype(&QXSIM_DeviceOfLogin) deviceOfLogin = nullptr;
    decltype(&QXSIM_SetUpgradeSettings) setUpgradeSettings = nullptr;
    decltype(&QXSIM_WaitForSearches) waitForSearches = nullptr;
    decltype(&QXSIM_DecoderSwitches) decoderSwitches = nullptr;

    // The control API of the device library next to the adapter at `adapterPath`, the copy the
    // adapter loaded, or null.
    static std::unique_ptr<SimControl> find(const std::string& adapterPath);

    std::unique_ptr<keldan::platform::DynamicLibrary> library;
};

}  // namespace probe
