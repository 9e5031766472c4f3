// Lookups in the probe's tables: an entry by its name, a name by its code.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

namespace probe {

// The entry of `table` whose `name` is `name`, or null.
template <class Table>
auto findNamed(const Table& table, const std::string& name) -> decltype(&*std::begin(table)) {
    for (const auto& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

struct CodeName {
    int64_t code;
    const char* name;
};

// The name of `code` in `table`, or `fallback`.
template <class Table>
const char* nameOfCode(const Table& table, int64_t code, const char* fallback) {
    for (const CodeName& entry : table)
        if (entry.code == code) return entry.name;
    return fallback;
}

}  // namespace probe
