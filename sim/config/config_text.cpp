/*
 * Turns fixed-size binary records into editable text and back, guided by a schema. Packing writes
 * a header line, then a key=value line for each schema field, then "@offset=hex" lines for nonzero
 * bytes that no field covers. Parsing starts from a zeroed record and applies the lines in order,
 * so zero bytes need no line. Both directions get their keys and offsets from the same walk over
 * the schema, which keeps them in step. A line that cannot be read makes the whole parse fail, so
 * callers get a complete record or none.
 */
#include "sim/config/config_text.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace qxsim {

namespace {

constexpr size_t kRawRunLimit = 32;  // bytes per "@offset=hex" line
constexpr char kHex[] = "0123456789abcdef";

// Calls `visit(key, field, offset)` for every field of the schema, groups included.
void forEachField(const TextSchema& schema,
                  const std::function<void(const std::string&, const TextField&)>& visit) {
    for (const TextField& field : schema.fields)
        visit(std::string(field.key), field);
    for (const TextFieldGroup& group : schema.groups) {
        for (uint32_t i = 0; i < group.count; ++i) {
            for (const TextField& field : group.fields) {
                TextField placed = field;
                // The copy gets an offset from the start of the record, so visitors need not know
                // about groups: block 1 of a group at 68 with stride 108 puts a field at 28 on
                // 204.
                placed.offset = group.offset + i * group.stride + field.offset;
                visit(std::string(group.prefix) + "[" + std::to_string(i) + "]." +
                          std::string(field.key),
                      placed);
            }
        }
    }
}

// Only text uses the size in the schema; number widths follow from the kind and must agree with
// what load and parseValue copy.
uint32_t widthOf(const TextField& field) {
    switch (field.kind) {
        case FieldKind::kU8:
            return 1;
        case FieldKind::kText:
            return field.size;
        default:
            return 4;
    }
}

template <class Value>
Value load(const uint8_t* record, uint32_t offset) {
    Value value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

template <class Value>
void appendNumber(std::string& out, Value value) {
    char digits[32];
    // to_chars ignores the locale and writes the shortest float text that reads back as the same
    // value, so 12.5 becomes "12.5"; 32 characters hold any of the types used here.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendValue(std::string& out, const TextField& field, const uint8_t* record) {
    switch (field.kind) {
        case FieldKind::kI32:
            return appendNumber(out, load<int32_t>(record, field.offset));
        case FieldKind::kU32:
            return appendNumber(out, load<uint32_t>(record, field.offset));
        case FieldKind::kU8:
            return appendNumber(out, unsigned{record[field.offset]});
        case FieldKind::kF32:
            return appendNumber(out, load<float>(record, field.offset));
        case FieldKind::kText:
            return appendTextValue(out, record + field.offset, field.size);
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class Value>
bool parseNumber(std::string_view text, Value& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x" fails, as do a leading space, a plus sign and a
    // number too large for the type.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Numbers are written only after they parse, but a failed text may leave its field partly filled.
// The field must lie inside the record, as no bound is checked here.
bool parseValue(std::string_view text, const TextField& field, uint8_t* record) {
    uint8_t* at = record + field.offset;
    switch (field.kind) {
        case FieldKind::kI32: {
            int32_t value;
            if (!parseNumber(text, value)) return false;
            std::memcpy(at, &value, sizeof value);
            return true;
        }
        case FieldKind::kU32: {
            uint32_t value;
            if (!parseNumber(text, value)) return false;
            std::memcpy(at, &value, sizeof value);
            return true;
        }
        case FieldKind::kU8: {
            unsigned value;
            // Reading into a wider type first lets 256 parse and then be refused instead of
            // wrapping to 0.
            if (!parseNumber(text, value) || value > 0xFF) return false;
            *at = static_cast<uint8_t>(value);
            return true;
        }
        case FieldKind::kF32: {
            float value;
            if (!parseNumber(text, value)) return false;
            std::memcpy(at, &value, sizeof value);
            return true;
        }
        case FieldKind::kText:
            return parseTextValue(text, at, field.size);
    }
    return false;
}

// "@offset=hex": raw bytes inside the record.
bool parseRaw(std::string_view key, std::string_view hex, std::vector<uint8_t>& record) {
    uint32_t offset;
    // The substr skips the '@' that the caller has already seen. Two digits make a byte, so an odd
    // count is refused.
    if (!parseNumber(key.substr(1), offset) || hex.empty() || hex.size() % 2 != 0) return false;
    const size_t length = hex.size() / 2;
    // Comparing with the room left avoids overflow in offset + length: in a 32-byte record, offset
    // 30 leaves 2, so 4 bytes are refused.
    if (offset > record.size() || length > record.size() - offset) return false;
    for (size_t i = 0; i < length; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        record[offset + i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

std::string headerOf(const TextSchema& schema) {
    return "[" + std::string(schema.name) + "]";
}

}  // namespace

// Stops at the first NUL or at the full width, so a field without a terminator is read correctly.
// Newlines and other bytes outside printable ASCII are escaped, 0x0A as \x0a, which keeps a value
// on one line.
void appendTextValue(std::string& out, const uint8_t* field, uint32_t size) {
    for (uint32_t i = 0; i < size && field[i] != 0; ++i) {
        const uint8_t c = field[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

bool parseTextValue(std::string_view text, uint8_t* field, uint32_t size) {
    // Clearing first removes what an older, longer value left behind the new one.
    std::memset(field, 0, size);
    uint32_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                ++i;
            } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                       hexDigit(text[i + 3]) >= 0) {
                // For \x41 this gives 4 * 16 + 1 = 65; the loop's own step then moves past the
                // last digit.
                c = static_cast<uint8_t>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
                i += 3;
            } else {
                return false;
            }
        }
        // Checked before storing, so a value may fill the field exactly, leaving no NUL.
        if (length == size) return false;
        field[length++] = c;
    }
    return true;
}

std::string packRecord(const TextSchema& schema, const uint8_t* record) {
    std::string out = headerOf(schema) + "\n";
    std::vector<bool> covered(schema.recordSize, false);
    forEachField(schema, [&](const std::string& key, const TextField& field) {
        out += key;
        out += '=';
        appendValue(out, field, record);
        out += '\n';
        // Marks the full width, including the unused tail of a text, so raw lines never overlap a
        // named field. Field offsets must stay below the record size.
        for (uint32_t i = 0; i < widthOf(field); ++i)
            covered[field.offset + i] = true;
    });
    for (uint32_t offset = 0; offset < schema.recordSize;) {
        if (covered[offset] || record[offset] == 0) {
            ++offset;
            continue;
        }
        out += '@';
        appendNumber(out, offset);
        out += '=';
        // A run ends at a zero, a named field or 32 bytes. Uncovered bytes 01 00 05 at offset 100
        // give "@100=01" and "@102=05"; 40 nonzero bytes give a line of 32 and a line of 8.
        for (size_t run = 0; run < kRawRunLimit && offset < schema.recordSize && !covered[offset] &&
                             record[offset] != 0;
             ++run, ++offset) {
            out += kHex[record[offset] >> 4];
            out += kHex[record[offset] & 0xF];
        }
        out += '\n';
    }
    return out;
}

bool forEachTextLine(std::string_view text, std::string_view header,
                     const std::function<bool(std::string_view, std::string_view)>& visit) {
    bool headerSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still handled, and the empty rest ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // The first line that is not blank must equal the header exactly, so text for another
        // record is refused before any value is visited.
        if (!headerSeen) {
            if (line != header) return false;
            headerSeen = true;
            continue;
        }
        // Splits at the first '=', so a value may itself contain one.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        if (!visit(line.substr(0, equals), line.substr(equals + 1))) return false;
    }
    // Empty or blank text has no header and counts as a failure.
    return headerSeen;
}

std::optional<std::vector<uint8_t>> parseRecord(const TextSchema& schema, std::string_view text) {
    std::vector<uint8_t> record(schema.recordSize, 0);
    // The schema's keys, looked up once per line rather than built again for each.
    std::map<std::string, TextField, std::less<>> fields;
    // Owned strings are needed as map keys because the walk builds each key temporarily; the
    // transparent comparison then allows lookups by string_view.
    forEachField(schema, [&](const std::string& key, const TextField& field) {
        fields.emplace(key, field);
    });
    const bool parsed =
        forEachTextLine(text, headerOf(schema), [&](std::string_view key, std::string_view value) {
            // Lines apply in order, so a later one overwrites an earlier one for the same bytes,
            // raw or named. An unknown key fails the parse.
            if (!key.empty() && key.front() == '@') return parseRaw(key, value, record);
            const auto field = fields.find(key);
            return field != fields.end() && parseValue(value, field->second, record.data());
        });
    if (!parsed) return std::nullopt;
    return record;
}

}  // namespace qxsim
