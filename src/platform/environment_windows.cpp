#include <cstdlib>

#include "platform/environment.h"

namespace keldan::platform {

// An empty value removes the variable on Windows.
void setEnvironment(const char* name, const char* value) {
    _putenv_s(name, value ? value : "");
}

}  // namespace keldan::platform
