#include <io.h>

#include <cstdio>

#include "platform/terminal.h"

namespace keldan::platform {

bool standardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

}  // namespace keldan::platform
