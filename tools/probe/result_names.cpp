#include "result_names.h"

#include "keldan.h"

namespace probe {

std::string describeResult(int64_t result) {
    return std::to_string(result) + " (" + SDK_ResultText(result) + ")";
}

}  // namespace probe
