#include "journal_records.h"

#include <algorithm>

#include "qxsim.h"

namespace keldan::test {

std::vector<uint8_t> recordOf(const char* function, int32_t occurrence) {
    if (occurrence < 0) occurrence += QXSIM_JournalCount(function);
    const int32_t index = QXSIM_JournalFind(function, occurrence);
    if (index < 0) return {};
    std::vector<uint8_t> record(QXSIM_JournalRecord(index, nullptr, 0));
    QXSIM_JournalRecord(index, record.data(), static_cast<uint32_t>(record.size()));
    return record;
}

std::string bytesAt(const std::vector<uint8_t>& record, size_t offset, size_t width) {
    if (offset >= record.size()) return {};
    const size_t length = std::min(width, record.size() - offset);
    return std::string(reinterpret_cast<const char*>(record.data() + offset), length);
}

std::string textAt(const std::vector<uint8_t>& record, size_t offset, size_t width) {
    const std::string bytes = bytesAt(record, offset, width);
    return bytes.substr(0, bytes.find('\0'));
}

bool zeroBetween(const std::vector<uint8_t>& record, size_t from, size_t to) {
    to = std::min(to, record.size());
    return from >= to || std::all_of(record.begin() + static_cast<std::ptrdiff_t>(from),
                                     record.begin() + static_cast<std::ptrdiff_t>(to),
                                     [](uint8_t byte) { return byte == 0; });
}

}  // namespace keldan::test
