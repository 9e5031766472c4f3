// The configuration a simulated device starts with: that of a plausible camera per channel.
#pragma once

#include "qxsim.h"

namespace qxsim {

class ConfigStore;

// Lock held: fills the store with the entries every channel of the device starts with.
void seedConfiguration(ConfigStore& store, const QXSIM_DEVICE& description);

// Lock held: the device records of a plausible device of the described type: identity, network
// settings, version and disks, channel names and record plans, time zone, alarm input and
// output names, and a recorder's channel states.
void seedDeviceRecords(ConfigStore& store, const QXSIM_DEVICE& description);

// Lock held: the image profiles, capabilities and audio settings of a plausible camera.
void seedCameraAndAudio(ConfigStore& store, const QXSIM_DEVICE& description);

// Lock held: a channel's numbered stream records (1100, 1102, 1103) and stream text (device
// command 20), and its snapshot formats (1106).
void seedStreamSettings(ConfigStore& store, int32_t channel);
void seedSnapshotSettings(ConfigStore& store, int32_t channel);
// Lock held: a channel's overlays: protocol capabilities, privacy masks, the overlay records
// (1000, 1001, 1002, 1108) and the video input query that names the masks.
void seedOverlaySettings(ConfigStore& store, int32_t channel);

// A plausible camera's "Encode" record and encode capabilities.
QXNETSDK_ENCODE defaultEncode();
QXNETSDK_ENCODE_CAPS defaultEncodeCaps();

}  // namespace qxsim
