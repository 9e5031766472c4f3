// The callback holders filed in the registries of AdapterContext. Each is created zeroed,
// filled by the function that starts the job and not changed afterwards, unless noted.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::frame {

// A login's message callback (kinds 6, 20, 21, 24) and the switches of event listening.
struct ORBA_MESSDATACB {
    SDK_MESSAGE_CALLBACK callback = nullptr;
    uint64_t user = 0;
    int64_t login = 0;
    uint8_t eventsSwitch = 0;
    uint8_t picturesSwitch = 0;
    uint8_t optionByte = 0;

    // Filing a holder again takes the new callback and login; the switches stay.
    void updateFrom(const ORBA_MESSDATACB& newer) {
        callback = newer.callback;
        user = newer.user;
        login = newer.login;
    }
};

struct ORBA_REALDATACB {
    SDK_MESSAGE_CALLBACK dataCallback = nullptr;
    uint64_t user = 0;
    int64_t streamId = 0;
};

// The host callbacks of a playback or a download job: its position reports and its data, each
// with its user value.
struct JobCallbacks {
    SDK_MESSAGE_CALLBACK positionCallback = nullptr;
    uint64_t positionUser = 0;
    SDK_MESSAGE_CALLBACK dataCallback = nullptr;
    uint64_t dataUser = 0;
};

struct ORBA_PLAYBACKCB : JobCallbacks {
    int64_t playbackId = 0;
};

struct ORBA_DOWNLOADCB : JobCallbacks {
    int64_t downloadId = 0;
};

struct ORBA_UPGRADECB {
    SDK_MESSAGE_CALLBACK progressCallback = nullptr;
    uint64_t user = 0;
    int64_t tag = 0;
};

// A broadcast device search of the host's key.
struct ORBA_SEARCH_DEVICE {
    SDK_SEARCH_CALLBACK callback = nullptr;
    uint64_t user = 0;
};

// The parameters a playback was opened with, kept for pause, seek and speed changes.
struct PlaybackMemento {
    int64_t playbackHandle = 0;
    int64_t playbackId = 0;
    int64_t login = 0;
    int64_t channel = 0;
    SDK_TIME start{};
    SDK_TIME end{};
    int64_t window = 0;
    JobCallbacks callbacks;  // as the start call gave them
    int64_t speedA = 1;      // the speed is speedB / speedA
    int64_t speedB = 1;
};

}  // namespace keldan::frame
