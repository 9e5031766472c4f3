// The stand-in's text form of named configurations, and the fixed record of each name.
//
// A text is a line "[name]", a line "key=value" for each field the stand-in knows of the
// record (numbers in decimal, texts with \\ and \xHH escapes), and a line "@offset=hex" for
// each run of other bytes that are not zero. Packing writes every known field and every such
// run, so a parse of the packed text gives back the record byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qxsim {

enum class FieldKind { kI32, kU32, kU8, kF32, kText };

struct TextField {
    std::string_view key;
    uint32_t offset;
    FieldKind kind;
    uint32_t size = 0;  // of a text field
};

// Fields repeated in `count` blocks `stride` bytes apart, keyed "prefix[i].key".
struct TextFieldGroup {
    std::string_view prefix;
    uint32_t offset;
    uint32_t stride;
    uint32_t count;
    std::span<const TextField> fields;
};

struct TextSchema {
    std::string_view name;
    uint32_t recordSize;
    std::span<const TextField> fields;
    std::span<const TextFieldGroup> groups;
};

// The record of a name (named configurations and query methods); null for an unknown name.
const TextSchema* schemaOf(std::string_view name);

// A text field's value as a line carries it: up to its NUL, with \\ and \xHH escapes for
// backslashes and bytes outside printable ASCII; and the way back into a zeroed field (false
// for a bad escape or a text longer than the field).
void appendTextValue(std::string& out, const uint8_t* field, uint32_t size);
bool parseTextValue(std::string_view text, uint8_t* field, uint32_t size);

// Walks the "key=value" lines of a text that begins with the line `header` (empty lines and
// line ends of \r\n allowed): false for a text without the header, a line without '=', or a
// line `visit(key, value)` refuses.
bool forEachTextLine(std::string_view text, std::string_view header,
                     const std::function<bool(std::string_view, std::string_view)>& visit);

// The text of a record of schema.recordSize bytes.
std::string packRecord(const TextSchema& schema, const uint8_t* record);
// The record of a text; nothing when the text is not one of the schema's.
std::optional<std::vector<uint8_t>> parseRecord(const TextSchema& schema, std::string_view text);

}  // namespace qxsim
