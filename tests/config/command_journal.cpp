/*
 * Walks the simulator's journal by occurrence number, keeps the calls that a predicate accepts,
 * and copies the bytes journalled with each into a vector the result owns.
 */
#include "command_journal.h"

namespace keldan::test {

namespace {

template <class Keep>
std::vector<JournalledRecord> collect(const char* function, Keep keep) {
    std::vector<JournalledRecord> found;
    for (int32_t occurrence = 0;; ++occurrence) {
        const int32_t index = QXSIM_JournalFind(function, occurrence);
        if (index < 0) break;
        JournalledRecord entry{};
        QXSIM_JournalEntry(index, &entry.call);
        if (!keep(entry.call)) continue;
        // The first call has no buffer and just yields the byte count, so the vector has its size
        // before the second call fills it.
        entry.record.resize(QXSIM_JournalRecord(index, nullptr, 0));
        QXSIM_JournalRecord(index, entry.record.data(), static_cast<uint32_t>(entry.record.size()));
        found.push_back(std::move(entry));
    }
    return found;
}

}  // namespace

std::vector<JournalledRecord> commandCalls(const char* function, int64_t command) {
    return collect(function, [&](const QXSIM_CALL& call) { return call.args[1] == command; });
}

std::vector<JournalledRecord> allCalls(const char* function) {
    return collect(function, [](const QXSIM_CALL&) { return true; });
}

}  // namespace keldan::test
