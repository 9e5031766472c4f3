#include "resolutions.h"

namespace probe {

namespace {

struct ResolutionName {
    int32_t code;
    const char* size;
};

constexpr ResolutionName kResolutions[] = {
    {1, "704x576"},   {10, "352x288"},   {15, "640x480"}, {16, "320x240"},
    {27, "1280x720"}, {28, "1920x1080"}, {42, "640x360"}, {51, "2560x1440"},
};

}  // namespace

const char* pictureSizeOf(int32_t code) {
    for (const ResolutionName& entry : kResolutions)
        if (entry.code == code) return entry.size;
    return "?";
}

}  // namespace probe
