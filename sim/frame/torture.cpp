#include "sim/frame/torture.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace qxsim {

namespace {

std::mutex tortureLock;
int32_t nextIndex = 0;
int32_t takenIndex = -1;  // < 0: no call is taken
int32_t takenMode = 0;
bool takenOnwards = false;
bool keepingCalls = false;
std::vector<QXSIM_TORTURE_CALL> calls;

}  // namespace

Torture& torture() {
    static Torture instance;
    return instance;
}

TortureTurn Torture::begin() {
    std::lock_guard<std::mutex> guard(tortureLock);
    const int32_t index = nextIndex++;
    const bool taken =
        takenIndex >= 0 && (index == takenIndex || (takenOnwards && index > takenIndex));
    if (keepingCalls) calls.resize(static_cast<size_t>(nextIndex));
    return TortureTurn{index, taken ? takenMode : 0};
}

void Torture::finish(int32_t index, const char* function, uint32_t modes, int64_t result,
                     int32_t journalIndex) {
    std::lock_guard<std::mutex> guard(tortureLock);
    if (!keepingCalls || index < 0 || static_cast<size_t>(index) >= calls.size()) return;
    QXSIM_TORTURE_CALL& call = calls[static_cast<size_t>(index)];
    std::strncpy(call.function, function, sizeof call.function - 1);
    call.modes = modes;
    call.finished = 1;
    call.result = result;
    call.journalIndex = journalIndex;
}

void Torture::reset(bool keepCalls) {
    std::lock_guard<std::mutex> guard(tortureLock);
    nextIndex = 0;
    takenIndex = -1;
    takenMode = 0;
    takenOnwards = false;
    keepingCalls = keepCalls;
    calls.clear();
}

void Torture::take(int32_t index, int32_t mode, bool onwards) {
    std::lock_guard<std::mutex> guard(tortureLock);
    takenIndex = mode == 0 ? -1 : index;
    takenMode = mode;
    takenOnwards = onwards;
}

int32_t Torture::count() const {
    std::lock_guard<std::mutex> guard(tortureLock);
    return nextIndex;
}

std::optional<QXSIM_TORTURE_CALL> Torture::call(int32_t index) const {
    std::lock_guard<std::mutex> guard(tortureLock);
    if (index < 0 || static_cast<size_t>(index) >= calls.size()) return std::nullopt;
    return calls[static_cast<size_t>(index)];
}

}  // namespace qxsim
