// The windows of a decoder screen as the host drives them: opening, closing and moving a
// window, a window's list of sources, the whole state of a screen, and the cameras the decoder
// can show.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::decoder {

struct HostRectangle {
    int64_t left, top, right, bottom;
};

// Serves SDK_OpenNvdWindow.
int64_t openWindow(int64_t login, const char* screen, const HostRectangle& rect, uint64_t* window,
                   uint64_t* second);
// Serves SDK_CloseNvdWindow.
int64_t closeWindow(int64_t login, const char* screen, uint32_t window);
// Serves SDK_MoveNvdWindow.
int64_t moveWindow(int64_t login, const char* screen, uint32_t window, const HostRectangle& rect);

// Serves SDK_GetNvdWindowPlay.
int64_t readWindowSources(int64_t login, const char* screen, int64_t window,
                          SDK_NVD_SOURCE_LIST* sources);
// Serves SDK_SetNvdWindowPlay.
int64_t writeWindowSources(int64_t login, const char* screen, int64_t window,
                           const SDK_NVD_SOURCE_LIST* sources);

// Serves SDK_GetNvdScene.
int64_t readScene(int64_t login, const char* screen, SDK_NVD_SCENE* scene);
// Serves SDK_GetNvdEncodeChan.
int64_t readCameras(int64_t login, SDK_NVD_ENCODE_CHANNELS* channels);

}  // namespace keldan::decoder
