// The journal of library calls, and the scope every call of the library runs in: it records
// the call's arguments and result and applies scripted results and injected failures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "qxsim.h"

namespace qxsim {

struct JournalEntry {
    QXSIM_CALL call{};
    std::vector<uint8_t> record;
};

class Journal {
  public:
    void append(JournalEntry entry);
    int32_t size() const;
    std::optional<JournalEntry> entry(int32_t index) const;
    int32_t count(const std::string& function) const;
    int32_t find(const std::string& function, int32_t occurrence) const;
    void clear();
};

Journal& journal();

// One call of the library. Usage:
//     Call call("QXNETSDK_Logout", {login});
//     if (call.scripted()) return call.scriptedResult();
//     ...
//     return call.succeed(1);    or    return call.fail(QXNETSDK_ERROR_INVALID_HANDLE);
class Call {
  public:
    Call(const char* function, std::initializer_list<int64_t> args,
         std::initializer_list<const char*> texts = {});
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Keeps a copy of the call's record argument.
    void keepRecord(const void* record, size_t size);

    // True when a script or an injected failure decides this call's result.
    bool scripted() const { return scripted_.has_value(); }
    int64_t scriptedResult();

    int64_t succeed(int64_t result);
    // Sets the calling thread's last error and returns the failure value 0.
    int64_t fail(uint32_t error);

  private:
    JournalEntry entry_;
    std::optional<std::pair<int64_t, uint32_t>> scripted_;
    bool finished_ = false;
};

}  // namespace qxsim
