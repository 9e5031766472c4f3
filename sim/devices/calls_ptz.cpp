// PTZ commands, the preset and loop lists, and the lens: carried out on the channel's PTZ head.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/config/config_store.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// The device refuses command numbers from here on.
constexpr uint32_t kFirstUnknownCommand = 128;

// An unscoped enum, so its names index a position directly. QXSIM_PtzState reads the same order as
// 0, 1 and 2.
enum Axis { kPan = 0, kTilt = 1, kZoom = 2 };

// One step of a move command on each axis, as -1, 0 or 1. carryOut multiplies it by the speed.
struct Move {
    uint32_t command;
    int32_t pan, tilt, zoom;
};

// Commands 32 to 35 are diagonals that change pan and tilt together. Command 35 at speed 3, for
// example, adds 3 to pan and takes 3 from tilt.
constexpr Move kMoves[] = {
    {0, 0, 1, 0},  {1, 0, -1, 0},   {2, -1, 0, 0},  {3, 1, 0, 0}, {32, -1, 1, 0},
    {33, 1, 1, 0}, {34, -1, -1, 0}, {35, 1, -1, 0}, {4, 0, 0, 1}, {5, 0, 0, -1},
};

// Lock held: the PTZ head of a login's channel, or null with `error` set.
qxsim::PtzChannel* ptzOf(qxsim::Simulator& sim, int64_t login, int32_t channel, uint32_t& error) {
    // A bad login is reported before an unknown channel, which gives QXNETSDK_ERROR_PARAMETER. The
    // returned pointer refers into the device, so it may be used only while the caller keeps the
    // lock.
    error = qxsim::loginError(sim, login);
    if (error) return nullptr;
    qxsim::Device& device = *sim.deviceOfLogin(login);
    auto found = device.upkeep.ptz.find(channel);
    if (found == device.upkeep.ptz.end()) {
        error = QXNETSDK_ERROR_PARAMETER;
        return nullptr;
    }
    return &found->second;
}

// Serves both presets and loops, as it needs only a `number` in each entry. It returns the first
// match, so with duplicate numbers the later ones are not reached, and end() when there is none.
template <class Entries>
auto findNumber(Entries& entries, int32_t number) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.number == number; });
}

// Lock held: the pattern record of the channel in the configuration store.
void setPattern(qxsim::ConfigStore& store, int32_t channel, int32_t number, bool recorded) {
    qxsim::ConfigBytes* record =
        store.find(qxsim::recordKey(QXSIM_CONFIG_NUMBERED, QXNETSDK_CONFIG_PTZ_PATTERNS, channel));
    // A missing record, one of another size or a number outside 1 to QXNETSDK_MAX_PATTERNS changes
    // nothing and reports no error. The lower bound also keeps the index number - 1 from going
    // negative.
    if (!record || record->size() != sizeof(QXNETSDK_PATTERNS) || number < 1 ||
        number > static_cast<int32_t>(QXNETSDK_MAX_PATTERNS))
        return;
    QXNETSDK_PATTERNS patterns;
    // The stored bytes are edited through a typed copy and written back whole at the end, so the
    // byte buffer needs no particular alignment.
    std::memcpy(&patterns, record->data(), sizeof patterns);
    QXNETSDK_PATTERN_ENTRY& entry = patterns.patterns[number - 1];
    entry.flag = recorded ? 1 : 0;
    // snprintf writes only up to its terminator, so the field is cleared first to leave nothing of
    // a longer earlier name.
    std::memset(entry.name, 0, sizeof entry.name);
    std::snprintf(entry.name, sizeof entry.name, "Pattern %d", number);
    // The count is the highest pattern number so far, not how many are recorded: recording pattern
    // 3 in a record whose count is 0 makes it 3.
    patterns.count = std::max(patterns.count, number);
    std::memcpy(record->data(), &patterns, sizeof patterns);
}

