/*
 * Copies a bounded text into a fixed field, cutting it where needed to leave room for the NUL.
 */
#include "frame/text.h"

#include <cstring>

namespace keldan::frame {

size_t copyText(char* destination, size_t destinationSize, const char* source, size_t sourceSize) {
    if (destinationSize == 0) return 0;
    const std::string_view text = source ? textOf(source, sourceSize) : std::string_view();
    // With an 8-byte destination, 7 characters fit whole; 8 or more are cut to 7.
    const size_t length = text.size() < destinationSize ? text.size() : destinationSize - 1;
    if (length > 0) std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
    return length;
}

}  // namespace keldan::frame
