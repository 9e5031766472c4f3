// The one rule of every configuration update: read, let the change decide, write only when the
// read succeeded and the change did not cancel. A failed read so never sends the zeros of a
// fresh record over the device's settings. A change that returns bool cancels with false; one
// that returns nothing always goes on to the write.
#pragma once

#include <functional>
#include <type_traits>

namespace keldan::config {

// read(record) and write(record) return whether the library call succeeded; the result is the
// write's, false when nothing was written.
template <class Record, class Read, class Change, class Write>
bool readChangeWrite(Record& record, Read&& read, Change&& change, Write&& write) {
    if (!read(record)) return false;
    if constexpr (std::is_same_v<std::invoke_result_t<Change&, Record&>, bool>) {
        if (!change(record)) return false;
    } else {
        change(record);
    }
    return write(record);
}

}  // namespace keldan::config
