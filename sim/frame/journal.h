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
    // Keeps at most `entries` of the latest calls; 0 records none.
    void setLimit(size_t entries);
};

Journal& journal();

// One call of the library. Usage, for a call that returns a QXBOOL:
//     Call call("QXNETSDK_Logout", {login});
//     if (call.scripted()) return scriptedResult(call);
//     ...
//     return succeeded(call);    or    return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
// A call that opens something returns its 64-bit handle straight from the members:
// call.scriptedResult(), call.succeed(handle), call.fail(error).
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

// A callback or pointer argument as the journal keeps it.
template <class Pointer>
int64_t addressOf(Pointer pointer) {
    return reinterpret_cast<int64_t>(pointer);
}

// The results of calls that return 32 bits: a QXBOOL (non-zero on success; 0 on failure, with
// the calling thread's last error set), or QXNETSDK_GetLastError's error number.
template <class Result = QXBOOL>
Result scriptedResult(Call& call) {
    return static_cast<Result>(call.scriptedResult());
}
template <class Result = QXBOOL>
Result succeeded(Call& call, int64_t result = 1) {
    return static_cast<Result>(call.succeed(result));
}
inline QXBOOL failed(Call& call, uint32_t error) {
    return static_cast<QXBOOL>(call.fail(error));
}

}  // namespace qxsim
