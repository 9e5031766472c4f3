// The fixed texts the adapter prints on standard output. Required: they are expected there;
// the adapter logs nothing else.
#pragma once

#include <cstdint>
#include <string_view>

namespace keldan::frame {

// The forms in which the library's last error is printed.
enum class ErrorText : uint8_t {
    kHex,          // "%x": lowercase hexadecimal, no line end
    kErrorIdLine,  // "errorid = %d" and a line end
};

// Reads the library's last error and prints it on standard output in the given form. Required
// after the failures that report it so.
void printLibraryError(ErrorText form);

// Prints a notice and a line end on standard output. Required where a notice is expected.
void printNotice(std::string_view line);

}  // namespace keldan::frame
