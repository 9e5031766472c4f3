// Scripted results and injected failures, per library function.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace qxsim {

class Scripts {
  public:
    void scriptResult(const std::string& function, int64_t result, uint32_t error, int32_t times);
    void failCall(const std::string& function, int32_t nth, uint32_t error);
    void clear();
    // The result and last error this call must give, when a script decides it.
    std::optional<std::pair<int64_t, uint32_t>> consult(const std::string& function);
};

Scripts& scripts();

}  // namespace qxsim
