#include "frame/standard_output.h"

#include <cstdio>

#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

void printLibraryError(ErrorText form) {
    const uint32_t error = QXNETSDK_GetLastError();
    switch (form) {
        case ErrorText::kHex:
            std::printf("%x", error);
            break;
        case ErrorText::kErrorIdLine:
            std::printf("errorid = %d\n", static_cast<int>(error));
            break;
    }
}

void printNotice(std::string_view line) {
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace keldan::frame
