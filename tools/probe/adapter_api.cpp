#include "adapter_api.h"

#include <vector>

namespace probe {

namespace {

// Every name the adapter exports; the probe checks that a host would find them all.
const std::vector<const char*> kExportedNames = {
#include "keldan_export_names.inc"
};

template <class Function>
bool resolve(const keldan::platform::DynamicLibrary& library, const char* name, Function& function,
             std::string& error) {
    function = library.function<Function>(name);
    if (!function) error = std::string("the adapter does not export ") + name;
    return function != nullptr;
}

}  // namespace

std::unique_ptr<AdapterApi> AdapterApi::load(const std::string& path, std::string& error) {
    auto api = std::make_unique<AdapterApi>();
    api->library = keldan::platform::DynamicLibrary::open(path, error);
    if (!api->library) return nullptr;
    const auto& library = *api->library;
    if (!resolve(library, "SDK_Init", api->init, error) ||
        !resolve(library, "SDK_CleanUp", api->cleanUp, error) ||
        !resolve(library, "SDK_SetMessCallback", api->setMessCallback, error) ||
        !resolve(library, "SDK_Login", api->login, error) ||
        !resolve(library, "SDK_Logout", api->logout, error) ||
        !resolve(library, "SDK_StartReverseServer", api->startReverseServer, error) ||
        !resolve(library, "SDK_StopReverseServer", api->stopReverseServer, error) ||
        !resolve(library, "SDK_SVR_GetRemoteDeviceInfo", api->remoteDeviceInfo, error) ||
        !resolve(library, "SDK_SVR_GetRemoteDeviceWebPort", api->remoteDeviceWebPort, error) ||
        !resolve(library, "SDK_StartRealPlay", api->startRealPlay, error) ||
        !resolve(library, "SDK_StopRealPlay", api->stopRealPlay, error) ||
        !resolve(library, "SDK_QueryRecordFile", api->queryRecordFile, error) ||
        !resolve(library, "SDK_StartPlayBackByTimeEx", api->startPlayBack, error) ||
        !resolve(library, "SDK_PlayBackScale", api->playBackScale, error) ||
        !resolve(library, "SDK_StopPlayBack", api->stopPlayBack, error) ||
        !resolve(library, "SDK_DownByFile", api->downByFile, error) ||
        !resolve(library, "SDK_StopDownload", api->stopDownload, error) ||
        !resolve(library, "SDK_StartIvaListen", api->startIvaListen, error) ||
        !resolve(library, "SDK_StopListen", api->stopListen, error) ||
        !resolve(library, "SDK_ManualSnap", api->manualSnap, error) ||
        !resolve(library, "SDK_ControlIOData", api->controlIOData, error) ||
        !resolve(library, "SDK_GetIOStateData", api->getIOStateData, error) ||
        !resolve(library, "SDK_OpenStrobe", api->openStrobe, error) ||
        !resolve(library, "SDK_CloseStrobe", api->closeStrobe, error)) {
        return nullptr;
    }
    api->exportsListed = static_cast<int>(kExportedNames.size());
    for (const char* name : kExportedNames)
        api->exportsFound += library.symbol(name) != nullptr;
    return api;
}

}  // namespace probe
