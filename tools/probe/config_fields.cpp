#include "config_fields.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <sstream>

#include "options.h"
#include "probe_time.h"
#include "resolutions.h"

namespace probe {

namespace {

template <class Value>
Value valueAt(const void* record, size_t offset) {
    Value value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

template <class Value>
void putAt(void* record, size_t offset, Value value) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

template <class Value>
std::string listOf(const void* record, const Field& field, bool stopAtEmpty) {
    std::string text;
    for (size_t i = 0; i < field.count; ++i) {
        const auto value = valueAt<Value>(record, field.offset + i * sizeof(Value));
        if (stopAtEmpty && value == -1) break;
        text += (text.empty() ? "" : " ") + std::to_string(value);
    }
    return text.empty() ? "(none)" : text;
}

// A whole number that fits `Value`.
template <class Value>
Value numberOf(const Field& field, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const bool isSigned = std::numeric_limits<Value>::is_signed;
    const long long signedValue = isSigned ? std::strtoll(text.c_str(), &end, 0) : 0;
    const unsigned long long unsignedValue = isSigned ? 0 : std::strtoull(text.c_str(), &end, 0);
    const bool fits =
        isSigned ? signedValue >= static_cast<long long>(std::numeric_limits<Value>::min()) &&
                       signedValue <= static_cast<long long>(std::numeric_limits<Value>::max())
                 : text[0] != '-' && unsignedValue <= std::numeric_limits<Value>::max();
    if (text.empty() || !end || *end || errno || !fits)
        throw UsageError(field.name + " takes a whole number that fits " +
                         std::to_string(sizeof(Value) * 8) + " bits");
    return isSigned ? static_cast<Value>(signedValue) : static_cast<Value>(unsignedValue);
}

// Calls `visit` with a zero of the type of a field of one number; false for other fields.
template <class Visit>
bool visitNumber(FieldType type, Visit visit) {
    switch (type) {
        case FieldType::kI64:
            return visit(int64_t{}), true;
        case FieldType::kU64:
            return visit(uint64_t{}), true;
        case FieldType::kI32:
        case FieldType::kResolution:
            return visit(int32_t{}), true;
        case FieldType::kU32:
            return visit(uint32_t{}), true;
        case FieldType::kI16:
            return visit(int16_t{}), true;
        case FieldType::kU8:
            return visit(uint8_t{}), true;
        default:
            return false;
    }
}

template <class Value>
void setList(const Field& field, void* record, const std::string& text) {
    std::stringstream words(text);
    size_t i = 0;
    for (std::string word; std::getline(words, word, ',');) {
        if (i == field.count)
            throw UsageError(field.name + " holds " + std::to_string(field.count) + " values");
        putAt(record, field.offset + i++ * sizeof(Value), numberOf<Value>(field, word));
    }
}

}  // namespace

FieldList& FieldList::under(std::string prefix, size_t base) {
    prefix_ = std::move(prefix);
    base_ = base;
    return *this;
}

FieldList& FieldList::add(const char* name, size_t offset, FieldType type, size_t count) {
    fields.push_back(Field{prefix_ + name, base_ + offset, type, count, true});
    return *this;
}

FieldList& FieldList::readOnly(const char* name, size_t offset, FieldType type, size_t count) {
    add(name, offset, type, count);
    fields.back().writable = false;
    return *this;
}

std::string showField(const Field& field, const void* record) {
    std::string number;
    if (field.type != FieldType::kResolution && visitNumber(field.type, [&](auto zero) {
            number = std::to_string(valueAt<decltype(zero)>(record, field.offset));
        }))
        return number;
    switch (field.type) {
        case FieldType::kText: {
            const char* text = static_cast<const char*>(record) + field.offset;
            return "\"" + std::string(text, strnlen(text, field.count)) + "\"";
        }
        case FieldType::kI32List:
            return listOf<int32_t>(record, field, false);
        case FieldType::kI64List:
            return listOf<int64_t>(record, field, false);
        case FieldType::kI32Codes:
            return listOf<int32_t>(record, field, true);
        case FieldType::kResolution: {
            const auto code = valueAt<int32_t>(record, field.offset);
            return std::to_string(code) + " (" + pictureSizeOf(code) + ")";
        }
        case FieldType::kLocalTime: {
            const auto seconds = valueAt<uint64_t>(record, field.offset);
            return formatTime(localTime(static_cast<int64_t>(seconds))) + " (" +
                   std::to_string(seconds) + " s since 1970)";
        }
        default:
            return "?";
    }
}

void setField(const Field& field, void* record, const std::string& value) {
    if (visitNumber(field.type, [&](auto zero) {
            putAt(record, field.offset, numberOf<decltype(zero)>(field, value));
        }))
        return;
    switch (field.type) {
        case FieldType::kText: {
            if (value.size() >= field.count)
                throw UsageError(field.name + " holds at most " + std::to_string(field.count - 1) +
                                 " characters");
            char* text = static_cast<char*>(record) + field.offset;
            std::memset(text, 0, field.count);
            std::memcpy(text, value.data(), value.size());
            return;
        }
        case FieldType::kI32List:
        case FieldType::kI32Codes:
            return setList<int32_t>(field, record, value);
        case FieldType::kI64List:
            return setList<int64_t>(field, record, value);
        case FieldType::kLocalTime: {
            const int64_t seconds = calendarOf(value);
            if (seconds < 0) throw UsageError(field.name + " takes \"now\" or a local time");
            return putAt(record, field.offset, static_cast<uint64_t>(seconds));
        }
        default:
            return;
    }
}

}  // namespace probe
