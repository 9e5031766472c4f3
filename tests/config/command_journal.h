// The journal's calls of one library function for one command number (argument 1), with the
// records they carried.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "qxsim.h"

namespace keldan::test {

struct JournalledRecord {
    QXSIM_CALL call;
    std::vector<uint8_t> record;

    template <class Value>
    Value at(size_t offset) const {
        Value value{};
        if (offset + sizeof value <= record.size())
            std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }
};

// Calls of `function` whose argument 1 is `command`, oldest first.
std::vector<JournalledRecord> commandCalls(const char* function, int64_t command);
// Every call of `function`, oldest first.
std::vector<JournalledRecord> allCalls(const char* function);

}  // namespace keldan::test
