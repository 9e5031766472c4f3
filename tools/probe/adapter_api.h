// The adapter's functions as the probe finds them: by exported name, at run time.
#pragma once

#include <memory>
#include <string>

#include "keldan.h"
#include "platform/dynamic_library.h"

namespace probe {

struct AdapterApi {
    decltype(&SDK_Init) init = nullptr;
    decltype(&SDK_CleanUp) cleanUp = nullptr;
    decltype(&SDK_SetMessCallback) setMessCallback = nullptr;
    decltype(&SDK_Login) login = nullptr;
    decltype(&SDK_Logout) logout = nullptr;
    decltype(&SDK_StartReverseServer) startReverseServer = nullptr;
    decltype(&SDK_StopReverseServer) stopReverseServer = nullptr;
    decltype(&SDK_SVR_GetRemoteDeviceInfo) remoteDeviceInfo = nullptr;
    decltype(&SDK_SVR_GetRemoteDeviceWebPort) remoteDeviceWebPort = nullptr;
    decltype(&SDK_StartRealPlay) startRealPlay = nullptr;
    decltype(&SDK_StopRealPlay) stopRealPlay = nullptr;
    decltype(&SDK_QueryRecordFile) queryRecordFile = nullptr;
    decltype(&SDK_StartPlayBackByTimeEx) startPlayBack = nullptr;
    decltype(&SDK_PlayBackScale) playBackScale = nullptr;
    decltype(&SDK_StopPlayBack) stopPlayBack = nullptr;
    decltype(&SDK_DownByFile) downByFile = nullptr;
    decltype(&SDK_StopDownload) stopDownload = nullptr;
    decltype(&SDK_StartIvaListen) startIvaListen = nullptr;
    decltype(&SDK_StopListen) stopListen = nullptr;
    decltype(&SDK_ManualSnap) manualSnap = nullptr;
    decltype(&SDK_ControlIOData) controlIOData = nullptr;
    decltype(&SDK_GetIOStateData) getIOStateData = nullptr;
    decltype(&SDK_OpenStrobe) openStrobe = nullptr;
    decltype(&SDK_CloseStrobe) closeStrobe = nullptr;

    // Loads the adapter and resolves every exported name; null with `error` set on failure.
    static std::unique_ptr<AdapterApi> load(const std::string& path, std::string& error);

    int exportsFound = 0;
    int exportsListed = 0;
    std::unique_ptr<keldan::platform::DynamicLibrary> library;
};

}  // namespace probe
