// The process's environment. The adapter only reads it (std::getenv); setting a variable is
// for tests and tools that must prepare it before the adapter looks.
#pragma once

namespace keldan::platform {

// Sets `name` to `value`, or removes it when `value` is null.
void setEnvironment(const char* name, const char* value);

}  // namespace keldan::platform
