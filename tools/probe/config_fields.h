// A configuration record as readable fields: each field a name, an offset into the host record,
// a type and whether the host may write it. `config get` prints them and `config set` writes
// them by name, for every configuration family alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

enum class FieldType {
    kI64,
    kU64,
    kI32,
    kU32,
    kI16,
    kU8,
    kText,        // `count` bytes, NUL-terminated
    kI32List,     // `count` values
    kI64List,     // `count` values
    kI32Codes,    // `count` values, the empty slots -1 (shown up to the first)
    kResolution,  // an i32 resolution code, shown with its picture size
    kLocalTime,   // u64 seconds since 1970, shown and written as local time
};

struct Field {
    std::string name;
    size_t offset;
    FieldType type;
    size_t count;
    bool writable;
};

// Builds a family's fields: plain ones, or those of a sub-record under a prefix ("extra0.").
class FieldList {
  public:
    // Fields added from now on are named "<prefix><name>" at `base` + their offset.
    FieldList& under(std::string prefix, size_t base);
    FieldList& add(const char* name, size_t offset, FieldType type, size_t count = 1);
    FieldList& readOnly(const char* name, size_t offset, FieldType type, size_t count = 1);
    // The fields `add` adds, once for each of the first `count` (at most `most`) entries of an
    // array at `base` whose entries are `size` bytes apart, named "<name><i>.".
    template <class AddFields>
    FieldList& each(const char* name, int64_t count, int64_t most, size_t base, size_t size,
                    AddFields addFields) {
        for (int64_t i = 0; i < count && i < most; ++i) {
            under(name + std::to_string(i) + ".", base + static_cast<size_t>(i) * size);
            addFields(*this);
        }
        return under("", 0);
    }

    std::vector<Field> fields;

  private:
    std::string prefix_;
    size_t base_ = 0;
};

// The field's value in the record, as printed.
std::string showField(const Field& field, const void* record);
// Writes `value` into the record; throws UsageError for a value that does not fit the field.
void setField(const Field& field, void* record, const std::string& value);

}  // namespace probe
