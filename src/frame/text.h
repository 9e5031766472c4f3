// Bounded copies of fixed-size texts: up to the source's NUL or the end of its field, never
// beyond the destination, always NUL-terminated.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace keldan::frame {

// Copies at most min(sourceSize, destinationSize - 1) characters and the NUL; bytes after the
// NUL stay as they were. Returns the number of characters copied.
size_t copyText(char* destination, size_t destinationSize, const char* source, size_t sourceSize);

template <size_t N>
size_t copyText(char (&destination)[N], const char* source, size_t sourceSize) {
    return copyText(destination, N, source, sourceSize);
}

template <size_t N, size_t M>
size_t copyText(char (&destination)[N], const char (&source)[M]) {
    return copyText(destination, N, source, M);
}

// The text of a fixed field: up to its NUL or its end.
inline std::string_view textOf(const char* field, size_t fieldSize) {
    size_t length = 0;
    while (length < fieldSize && field[length] != '\0')
        ++length;
    return std::string_view(field, length);
}

template <size_t N>
std::string_view textOf(const char (&field)[N]) {
    return textOf(field, N);
}

// Whether a fixed field holds a NUL, i.e. a whole text rather than one cut at the field's end.
inline bool terminatedWithin(const char* field, size_t fieldSize) {
    return std::memchr(field, '\0', fieldSize) != nullptr;
}

// Whether `text` begins with `prefix`, ASCII letters compared without case (header names and
// values of HTTP and multipart).
inline bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(prefix[i]);
        if (a != b && ((a | 0x20) != (b | 0x20) || (a | 0x20) < 'a' || (a | 0x20) > 'z'))
            return false;
    }
    return true;
}

}  // namespace keldan::frame
