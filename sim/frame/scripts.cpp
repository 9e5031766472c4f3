#include "sim/frame/scripts.h"

#include <map>
#include <mutex>
#include <vector>

namespace qxsim {

namespace {

struct ScriptedResult {
    int64_t result;
    uint32_t error;
    int32_t remaining;  // < 0: every call
};

struct InjectedFailure {
    int32_t callsToGo;
    uint32_t error;
};

std::mutex scriptLock;
std::map<std::string, ScriptedResult> results;
std::map<std::string, std::vector<InjectedFailure>> failures;

}  // namespace

Scripts& scripts() {
    static Scripts instance;
    return instance;
}

void Scripts::scriptResult(const std::string& function, int64_t result, uint32_t error,
                           int32_t times) {
    std::lock_guard<std::mutex> guard(scriptLock);
    if (times == 0) {
        results.erase(function);
        return;
    }
    results[function] = ScriptedResult{result, error, times};
}

void Scripts::failCall(const std::string& function, int32_t nth, uint32_t error) {
    if (nth < 1) return;
    std::lock_guard<std::mutex> guard(scriptLock);
    failures[function].push_back(InjectedFailure{nth, error});
}

void Scripts::clear() {
    std::lock_guard<std::mutex> guard(scriptLock);
    results.clear();
    failures.clear();
}

std::optional<std::pair<int64_t, uint32_t>> Scripts::consult(const std::string& function) {
    std::lock_guard<std::mutex> guard(scriptLock);
    std::optional<std::pair<int64_t, uint32_t>> outcome;
    if (auto pending = failures.find(function); pending != failures.end()) {
        for (auto failure = pending->second.begin(); failure != pending->second.end();) {
            if (--failure->callsToGo == 0) {
                if (!outcome) outcome = std::pair{int64_t{0}, failure->error};
                failure = pending->second.erase(failure);
            } else {
                ++failure;
            }
        }
        if (outcome) return outcome;
    }
    if (auto scripted = results.find(function); scripted != results.end()) {
        ScriptedResult& script = scripted->second;
        outcome = std::pair{script.result, script.error};
        if (script.remaining > 0 && --script.remaining == 0) results.erase(scripted);
    }
    return outcome;
}

}  // namespace qxsim
