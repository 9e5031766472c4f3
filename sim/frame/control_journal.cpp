// Control API: reading the journal of library calls.
#include <algorithm>
#include <cstring>

#include "sim/frame/journal.h"

extern "C" {

QXNETSDK_API int32_t QXSIM_JournalSize(void) {
    return qxsim::journal().size();
}

QXNETSDK_API QXBOOL QXSIM_JournalEntry(int32_t index, QXSIM_CALL* call) {
    // This is a copy, so it stays valid if another thread appends or clears meanwhile.
    auto entry = qxsim::journal().entry(index);
    if (!entry || !call) return 0;
    *call = entry->call;
    return 1;
}

// Returns the full record size even when less was copied: a 100-byte record with capacity 40
// copies 40 bytes and returns 100. A null out therefore just asks for the size.
QXNETSDK_API uint32_t QXSIM_JournalRecord(int32_t index, void* out, uint32_t capacity) {
    auto entry = qxsim::journal().entry(index);
    if (!entry) return 0;
    const size_t size = entry->record.size();
    if (out && size > 0) std::memcpy(out, entry->record.data(), std::min<size_t>(size, capacity));
    return static_cast<uint32_t>(size);
}

QXNETSDK_API int32_t QXSIM_JournalCount(const char* function) {
    return function ? qxsim::journal().count(function) : 0;
}

// Occurrences count from 0, so 1 asks for the second call of that name.
QXNETSDK_API int32_t QXSIM_JournalFind(const char* function, int32_t occurrence) {
    return function ? qxsim::journal().find(function, occurrence) : -1;
}

QXNETSDK_API void QXSIM_JournalClear(void) {
    qxsim::journal().clear();
}

QXNETSDK_API void QXSIM_SetJournalLimit(int32_t entries) {
    // A negative limit becomes 0, which stops recording.
    qxsim::journal().setLimit(entries > 0 ? static_cast<size_t>(entries) : 0);
}

}  // extern "C"
