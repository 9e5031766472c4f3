#include "sim/media/media_state.h"

#include <cstring>

namespace qxsim {

std::vector<QXNETSDK_TALK_FORMAT> defaultTalkFormats() {
    struct Offered {
        int32_t type;
        int32_t bitsPerSample;
        uint32_t sampleRate;
    };
    static constexpr Offered offered[] = {{4, 16, 8000}, {0, 16, 8000}, {2, 16, 16000}};
    std::vector<QXNETSDK_TALK_FORMAT> formats;
    for (const Offered& entry : offered) {
        QXNETSDK_TALK_FORMAT format{};
        format.type = entry.type;
        format.bitsPerSample = entry.bitsPerSample;
        format.sampleRate = entry.sampleRate;
        format.packetPeriod = 20;
        // Recognisable details: "QXTF", the type, then counting bytes.
        std::memcpy(format.details, "QXTF", 4);
        format.details[4] = static_cast<uint8_t>(entry.type);
        for (size_t i = 5; i < sizeof format.details; ++i)
            format.details[i] = static_cast<uint8_t>(i);
        formats.push_back(format);
    }
    return formats;
}

}  // namespace qxsim