// Lock held: what the head does with a device command.
void carryOut(qxsim::Device& device, int32_t channel, qxsim::PtzChannel& ptz, uint32_t command,
              int32_t param2, uint8_t stop) {
    // Moves are tried first. A match returns at once, so for these commands param2 is a speed and
    // is not looked up as a preset or loop number.
    for (const Move& move : kMoves) {
        if (move.command != command) continue;
        if (stop != 0) return;  // the end of a continuous move: the head stays where it is
        // A speed of zero or less counts as 1, so a start command always moves the head. Command
        // 33 with param2 4 adds 4 to pan and tilt; with param2 0 it adds 1 to each. The positions
        // are not limited here.
        const int32_t speed = std::max(param2, 1);
        ptz.position[kPan] += move.pan * speed;
        ptz.position[kTilt] += move.tilt * speed;
        ptz.position[kZoom] += move.zoom * speed;
        return;
    }
    // From here on param2 is an entry number. `stop` is not looked at again, so the commands below
    // act the same whatever its value.
    auto preset = findNumber(ptz.presets, param2);
    auto loop = findNumber(ptz.loops, param2);
    switch (command) {
        // Stores the current position under the number. A new preset is named after it, "Preset 5"
        // for 5, while an existing one keeps its name and only its position changes.
        case 10:
            if (preset == ptz.presets.end())
                ptz.presets.push_back({param2, "Preset " + std::to_string(param2), ptz.position});
            else
                preset->position = ptz.position;
            return;
        // Moves the head straight to the stored position; an unknown number leaves it where it is.
        case 11:
            if (preset != ptz.presets.end()) ptz.position = preset->position;
            return;
        case 12:
            if (preset != ptz.presets.end()) ptz.presets.erase(preset);
            return;
        // Only remembers which pattern is being recorded, with 0 standing for none. Nothing
        // reaches the configuration store until command 44.
        case 43:
            ptz.recordingPattern = param2;
            return;
        // Ends the recording begun by command 43 and ignores param2: 43 with param2 2 followed by
        // 44 marks pattern 2 as recorded. A second 44 finds 0 and writes nothing.
        case 44:
            if (ptz.recordingPattern != 0)
                setPattern(device.config(), channel, ptz.recordingPattern, true);
            ptz.recordingPattern = 0;
            return;
        // An unknown number does not stop or replace the loop that is running.
        case 39:
            if (loop != ptz.loops.end()) ptz.runningLoop = param2;
            return;
        case 40:
            ptz.runningLoop = 0;
            return;
        case 41:
            // The first point for an unknown number creates its loop. The iterator is taken anew
            // from insert because the insertion invalidates the earlier end().
            if (loop == ptz.loops.end())
                loop = ptz.loops.insert(ptz.loops.end(),
                                        {param2, "Loop " + std::to_string(param2), {}});
            // Once the loop holds QXNETSDK_MAX_LOOP_POINTS points, further ones are dropped
            // silently and the command still succeeds.
            if (loop->points.size() < QXNETSDK_MAX_LOOP_POINTS)
                loop->points.push_back(ptz.position);
            return;
        case 42:
            if (loop != ptz.loops.end()) ptz.loops.erase(loop);
            return;
        // Other commands below kFirstUnknownCommand change nothing on the head, but control still
        // counts them and reports success.
        default:
            return;
    }
}

// The shared body of both control calls. A scripted or refused call returns before the head or its
// `last` record is touched, so `last` describes the latest command that was accepted.
QXBOOL control(Call& call, int64_t login, int32_t channel, uint32_t command, int64_t param1,
               int32_t param2, uint32_t param3, uint8_t stop, bool extended, uint64_t param4) {
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    uint32_t error = 0;
    qxsim::PtzChannel* ptz = ptzOf(sim, login, channel, error);
    if (!ptz) return failed(call, error);
    // 127 is the highest command accepted. The channel is checked first, so a bad channel with a
    // bad command gives the channel's error.
    if (command >= kFirstUnknownCommand) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    carryOut(*sim.deviceOfLogin(login), channel, *ptz, command, param2, stop);
    QXSIM_PTZ_STATE& last = ptz->last;
    ++last.commands;
    last.command = command;
    last.stop = stop;
    // Tells which of the two calls was used. The plain one passes 0 for param4, so a zero there
    // does not identify it.
    last.extended = extended ? 1 : 0;
    last.param1 = param1;
    last.param2 = param2;
    last.param3 = param3;
    last.param4 = param4;
    return succeeded(call);
}

