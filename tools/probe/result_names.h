// Short texts for the adapter's result codes, for the probe's output.
#pragma once

#include <cstdint>
#include <string>

namespace probe {

// "0 (ok)", "-9932 (wrong user name or password)", "1003 (handle)".
std::string describeResult(int64_t result);

}  // namespace probe
