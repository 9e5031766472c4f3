#include <unistd.h>

#include "platform/terminal.h"

namespace keldan::platform {

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace keldan::platform
