// Bringing the adapter up and down: SDK_Init and SDK_CleanUp.
#pragma once

#include "keldan.h"

namespace keldan::frame {

int64_t initAdapter(SDK_DISCONNECT_CALLBACK disconnect, uint64_t initValue);
int64_t cleanUpAdapter();

}  // namespace keldan::frame
