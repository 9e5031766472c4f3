// "MonitorWall", a decoder's wall layout as a named configuration: the device's walls as text,
// and the library's conversion between that text and MonitorWallRecord. The named
// configuration calls hand this name over to these.
#pragma once

#include <cstdint>

#include "qxsim.h"

namespace qxsim {

bool isWallConfig(const char* name);

QXBOOL getWallConfig(int64_t login, int32_t channel, char* buffer, uint32_t size, int32_t* error,
                     int32_t waitMs);
QXBOOL setWallConfig(int64_t login, int32_t channel, const char* text, uint32_t length,
                     int32_t* error, int32_t* restart, int32_t waitMs);
// Fills as many walls as `size` holds (a multiple of the record's size).
QXBOOL parseWallConfig(const char* text, void* record, uint32_t size, int32_t* returned);
QXBOOL packWallConfig(const void* record, uint32_t size, char* buffer, uint32_t bufferSize);

}  // namespace qxsim
