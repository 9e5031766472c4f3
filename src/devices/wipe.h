// Wiping memory that held a secret before it is freed or goes out of scope.
#pragma once

#include <cstddef>

namespace keldan::devices {

// Zeroes the bytes through a volatile pointer, so that the stores are not dropped as writes to
// memory nobody reads again.
inline void wipe(void* bytes, size_t size) {
    volatile unsigned char* byte = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i)
        byte[i] = 0;
}

}  // namespace keldan::devices
