// Alarm outputs, switched and read per device, and device commands: the strobe light and
// factory settings.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

constexpr size_t kEntrySize = sizeof(IOControlEntry);

struct CommandRecord {
    uint32_t command;
    uint32_t recordSize;
    bool sized = true;  // the record begins with its size
};

constexpr std::array kCommandRecords{
    CommandRecord{QXNETSDK_CONTROL_STROBE_OPEN, sizeof(StrobeOpenRecord)},
    CommandRecord{QXNETSDK_CONTROL_STROBE_CLOSE, sizeof(StrobeCloseRecord)},
    CommandRecord{QXNETSDK_CONTROL_RESTORE_DEFAULT, sizeof(uint32_t), false},
};

// The parameter record of a command; a size of 0 for a command the devices do not know.
CommandRecord recordOf(uint32_t command) {
    for (const CommandRecord& known : kCommandRecords) {
        if (known.command == command) return known;
    }
    return CommandRecord{command, 0};
}

std::vector<IOControlEntry> entriesOf(const void* buffer, uint32_t size) {
    std::vector<IOControlEntry> entries(size / kEntrySize);
    if (!entries.empty()) std::memcpy(entries.data(), buffer, entries.size() * kEntrySize);
    return entries;
}

// Lock held.
void carryOut(QXSIM_STROBE_STATE& strobe, uint32_t command, const void* parameter) {
    if (command == QXNETSDK_CONTROL_STROBE_OPEN) {
        StrobeOpenRecord record;
        std::memcpy(&record, parameter, sizeof record);
        strobe.open = 1;
        strobe.openValue = record.value;
        // The device reads at most 55 characters, whether or not a NUL follows them.
        const char* const text = record.text;
        const char* const end = text + sizeof record.text - 1;
        const auto length = static_cast<size_t>(std::find(text, end, '\0') - text);
        std::memset(strobe.text, 0, sizeof strobe.text);
        std::memcpy(strobe.text, record.text, length);
        ++strobe.opens;
        return;
    }
    StrobeCloseRecord record;
    std::memcpy(&record, parameter, sizeof record);
    strobe.open = 0;
    strobe.closeValue = record.value;
    ++strobe.closes;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_IOControl(int64_t login, int32_t ioType, const void* buffer,
                                       uint32_t size) {
    Call call("QXNETSDK_IOControl", {login, ioType, size});
    call.keepRecord(buffer, size);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    std::vector<uint16_t>& outputs = sim.deviceOfLogin(login)->io.outputs;
    if (ioType != QXNETSDK_IO_ALARM_OUTPUT) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (!buffer || size == 0 || size % kEntrySize != 0)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const std::vector<IOControlEntry> entries = entriesOf(buffer, size);
    // All or nothing: one unknown output refuses the whole request.
    for (const IOControlEntry& entry : entries) {
        if (entry.index >= outputs.size()) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    }
    for (const IOControlEntry& entry : entries)
        outputs[entry.index] = entry.state;
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryIOControlState(int64_t login, int32_t ioType, void* buffer,
                                                 uint32_t size, int32_t* count, int32_t waitMs) {
    Call call("QXNETSDK_QueryIOControlState",
              {login, ioType, qxsim::addressOf(buffer), size, waitMs});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    const std::vector<uint16_t>& outputs = sim.deviceOfLogin(login)->io.outputs;
    if (ioType != QXNETSDK_IO_ALARM_OUTPUT) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (!count || (!buffer && size > 0)) return failed(call, QXNETSDK_ERROR_PARAMETER);
    *count = static_cast<int32_t>(outputs.size());
    call.replyCount(count);
    if (!buffer) return succeeded(call);
    // As many outputs as the buffer holds; the count tells the caller how many there are.
    std::vector<IOControlEntry> entries(std::min<size_t>(outputs.size(), size / kEntrySize));
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = IOControlEntry{static_cast<uint16_t>(i), outputs[i]};
    if (!entries.empty()) std::memcpy(buffer, entries.data(), entries.size() * kEntrySize);
    call.keepRecord(entries.data(), entries.size() * kEntrySize);
    call.reply(buffer, entries.size() * kEntrySize);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_ControlDevice(int64_t login, uint32_t command, void* parameter,
                                           int32_t waitMs) {
    Call call("QXNETSDK_ControlDevice", {login, command, waitMs});
    const CommandRecord known = recordOf(command);
    const uint32_t recordSize = known.recordSize;
    call.keepRecord(parameter, recordSize);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    if (recordSize == 0) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (!parameter) return failed(call, QXNETSDK_ERROR_PARAMETER);
    uint32_t first = 0;
    std::memcpy(&first, parameter, sizeof first);
    if (!known.sized) {
        // Factory settings: the parameter is the mask of the parts to restore.
        if (first == 0 || first >> QXNETSDK_RESTORE_MASK_BITS != 0)
            return failed(call, QXNETSDK_ERROR_PARAMETER);
        qxsim::restoreFactorySettings(device, first);
        return succeeded(call);
    }
    if (first != recordSize) return failed(call, QXNETSDK_ERROR_PARAMETER);
    carryOut(device.io.strobe, command, parameter);
    return succeeded(call);
}

}  // extern "C"
