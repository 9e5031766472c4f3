// Whether standard output goes to a terminal (the demo draws progress bars only there).
#pragma once

namespace keldan::platform {

bool standardOutputIsTerminal();

}  // namespace keldan::platform
