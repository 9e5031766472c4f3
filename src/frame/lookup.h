// Constant tables of value mappings, searched by one helper.
#pragma once

#include <utility>

namespace keldan::frame {

// The mapped value of `key` in a table of {key, value} pairs, or `fallback`.
template <class Table, class Key, class Value>
constexpr Value lookup(const Table& table, Key key, Value fallback) {
    for (const auto& [from, to] : table) {
        if (from == key) return static_cast<Value>(to);
    }
    return fallback;
}

}  // namespace keldan::frame
