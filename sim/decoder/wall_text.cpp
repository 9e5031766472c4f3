/*
 * Converts wall records to text and back. Writing descends from wall to screen to output,
 * lengthening the key's prefix at each level. Reading peels the same prefixes off again:
 * forEachLine takes the wall index, then parseWallField, parseScreen and parseOutput each take the
 * next index or match a plain key. The key names are spelled out separately in both directions, so
 * a field has to be added or renamed in both. A key, number or index that is not accepted makes
 * the parser refuse the whole text.
 */
#include "sim/decoder/wall_text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "sim/config/config_text.h"

namespace qxsim {

namespace {

constexpr std::string_view kHeader = "[MonitorWall]";
constexpr size_t kWallSize = sizeof(MonitorWallRecord);

template <class Value>
void appendNumber(std::string& out, Value value) {
    // A 64-bit integer needs at most 20 characters, so the conversion cannot run out of room and
    // its error is not checked.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

template <class Value>
bool parseNumber(std::string_view text, Value& value) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x", " 5" and "+5" are refused, as is a value too
    // large for the type or a minus sign for an unsigned one.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

void appendNumbers(std::string& out, std::initializer_list<int64_t> values) {
    bool first = true;
    for (int64_t value : values) {
        if (!first) out += ',';
        first = false;
        appendNumber(out, value);
    }
}

// "a,b,c" into `count` values.
bool parseNumbers(std::string_view text, int32_t* values, size_t count) {
    // For "2,0,3,1" and a count of 4, each pass cuts one number off the front and leaves nothing.
    // "1,2,3" for a count of 2 leaves "3" and is refused. Values before a bad one are already
    // stored by then, so callers pass a local array.
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (!parseNumber(part, values[i])) return false;
        if (i + 1 < count && comma == std::string_view::npos) return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return text.empty();
}

void appendLine(std::string& out, const std::string& prefix, std::string_view key,
                const std::string& value) {
    out += prefix;
    out += key;
    out += '=';
    out += value;
    out += '\n';
}

std::string textValue(const char* field, size_t size) {
    std::string out;
    appendTextValue(out, reinterpret_cast<const uint8_t*>(field), static_cast<uint32_t>(size));
    return out;
}

template <class Value>
std::string numberText(Value value) {
    std::string out;
    appendNumber(out, value);
    return out;
}

// The counts are written as they are; the screens and outputs written are those the record
// holds.
void appendWall(std::string& out, size_t index, const MonitorWallRecord& wall) {
    const std::string prefix = "Wall[" + std::to_string(index) + "].";
    appendLine(out, prefix, "Name", textValue(wall.name, sizeof wall.name));
    appendLine(out, prefix, "Flag", numberText(wall.flag));
    appendLine(out, prefix, "Value68", numberText(wall.value68));
    appendLine(out, prefix, "Value72", numberText(wall.value72));
    appendLine(out, prefix, "ScreenCount", numberText(wall.screenCount));
    // The bound keeps a count larger than the array from reading past it; a negative count writes
    // no screens.
    for (int32_t k = 0; k < std::min(wall.screenCount, QXNETSDK_WALL_SCREENS); ++k) {
        const WallBlockRecord& block = wall.screens[k];
        const std::string screen = prefix + "Screen[" + std::to_string(k) + "].";
        appendLine(out, screen, "Id", textValue(block.screenId, sizeof block.screenId));
        appendLine(out, screen, "Name", textValue(block.name, sizeof block.name));
        std::string values;
        appendNumbers(values, {block.value4, block.value8});
        appendLine(out, screen, "Values", values);
        std::string cells;
        appendNumbers(cells, {block.firstColumn, block.firstRow, block.lastColumn, block.lastRow});
        appendLine(out, screen, "Cells", cells);
        appendLine(out, screen, "OutputCount", numberText(block.outputCount));
        for (int32_t j = 0; j < std::min(block.outputCount, QXNETSDK_WALL_OUTPUTS); ++j) {
            const WallOutputEntry& output = block.outputs[j];
            const std::string entry = screen + "Output[" + std::to_string(j) + "].";
            appendLine(out, entry, "Number", numberText(output.output));
            appendLine(out, entry, "Name", textValue(output.name, sizeof output.name));
        }
    }
}

// "Name[index]." at the front of a key: the index, and the key after it.
bool takeIndex(std::string_view& key, std::string_view name, size_t limit, size_t& index) {
    // "Screen[1].Cells" gives index 1 and leaves "Cells". The bracket test is what keeps
    // "ScreenCount" from being taken for an indexed key. On false the key is unchanged, so the
    // caller can go on to compare it with the plain names.
    if (key.substr(0, name.size()) != name || key.size() <= name.size() || key[name.size()] != '[')
        return false;
    const size_t close = key.find("].", name.size());
    if (close == std::string_view::npos) return false;
    // An index at or past the limit is not skipped: the key then matches no plain name either, and
    // the text is refused. An empty "[]" fails as a number.
    if (!parseNumber(key.substr(name.size() + 1, close - name.size() - 1), index) || index >= limit)
        return false;
    key = key.substr(close + 2);
    return true;
}

// A text of at most N characters: one that fills the field has no NUL, as the device's own
// fields allow.
template <size_t N>
bool parseText(std::string_view value, char (&field)[N]) {
    return parseTextValue(value, reinterpret_cast<uint8_t*>(field), N);
}

bool parseOutput(std::string_view key, std::string_view value, WallOutputEntry& output) {
    // The size is set whenever a line touches the entry, so entries the text does not mention keep
    // the size they had.
    output.size = sizeof output;
    if (key == "Number") return parseNumber(value, output.output);
    if (key == "Name") return parseText(value, output.name);
    return false;
}

bool parseScreen(std::string_view key, std::string_view value, WallBlockRecord& block) {
    // Also set when the line belongs to one of the screen's outputs, so a screen known just by an
    // output is sized too.
    block.size = sizeof block;
    size_t j = 0;
    if (takeIndex(key, "Output", QXNETSDK_WALL_OUTPUTS, j))
        return parseOutput(key, value, block.outputs[j]);
    if (key == "Id") return parseText(value, block.screenId);
    if (key == "Name") return parseText(value, block.name);
    if (key == "OutputCount") return parseNumber(value, block.outputCount);
    if (key == "Values") {
        // Parsed into locals so that a bad list does not leave half of it in the block.
        int32_t values[2];
        if (!parseNumbers(value, values, 2)) return false;
        // The cast keeps the bits: -1 in the text becomes 4294967295.
        block.value4 = static_cast<uint32_t>(values[0]);
        block.value8 = static_cast<uint32_t>(values[1]);
        return true;
    }
    if (key == "Cells") {
        int32_t cells[4];
        if (!parseNumbers(value, cells, 4)) return false;
        // Goes with the cells, so a screen without a "Cells" line keeps the range size it had;
        // seedScreen sets the same value.
        block.cellRangeSize = 20;
        block.firstColumn = cells[0];
        block.firstRow = cells[1];
        block.lastColumn = cells[2];
        block.lastRow = cells[3];
        return true;
    }
    return false;
}

bool parseWallField(std::string_view key, std::string_view value, MonitorWallRecord& wall) {
    wall.size = kWallSize;
    size_t k = 0;
    if (takeIndex(key, "Screen", QXNETSDK_WALL_SCREENS, k))
        return parseScreen(key, value, wall.screens[k]);
    if (key == "Name") return parseText(value, wall.name);
    if (key == "Flag") return parseNumber(value, wall.flag);
    if (key == "Value68") return parseNumber(value, wall.value68);
    if (key == "Value72") return parseNumber(value, wall.value72);
    if (key == "ScreenCount") return parseNumber(value, wall.screenCount);
    return false;
}

// Calls `line(wallIndex, key, value)` for each field line; false for a text that is not a
// wall text or a line `line` refuses.
template <class Line>
bool forEachLine(std::string_view text, Line&& line) {
    return forEachTextLine(text, kHeader, [&](std::string_view key, std::string_view value) {
        size_t wall = 0;
        // `line` runs after the index has been accepted. "Wall[2]." is past the limit of two and
        // refuses the text.
        return takeIndex(key, "Wall", kMaxWallsInText, wall) && line(wall, key, value);
    });
}

}  // namespace

std::string wallText(const std::vector<const uint8_t*>& walls) {
    std::string out = std::string(kHeader) + "\n";
    auto wall = std::make_unique<MonitorWallRecord>();
    // Walls past the limit are left out without an error.
    for (size_t i = 0; i < walls.size() && i < kMaxWallsInText; ++i) {
        // Copied into a real record because the caller's bytes need not be aligned for one.
        std::memcpy(wall.get(), walls[i], kWallSize);
        appendWall(out, i, *wall);
    }
    return out;
}

bool parseWallText(std::string_view text, uint8_t* records, size_t capacity) {
    // Parsed into scratch copies first: a text refused halfway changes nothing.
    std::vector<std::unique_ptr<MonitorWallRecord>> walls(std::min(capacity, kMaxWallsInText));
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i] = std::make_unique<MonitorWallRecord>();
        // The copies start from the caller's current bytes, which is how fields the text does not
        // name survive the copy back.
        std::memcpy(walls[i].get(), records + i * kWallSize, kWallSize);
    }
    const bool parsed =
        forEachLine(text, [&](size_t wall, std::string_view key, std::string_view value) {
            // The fields of a skipped wall are not looked at, so an unknown key there does not
            // refuse the text.
            if (wall >= walls.size()) return true;  // no room for it: skipped
            return parseWallField(key, value, *walls[wall]);
        });
    if (!parsed) return false;
    for (size_t i = 0; i < walls.size(); ++i)
        std::memcpy(records + i * kWallSize, walls[i].get(), kWallSize);
    return true;
}

size_t wallsInText(std::string_view text) {
    size_t count = 0;
    const bool parsed = forEachLine(text, [&](size_t wall, std::string_view, std::string_view) {
        // The largest index decides, not the number of walls seen: a text with Wall[1] alone
        // counts as 2.
        count = std::max(count, wall + 1);
        return true;
    });
    // Keys after the wall index and their values are not examined, so a text counted here can
    // still be refused by parseWallText. A refused line discards the count reached so far.
    return parsed ? count : 0;
}

}  // namespace qxsim