// Lock held: the preset list into the caller's buffer; the entries written.
size_t writePresets(const qxsim::PtzChannel& ptz, QXNETSDK_PRESET_LIST& list) {
    // A null buffer writes nothing but still gets the count below, so a caller can ask for the
    // size first.
    const size_t written = list.entries ? std::min<size_t>(ptz.presets.size(), list.capacity) : 0;
    for (size_t k = 0; k < written; ++k) {
        QXNETSDK_PRESET_ENTRY entry{};
        entry.number = ptz.presets[k].number;
        // A name longer than the field is cut to fit, and behind a shorter one the zeros from the
        // initialisation remain.
        std::memcpy(entry.name, ptz.presets[k].name.data(),
                    std::min(ptz.presets[k].name.size(), sizeof entry.name));
        std::memcpy(list.entries + k * sizeof entry, &entry, sizeof entry);
    }
    // `returned` is the number reported, not the number written: 5 presets with a capacity of 2
    // write 2 entries and report 5. A reportedPresets of zero or more replaces the real count, and
    // a negative one leaves it.
    list.returned = ptz.reportedPresets >= 0 ? static_cast<uint32_t>(ptz.reportedPresets)
                                             : static_cast<uint32_t>(ptz.presets.size());
    return written;
}

size_t writeLoops(const qxsim::PtzChannel& ptz, QXNETSDK_LOOP_LIST& list) {
    const size_t written = list.entries ? std::min<size_t>(ptz.loops.size(), list.capacity) : 0;
    QXNETSDK_LOOP_ENTRY entry;
    for (size_t k = 0; k < written; ++k) {
        const qxsim::PtzLoop& loop = ptz.loops[k];
        // The entry is reused for every loop, so without this a short loop would carry the points
        // and name tail of a longer one before it.
        std::memset(&entry, 0, sizeof entry);
        entry.number = loop.number;
        std::memcpy(entry.name, loop.name.data(), std::min(loop.name.size(), sizeof entry.name));
        const size_t points = std::min<size_t>(loop.points.size(), QXNETSDK_MAX_LOOP_POINTS);
        for (size_t p = 0; p < points; ++p)
            std::copy(loop.points[p].begin(), loop.points[p].end(), entry.points[p].values);
        // The reported point count can differ from the points copied above when reportedPoints is
        // zero or more. A negative value gives the real number.
        entry.pointCount = loop.reportedPoints >= 0 ? loop.reportedPoints
                                                    : static_cast<int32_t>(loop.points.size());
        std::memcpy(list.entries + k * sizeof entry, &entry, sizeof entry);
    }
    list.returned = ptz.reportedLoops >= 0 ? static_cast<uint32_t>(ptz.reportedLoops)
                                           : static_cast<uint32_t>(ptz.loops.size());
    return written;
}

