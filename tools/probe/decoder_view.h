// How the wall command and the demo print a video-wall decoder: its wall layout and a screen's
// windows.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

// The wall's name and each screen: identifier, name, channel, rectangle and outputs.
void printWall(const SDK_NVD_MATRIX_CFG& wall);
// SDK_GetNvdScene of a screen, and each window with its rectangle and first source; its result.
int64_t printScene(const AdapterApi& api, int64_t login, const char* screen);

}  // namespace probe
