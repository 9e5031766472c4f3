#include <cstdlib>

#include "platform/environment.h"

namespace keldan::platform {

void setEnvironment(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace keldan::platform