// Lock held: fills a state list request and names its reply (the entries written and the
// counts reported); 0 or the error.
uint32_t answerList(Call& call, const qxsim::PtzChannel& ptz, uint32_t type, void* request,
                    uint32_t size) {
    if (!request) return QXNETSDK_ERROR_PARAMETER;
    uint32_t declared = 0;
    // Both list types are taken to begin with their declared size. It is copied out before the
    // type is known, and must then equal both the size argument and the structure's own size.
    std::memcpy(&declared, request, sizeof declared);
    if (type == QXNETSDK_STATE_PTZ_PRESETS) {
        if (size != sizeof(QXNETSDK_PRESET_LIST) || declared != size)
            return QXNETSDK_ERROR_PARAMETER;
        QXNETSDK_PRESET_LIST list;
        // Works on a local copy and writes it back, which leaves the caller's buffer pointer and
        // capacity as they were and fills in `returned`.
        std::memcpy(&list, request, sizeof list);
        const size_t written = writePresets(ptz, list);
        std::memcpy(request, &list, sizeof list);
        call.reply(list.entries, written * sizeof(QXNETSDK_PRESET_ENTRY));
        // The address is taken in the caller's record, because the local list is gone once this
        // function returns.
        call.replyCount(&static_cast<QXNETSDK_PRESET_LIST*>(request)->returned);
        return 0;
    }
    if (type == QXNETSDK_STATE_PTZ_LOOPS) {
        if (size != sizeof(QXNETSDK_LOOP_LIST) || declared != size) return QXNETSDK_ERROR_PARAMETER;
        QXNETSDK_LOOP_LIST list;
        std::memcpy(&list, request, sizeof list);
        const size_t written = writeLoops(ptz, list);
        std::memcpy(request, &list, sizeof list);
        call.reply(list.entries, written * sizeof(QXNETSDK_LOOP_ENTRY));
        call.replyCount(&static_cast<QXNETSDK_LOOP_LIST*>(request)->returned);
        // Each written loop also has a pointCount of its own to name, found by its offset within
        // the entry in the caller's byte buffer.
        for (size_t k = 0; k < written; ++k)
            call.replyCount(reinterpret_cast<int32_t*>(list.entries +
                                                       k * sizeof(QXNETSDK_LOOP_ENTRY) +
                                                       offsetof(QXNETSDK_LOOP_ENTRY, pointCount)));
        return 0;
    }
    return QXNETSDK_ERROR_NOT_SUPPORTED;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_QXPTZControlEx(int64_t login, int32_t channel, uint32_t command,
                                            int64_t param1, int32_t param2, uint32_t param3,
                                            uint8_t stop) {
    Call call("QXNETSDK_QXPTZControlEx", {login, channel, command, param1, param2, param3, stop});
    return control(call, login, channel, command, param1, param2, param3, stop, false, 0);
}

QXNETSDK_API QXBOOL QXNETSDK_QXPTZControlEx2(int64_t login, int32_t channel, uint32_t command,
                                             int64_t param1, int32_t param2, uint32_t param3,
                                             uint8_t stop, uint64_t param4) {
    Call call("QXNETSDK_QXPTZControlEx2", {login, channel, command, param1, param2, param3, stop,
                                           static_cast<int64_t>(param4)});
    return control(call, login, channel, command, param1, param2, param3, stop, true, param4);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryRemotDevState(int64_t login, uint32_t type, int32_t channel,
                                                void* request, uint32_t size, uint32_t* returned,
                                                int32_t waitMs) {
    Call call("QXNETSDK_QueryRemotDevState", {login, type, channel, size, waitMs});
    // Cleared before any return, so a scripted or refused query leaves 0 here. Only a successful
    // one sets it to the size of the request.
    if (returned) *returned = 0;
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    uint32_t error = 0;
    const qxsim::PtzChannel* ptz = ptzOf(sim, login, channel, error);
    if (!ptz) return failed(call, error);
    if (const uint32_t refused = answerList(call, *ptz, type, request, size))
        return failed(call, refused);
    // Kept only after the answer, so the journal holds the filled-in list. By then answerList has
    // checked that the request is non-null and of the right size.
    call.keepRecord(request, size);
    if (returned) *returned = size;
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FocusControl(int64_t login, int32_t channel, uint32_t mode,
                                          double focus, double second, void* reserved,
                                          int32_t waitMs) {
    Call call("QXNETSDK_FocusControl", {login, channel, mode, qxsim::addressOf(reserved), waitMs});
    // The two positions are journalled together as one record of doubles, focus first, and also
    // for scripted and refused calls.
    const double positions[] = {focus, second};
    call.keepRecord(positions, sizeof positions);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    uint32_t error = 0;
    qxsim::PtzChannel* ptz = ptzOf(sim, login, channel, error);
    if (!ptz) return failed(call, error);
    if (mode == QXNETSDK_FOCUS_POSITION) {
        ptz->focus = focus;
        ptz->second = second;
    } else if (mode == QXNETSDK_FOCUS_AUTO) {
        // The lens settles where the scene is sharp: a little past the middle of its range.
        ptz->focus = 6.375;
        ptz->second = 1.5;
    } else {
        // An unknown mode leaves before focusMode and the stored status are touched, so the lens
        // keeps its former state.
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    }
    ptz->focusMode = mode;
    // Runs after the position and mode are set, since the status is built from this head. Storing
    // earlier would leave the configuration showing the previous focus.
    qxsim::storeFocusStatus(sim.deviceOfLogin(login)->config(), *ptz, channel);
    return succeeded(call);
}

}  // extern "C"
