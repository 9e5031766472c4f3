/*
 * Records library calls in a bounded, mutex-guarded list and runs the scope that each Call object
 * gives one library function. The constructor copies the arguments and settles whether a script or
 * torture decides the result. The function body then names its reply and counts, and every ending
 * goes through succeed(), which alters the reply if torture asks, appends the entry and reports to
 * torture. A Call destroyed unfinished is recorded with result 0.
 */
#include "sim/frame/journal.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "sim/frame/scripts.h"
#include "sim/frame/simulator.h"
#include "sim/frame/torture.h"

namespace qxsim {

namespace {

// Guards both entries and limit, which live here rather than in the Journal object.
std::mutex journalLock;
// The latest calls, oldest first; at the limit the oldest is let go for each new one, so a
// long run holds at most `limit` entries.
std::deque<JournalEntry> entries;
size_t limit = QXSIM_JOURNAL_DEFAULT_LIMIT;

// Cuts the text to size - 1 characters and always ends it with a NUL; null becomes an empty text.
void copyName(char* destination, size_t size, const char* text) {
    std::strncpy(destination, text ? text : "", size - 1);
    destination[size - 1] = '\0';
}

}  // namespace

Journal& journal() {
    static Journal instance;
    return instance;
}

int32_t Journal::append(JournalEntry entry) {
    std::lock_guard<std::mutex> guard(journalLock);
    // Must come before the loop: with a limit of 0 its condition would hold even for an empty
    // list, and pop_front would run on nothing.
    if (limit == 0) return -1;
    while (entries.size() >= limit)
        entries.pop_front();
    entries.push_back(std::move(entry));
    // Indexes shift as old entries go. With a limit of 3, the fourth call drops the oldest and
    // also gets index 2.
    return static_cast<int32_t>(entries.size() - 1);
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
    // Returned by value, since a reference could dangle once the lock is released.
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
        // The counter drops only on a matching name, because && skips the decrement otherwise.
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
        // Arguments beyond the array's size are dropped without notice, and so are extra texts.
        if (call.argCount < QXSIM_MAX_ARGS) call.args[call.argCount++] = arg;
    }
    for (const char* text : texts) {
        if (call.textCount >= QXSIM_MAX_TEXTS) break;
        // Keeps a null argument distinct from an empty one, as both are copied as empty text.
        call.textIsNull[call.textCount] = text == nullptr;
        copyName(call.texts[call.textCount], sizeof call.texts[0], text);
        ++call.textCount;
    }
    scripted_ = scripts().consult(function);
    const TortureTurn turn = torture().begin();
    tortureIndex_ = turn.index;
    tortureMode_ = turn.mode;
    // These two modes replace whatever the script said. The reply modes let the function run
    // normally and act later, in shapeReply().
    if (tortureMode_ == QXSIM_TORTURE_FAIL || tortureMode_ == QXSIM_TORTURE_NEGATIVE_HANDLE)
        scripted_ = std::pair{int64_t{0}, uint32_t{QXSIM_TORTURE_ERROR}};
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

// Requires scripted() to be true. In negative-handle mode the result becomes -1 for a call that
// returns a handle, while one marked by plainResult() stays at 0.
int64_t Call::scriptedResult() {
    auto [result, error] = *scripted_;
    if (tortureMode_ == QXSIM_TORTURE_NEGATIVE_HANDLE && handleResult_) result = -1;
    if (result <= 0 && error != 0) setLastError(error);
    return succeed(result);
}

int64_t Call::succeed(int64_t result) {
    // Set first so that the destructor doesn't record the call a second time.
    finished_ = true;
    if (result != 0) shapeReply();
    const uint32_t modes = tortureModes();
    char function[sizeof entry_.call.function];
    // The name is copied because entry_ is moved into the journal before torture needs it.
    std::memcpy(function, entry_.call.function, sizeof function);
    entry_.call.result = result;
    const int32_t journalIndex = journal().append(std::move(entry_));
    torture().finish(tortureIndex_, function, modes, result, journalIndex);
    return result;
}

uint32_t Call::tortureModes() const {
    uint32_t modes = QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_FAIL);
    if (handleResult_) modes |= QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_NEGATIVE_HANDLE);
    for (const Reply& reply : replies_) {
        if (reply.length > 0)
            modes |= QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_EMPTY_REPLY) |
                     QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_SHORT_REPLY);
        // Half needs at least 2 bytes, as half of 1 rounds down to 0 and would equal an empty
        // reply.
        if (reply.length > 1) modes |= QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_HALF_REPLY);
        if (reply.reportedLength.at) modes |= QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_INFLATED_COUNT);
    }
    if (!counts_.empty()) modes |= QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_INFLATED_COUNT);
    return modes;
}

// Empty: nothing written and nothing counted. Half and short: the reply ends at half its
// length, or one byte before its end, and says so. Inflated: every count and length is the
// largest its field holds.
void Call::shapeReply() {
    constexpr uint64_t kLargest = ~uint64_t{0};
    const int32_t mode = tortureMode_;
    // Relies on the reply modes having consecutive values from empty to inflated.
    if (mode < QXSIM_TORTURE_EMPTY_REPLY || mode > QXSIM_TORTURE_INFLATED_COUNT) return;
    for (const Reply& reply : replies_) {
        // A reply of 10 bytes keeps 0 when emptied, 5 when halved and 9 when short; the rest is
        // zeroed. Inflating keeps all 10 and changes only the reported length.
        size_t kept = reply.length;
        if (mode == QXSIM_TORTURE_EMPTY_REPLY) kept = 0;
        if (mode == QXSIM_TORTURE_HALF_REPLY) kept = reply.length / 2;
        if (mode == QXSIM_TORTURE_SHORT_REPLY && kept > 0) --kept;
        if (kept < reply.length) std::memset(reply.bytes + kept, 0, reply.length - kept);
        if (const Field& reported = reply.reportedLength; reported.at)
            reported.set(reported.at, mode == QXSIM_TORTURE_INFLATED_COUNT ? kLargest : kept);
    }
    if (mode == QXSIM_TORTURE_EMPTY_REPLY || mode == QXSIM_TORTURE_INFLATED_COUNT) {
        for (const Field& count : counts_)
            count.set(count.at, mode == QXSIM_TORTURE_INFLATED_COUNT ? kLargest : 0);
    }
}

int64_t Call::fail(uint32_t error) {
    setLastError(error);
    return succeed(0);
}

}  // namespace qxsim
