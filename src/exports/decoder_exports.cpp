// Exported entries of the video-wall decoder: wall layout (decoder/matrix.h), outputs
// (decoder/video_outputs.h), windows (decoder/windows.h), tours (decoder/tours.h) and plans
// (decoder/plans.h).
#include "decoder/matrix.h"
#include "decoder/plans.h"
#include "decoder/tours.h"
#include "decoder/video_outputs.h"
#include "decoder/windows.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace decoder = keldan::decoder;

KELDAN_EXPORT int64_t SDK_GetNvdMatrixCfg(int64_t login, int64_t, SDK_NVD_MATRIX_CFG* matrix,
                                          int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::readMatrix(login, matrix, wait); });
}

KELDAN_EXPORT int64_t SDK_SetNvdMatrixCfg(int64_t login, int64_t, const SDK_NVD_MATRIX_CFG* matrix,
                                          int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::writeMatrix(login, matrix, wait); });
}

KELDAN_EXPORT int64_t SDK_GetNvdVideoOutCfg(int64_t login, SDK_NVD_VIDEO_OUT* outputs) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::readVideoOutputs(login, outputs); });
}

KELDAN_EXPORT int64_t SDK_SetNvdVideoOutCfg(int64_t login, const SDK_NVD_VIDEO_OUT* outputs) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::writeVideoOutputs(login, outputs); });
}

KELDAN_EXPORT int64_t SDK_VideoNvdOutShowName(int64_t login, uint64_t, uint8_t show) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::showOutputNames(login, show); });
}

KELDAN_EXPORT int64_t SDK_SetSplitAudioOuput(int64_t login, const char* screen, int64_t window,
                                             uint8_t on) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::switchWindowAudio(login, screen, window, on); });
}

KELDAN_EXPORT int64_t SDK_OpenNvdWindow(int64_t login, const char* screen, int64_t left,
                                        int64_t top, int64_t right, int64_t bottom,
                                        uint64_t* window, uint64_t* second) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return decoder::openWindow(login, screen, {left, top, right, bottom}, window, second);
    });
}

KELDAN_EXPORT int64_t SDK_CloseNvdWindow(int64_t login, const char* screen, uint32_t window) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::closeWindow(login, screen, window); });
}

KELDAN_EXPORT int64_t SDK_MoveNvdWindow(int64_t login, const char* screen, uint32_t window,
                                        int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return decoder::moveWindow(login, screen, window, {left, top, right, bottom});
    });
}

KELDAN_EXPORT int64_t SDK_GetNvdWindowPlay(int64_t login, const char* screen, int64_t window,
                                           SDK_NVD_SOURCE_LIST* sources) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::readWindowSources(login, screen, window, sources); });
}

KELDAN_EXPORT int64_t SDK_SetNvdWindowPlay(int64_t login, const char* screen, int64_t window,
                                           const SDK_NVD_SOURCE_LIST* sources) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::writeWindowSources(login, screen, window, sources); });
}

KELDAN_EXPORT int64_t SDK_GetNvdScene(int64_t login, const char* screen, SDK_NVD_SCENE* scene) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::readScene(login, screen, scene); });
}

KELDAN_EXPORT int64_t SDK_GetNvdEncodeChan(int64_t login, SDK_NVD_ENCODE_CHANNELS* channels) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::readCameras(login, channels); });
}

KELDAN_EXPORT int64_t SDK_SetNvdWindowVideoToor(int64_t, const char* screen, int64_t window,
                                                uint8_t enable) {
    return guarded(__func__, SDK_FAILED,
                   [&] { return decoder::setWindowTour(screen, window, enable); });
}

KELDAN_EXPORT int64_t SDK_SetNvdPlan(int64_t login, const char* screen, SDK_NVD_PLAN* plans,
                                     int64_t count, int64_t) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return decoder::setPlans(login, screen, plans, count); });
}

KELDAN_EXPORT int64_t SDK_StopNvdPlan(int64_t login, const char* screen) {
    return guarded(__func__, login, SDK_FAILED, [&] { return decoder::stopPlans(login, screen); });
}
