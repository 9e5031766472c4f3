// Numbered command 1100, a stream's encoding, shows one stream format of the channel's "Encode"
// configuration: a read sees the format as "Encode" holds it now, and a write changes "Encode",
// so both ways to a stream's settings agree.
#pragma once

#include <cstdint>

#include "sim/config/config_store.h"

namespace qxsim {

// Lock held: refreshes a stored sub-record of command 1100 from "Encode" before it
// is read (other commands, and channels without "Encode", are left alone).
void refreshFromEncode(ConfigStore& store, uint32_t command, int32_t channel, ConfigBytes& entry);
// Lock held: carries a sub-record of command 1100 just written into "Encode".
void carryIntoEncode(ConfigStore& store, uint32_t command, int32_t channel,
                     const ConfigBytes& entry);

}  // namespace qxsim
