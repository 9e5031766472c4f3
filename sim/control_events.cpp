// Control API: the pictures of events.
#include <cstring>

#include "jpeg_writer.h"
#include "simulator.h"

extern "C" {

QXNETSDK_API uint32_t QXSIM_MakeJpeg(uint32_t width, uint32_t height, uint8_t shade, void* out,
                                     uint32_t capacity) {
    const std::vector<uint8_t> jpeg = qxsim::makeJpeg(width, height, shade);
    if (jpeg.empty() || !out || jpeg.size() > capacity) return 0;
    std::memcpy(out, jpeg.data(), jpeg.size());
    return static_cast<uint32_t>(jpeg.size());
}

}  // extern "C"
