// The adapter's functions as the probe finds them: by exported name, at run time.
#pragma once

#include <memory>
#include <string>

#include "keldan.h"
#include "platform/dynamic_library.h"

namespace probe {

// The adapter functions the probe calls: X(member, exported name).
#define KELDAN_PROBE_FUNCTIONS(X)                               \
    X(init, SDK_Init)                                           \
    X(cleanUp, SDK_CleanUp)                                     \
    X(setMessCallback, SDK_SetMessCallback)                     \
    X(login, SDK_Login)                                         \
    X(logout, SDK_Logout)                                       \
    X(startReverseServer, SDK_StartReverseServer)               \
    X(stopReverseServer, SDK_StopReverseServer)                 \
    X(remoteDeviceInfo, SDK_SVR_GetRemoteDeviceInfo)            \
    X(remoteDeviceWebPort, SDK_SVR_GetRemoteDeviceWebPort)      \
    X(startRealPlay, SDK_StartRealPlay)                         \
    X(stopRealPlay, SDK_StopRealPlay)                           \
    X(queryRecordFile, SDK_QueryRecordFile)                     \
    X(startPlayBack, SDK_StartPlayBackByTimeEx)                 \
    X(playBackScale, SDK_PlayBackScale)                         \
    X(stopPlayBack, SDK_StopPlayBack)                           \
    X(downByFile, SDK_DownByFile)                               \
    X(downByWithCallback, SDK_DownByWithCallback)               \
    X(downByWithMP4, SDK_DownByWithMP4)                         \
    X(stopDownload, SDK_StopDownload)                           \
    X(startIvaListen, SDK_StartIvaListen)                       \
    X(stopListen, SDK_StopListen)                               \
    X(manualSnap, SDK_ManualSnap)                               \
    X(controlIOData, SDK_ControlIOData)                         \
    X(getIOStateData, SDK_GetIOStateData)                       \
    X(openStrobe, SDK_OpenStrobe)                               \
    X(closeStrobe, SDK_CloseStrobe)                             \
    X(getDevInfoEx, SDK_GetDevInfoEx)                           \
    X(getDeviceTime, SDK_GetDeviceTime)                         \
    X(setDeviceTime, SDK_SetDeviceTime)                         \
    X(getTimeZone, SDK_GetTimeZone)                             \
    X(setTimeZone, SDK_SetTimeZone)                             \
    X(getChannelName, SDK_GetChannelName)                       \
    X(setChannelName, SDK_SetChannelName)                       \
    X(getAlarmInName, SDK_GetAlarmInName)                       \
    X(setAlarmInName, SDK_SetAlarmInName)                       \
    X(getAlarmOutName, SDK_GetAlarmOutName)                     \
    X(setAlarmOutName, SDK_SetAlarmOutName)                     \
    X(getNetChnState, SDK_GetNetChnState)                       \
    X(getDiskStatus, SDK_GetDiskStatus)                         \
    X(getRecordPlan, SDK_GetRecordPlan)                         \
    X(setRecordPlan, SDK_SetRecordPlan)                         \
    X(getCameraConfig, SDK_GetCameraConfig)                     \
    X(setCameraConfig, SDK_SetCameraConfig)                     \
    X(getAudioConfig, SDK_GetAudioConfig)                       \
    X(setAudioConfig, SDK_SetAudioConfig)                       \
    X(getSnapConfig, SDK_GetSnapConfig)                         \
    X(setSnapConfig, SDK_SetSnapConfig)                         \
    X(getOverlayConfig, SDK_GetOverlayConfig)                   \
    X(setOverlayConfig, SDK_SetOverlayConfig)                   \
    X(getCameraStreamConfig, SDK_GetCameraStreamConfig)         \
    X(setCameraStreamConfig, SDK_SetCameraStreamConfig)         \
    X(ptzControl, SDK_PtzControl)                               \
    X(queryPresetPointInfo, SDK_QueryPresetPointInfo)           \
    X(queryPatternInfo, SDK_QueryPatternInfo)                   \
    X(queryLoopInfo, SDK_QueryLoopInfo)                         \
    X(startUpgrade, SDK_StartUpgrade)                           \
    X(stopUpgrade, SDK_StopUpgrade)                             \
    X(startSearchDevices, SDK_StartSearchDevicesEx)             \
    X(stopSearchDevices, SDK_StopSearchDevices)                 \
    X(searchDevicesByIPs, SDK_SearchDevicesByIPs)               \
    X(modifyIp, SDK_ModifyIp)                                   \
    X(faceGroupAdd, SDK_FaceCompareGroupAdd)                    \
    X(faceGroupUpdate, SDK_FaceCompareGroupUpdate)              \
    X(faceGroupDel, SDK_FaceCompareGroupDel)                    \
    X(faceGroupArm, SDK_FaceCompareGroupArm)                    \
    X(faceGroupDisarm, SDK_FaceCompareGroupDisrm)               \
    X(facePersonAdd, SDK_FaceCompareGroupPersonAdd)             \
    X(facePersonUpdate, SDK_FaceCompareGroupPersonUpdate)       \
    X(facePersonDel, SDK_FaceCompareGroupPersonDel)             \
    X(startQueryLog, SDK_StartQueryLog)                         \
    X(queryNextLog, SDK_QueryNextLog)                           \
    X(stopQueryLog, SDK_StopQueryLog)                           \
    X(queryChannelVideoLostLogs, SDK_QueryChannelVideoLostLogs) \
    X(getNvdMatrixCfg, SDK_GetNvdMatrixCfg)                     \
    X(setNvdMatrixCfg, SDK_SetNvdMatrixCfg)                     \
    X(getNvdVideoOutCfg, SDK_GetNvdVideoOutCfg)                 \
    X(openNvdWindow, SDK_OpenNvdWindow)                         \
    X(moveNvdWindow, SDK_MoveNvdWindow)                         \
    X(closeNvdWindow, SDK_CloseNvdWindow)                       \
    X(getNvdScene, SDK_GetNvdScene)                             \
    X(setNvdPlan, SDK_SetNvdPlan)                               \
    X(setNvdWindowVideoToor, SDK_SetNvdWindowVideoToor)

// Holds the opened adapter and a typed pointer for each function the probe calls. The pointers are
// declared from KELDAN_PROBE_FUNCTIONS, the same list that load resolves, so an entry added there
// gets both its member and its lookup. An object returned by load has no null function pointer,
// because one missing name makes load fail.
struct AdapterApi {
// Takes each pointer's type from the function's declaration: X(init, SDK_Init) becomes
// decltype(&SDK_Init) init = nullptr. The operand of decltype is not evaluated, so this needs no
// linking against the adapter.
#define KELDAN_PROBE_MEMBER(member, name) decltype(&name) member = nullptr;
    KELDAN_PROBE_FUNCTIONS(KELDAN_PROBE_MEMBER)
#undef KELDAN_PROBE_MEMBER

    // Loads the adapter and resolves every exported name; null with `error` set on failure.
    static std::unique_ptr<AdapterApi> load(const std::string& path, std::string& error);

    // How many of the exportsListed names were found. Loading succeeds even when this is lower, so
    // a caller has to compare the two.
    int exportsFound = 0;
    // Length of the list in keldan_export_names.inc, set once the functions above have resolved.
    int exportsListed = 0;
    // Owned here to stay with the pointers that lead into it.
    std::unique_ptr<keldan::platform::DynamicLibrary> library;
};

}  // namespace probe
