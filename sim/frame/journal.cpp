#include "sim/frame/journal.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "sim/frame/scripts.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

std::mutex journalLock;
// The latest calls, oldest first; at the limit the oldest is let go for each new one, so a
// long run holds at most `limit` entries.
std::deque<JournalEntry> entries;
size_t limit = QXSIM_JOURNAL_DEFAULT_LIMIT;

void copyName(char* destination, size_t size, const char* text) {
    std::strncpy(destination, text ? text : "", size - 1);
    destination[size - 1] = '\0';
}

}  // namespace

Journal& journal() {
    static Journal instance;
    return instance;
}

void Journal::append(JournalEntry entry) {
    std::lock_guard<std::mutex> guard(journalLock);
    if (limit == 0) return;
    while (entries.size() >= limit)
        entries.pop_front();
    entries.push_back(std::move(entry));
}

void Journal::setLimit(size_t entriesKept) {
    std::lock_guard<std::mutex> guard(journalLock);
    limit = entriesKept;
    while (entries.size() > limit)
        entries.pop_front();
}

int32_t Journal::size() const {
    std::lock_guard<std::mutex> guard(journalLock);
    return static_cast<int32_t>(entries.size());
}

std::optional<JournalEntry> Journal::entry(int32_t index) const {
    std::lock_guard<std::mutex> guard(journalLock);
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return std::nullopt;
    return entries[static_cast<size_t>(index)];
}

int32_t Journal::count(const std::string& function) const {
    std::lock_guard<std::mutex> guard(journalLock);
    int32_t found = 0;
    for (const JournalEntry& entry : entries)
        found += function == entry.call.function;
    return found;
}

int32_t Journal::find(const std::string& function, int32_t occurrence) const {
    std::lock_guard<std::mutex> guard(journalLock);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (function == entries[i].call.function && occurrence-- == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void Journal::clear() {
    std::lock_guard<std::mutex> guard(journalLock);
    entries.clear();
}

Call::Call(const char* function, std::initializer_list<int64_t> args,
           std::initializer_list<const char*> texts) {
    QXSIM_CALL& call = entry_.call;
    copyName(call.function, sizeof call.function, function);
    for (int64_t arg : args) {
        if (call.argCount < QXSIM_MAX_ARGS) call.args[call.argCount++] = arg;
    }
    for (const char* text : texts) {
        if (call.textCount >= QXSIM_MAX_TEXTS) break;
        call.textIsNull[call.textCount] = text == nullptr;
        copyName(call.texts[call.textCount], sizeof call.texts[0], text);
        ++call.textCount;
    }
    scripted_ = scripts().consult(function);
}

Call::~Call() {
    if (!finished_) succeed(0);
}

void Call::keepRecord(const void* record, size_t size) {
    if (!record) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    entry_.record.assign(bytes, bytes + size);
    entry_.call.recordSize = static_cast<uint32_t>(size);
}

int64_t Call::scriptedResult() {
    const auto [result, error] = *scripted_;
    if (result <= 0 && error != 0) setLastError(error);
    return succeed(result);
}

int64_t Call::succeed(int64_t result) {
    finished_ = true;
    entry_.call.result = result;
    journal().append(std::move(entry_));
    return result;
}

int64_t Call::fail(uint32_t error) {
    setLastError(error);
    return succeed(0);
}

}  // namespace qxsim
