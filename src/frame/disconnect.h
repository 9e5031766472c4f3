// Connection-loss notices: the library's disconnect callback.
#pragma once

#include <cstdint>

namespace keldan::frame {

void onDisconnect(int64_t login, const char* address, int32_t port, uint64_t user);

}  // namespace keldan::frame
