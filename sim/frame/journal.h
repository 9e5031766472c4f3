// The journal of library calls, and the scope every call of the library runs in: it records
// the call's arguments and result and applies scripted results and injected failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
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
    // The entry's index, counted from the oldest entry kept (-1: the journal records nothing).
    int32_t append(JournalEntry entry);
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
//
// Torture (qxsim_torture.h) counts every call and may decide one: a failure or a negative
// handle comes through scripted() like a script. To have its reply emptied, cut short or its
// counts inflated as well, a call names what it wrote once the reply is filled, before it
// returns succeeded(call):
//     call.reply(buffer, written, returned);   the bytes written, and where their length is told
//     call.replyCount(&list->count);           a count it reports, in the reply or an argument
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

    // The call returns a 32-bit value, not a handle: torture gives it no negative handle.
    // The free helpers below say so for every call that uses them.
    Call& plainResult() {
        handleResult_ = false;
        return *this;
    }

    // The reply the call wrote: `length` bytes at `bytes`, and the out-argument in which it
    // reports that length, if it has one.
    template <class Length = uint32_t>
    void reply(void* bytes, size_t length, Length* reportedLength = nullptr) {
        static_assert(std::numeric_limits<Length>::is_integer);
        replies_.push_back(Reply{static_cast<uint8_t*>(bytes), bytes ? length : 0,
                                 Field{reportedLength, &setField<Length>}});
    }
    // A count the call reports, in its reply or in an out-argument.
    template <class Count>
    void replyCount(Count* count) {
        static_assert(std::numeric_limits<Count>::is_integer);
        if (count) counts_.push_back(Field{count, &setField<Count>});
    }

  private:
    // A count or length field of a reply, of any width and alignment.
    struct Field {
        void* at;
        void (*set)(void* at, uint64_t value);  // as much of the value as the field holds
    };
    struct Reply {
        uint8_t* bytes;
        size_t length;
        Field reportedLength;
    };

    template <class Value>
    static void setField(void* at, uint64_t value) {
        constexpr auto largest = static_cast<uint64_t>(std::numeric_limits<Value>::max());
        const auto held = static_cast<Value>(value < largest ? value : largest);
        std::memcpy(at, &held, sizeof held);
    }

    // The modes of torture that change this call, as far as it has shown so far.
    uint32_t tortureModes() const;
    void shapeReply();

    JournalEntry entry_;
    std::optional<std::pair<int64_t, uint32_t>> scripted_;
    bool finished_ = false;
    bool handleResult_ = true;
    int32_t tortureIndex_ = -1;
    int32_t tortureMode_ = 0;
    std::vector<Reply> replies_;
    std::vector<Field> counts_;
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
    return static_cast<Result>(call.plainResult().scriptedResult());
}
template <class Result = QXBOOL>
Result succeeded(Call& call, int64_t result = 1) {
    return static_cast<Result>(call.plainResult().succeed(result));
}
inline QXBOOL failed(Call& call, uint32_t error) {
    return static_cast<QXBOOL>(call.plainResult().fail(error));
}

}  // namespace qxsim
