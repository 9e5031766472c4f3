/*
 * Tests a scenario by running it once with every library call working, then again for each call of
 * that run and each way to spoil it. Each run starts from a reset simulator, records its steps and
 * calls, and then provokes late deliveries. A step is at fault when it reports success although a
 * call it depended on failed, and a delivery is at fault when it comes after its stop. The
 * counting run must come first and be free of faults, because its call list gives the targets and
 * the names in the report.
 */
#include "torture_driver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "pokes.h"
#include "qxsim.h"
#include "sanitizers.h"
#include "watchdog.h"

namespace keldan::test::torture {

namespace {

constexpr std::chrono::seconds kRerunLimit{120};  // only ends a rerun that hangs
constexpr size_t kFaultsReported = 40;

// The place in this list is the mode's number, except that place 0 stands for the reruns in which
// all calls from the target on fail. The counters per mode use the same places.
constexpr std::array<std::string_view, 7> kModeNames{
    "fail-from",  "fail",        "negative-handle", "empty-reply",
    "half-reply", "short-reply", "inflated-count",
};

// With index 5, a plain target takes call 5 alone, and an onward one takes 5, 6, 7 and so on. Mode
// 0 or a negative index takes nothing, which is the counting run.
bool taken(const Target& target, int32_t index) {
    if (target.mode == 0 || target.index < 0) return false;
    return index == target.index || (target.onwards && index > target.index);
}

// The other modes change what a call replies, and a step may rightly succeed after that, so they
// are left out here.
bool failsCalls(const Target& target) {
    return target.mode == QXSIM_TORTURE_FAIL || target.mode == QXSIM_TORTURE_NEGATIVE_HANDLE;
}

std::vector<QXSIM_TORTURE_CALL> countedCalls() {
    std::vector<QXSIM_TORTURE_CALL> calls(static_cast<size_t>(QXSIM_TortureCallCount()));
    for (size_t i = 0; i < calls.size(); ++i)
        QXSIM_TortureCallInfo(static_cast<int32_t>(i), &calls[i]);
    return calls;
}

bool succeededCall(const QXSIM_TORTURE_CALL& call) {
    return call.result > 0;
}

// Whether a call is one the list names: "*" names every call, "QXNETSDK_GetConfig#1108" the
// calls of that function whose second argument (the command or type) is 1108.
bool named(const std::vector<std::string>& functions, const QXSIM_TORTURE_CALL& call) {
    const std::string_view function = call.function;
    // Reading the last error is never matched, not even by "*".
    if (function == "QXNETSDK_GetLastError") return false;
    return std::any_of(functions.begin(), functions.end(), [&](std::string_view name) {
        if (name == "*" || name == function) return true;
        const size_t mark = name.find('#');
        if (mark == std::string_view::npos || name.substr(0, mark) != function) return false;
        QXSIM_CALL entry;
        // The count of arguments is tested before the second one is read. The number is compared
        // as decimal text, so "#1108" matches 1108 but "#01108" would not.
        return QXSIM_JournalEntry(call.journalIndex, &entry) && entry.argCount > 1 &&
               std::to_string(entry.args[1]) == name.substr(mark + 1);
    });
}

// Why a step that reported success should have failed; empty when it rightly succeeded.
std::string wrongSuccess(const Step& step, const std::vector<QXSIM_TORTURE_CALL>& calls,
                         const Target& target) {
    // The step's calls run from firstCall up to, but not including, this end, which is held within
    // the list so that callAt stays in range.
    const int32_t end = std::min(step.endCall, static_cast<int32_t>(calls.size()));
    auto callAt = [&](int32_t i) -> const QXSIM_TORTURE_CALL& {
        return calls[static_cast<size_t>(i)];
    };
    // First rule: a call that was made to fail must fail the step, unless the step absorbs it or
    // it merely read the last error.
    if (failsCalls(target)) {
        for (int32_t i = step.firstCall; i < end; ++i) {
            const std::string_view function = callAt(i).function;
            if (!taken(target, i) || function == "QXNETSDK_GetLastError" ||
                named(step.absorbs, callAt(i)))
                continue;
            return std::string(function) + " (call " + std::to_string(i) + ") failed";
        }
    }
    if (!step.needsOneOf.empty()) {
        bool one = false;
        for (int32_t i = step.firstCall; i < end && !one; ++i)
            one = named(step.needsOneOf, callAt(i)) && succeededCall(callAt(i));
        if (!one) return "none of the calls it needs succeeded";
    }
    // Just the last call of this function counts, so a step that failed once and then succeeded on
    // a retry passes.
    if (!step.needsLast.empty()) {
        int32_t last = -1;
        for (int32_t i = step.firstCall; i < end; ++i) {
            if (step.needsLast == callAt(i).function) last = i;
        }
        if (last < 0) return "it made no call of " + step.needsLast;
        if (!succeededCall(callAt(last)))
            return "its last " + step.needsLast + " (call " + std::to_string(last) + ") failed";
    }
    return {};
}

void checkSteps(const std::vector<Step>& steps, const std::vector<QXSIM_TORTURE_CALL>& calls,
                const Target& target, std::vector<std::string>& faults) {
    for (const Step& step : steps) {
        // A step that reported failure is no fault here; in a rerun that is a fair answer to a
        // spoilt call. The counting run judges failed steps separately.
        if (!step.succeeded || !step.checked) continue;
        const std::string why = wrongSuccess(step, calls, target);
        if (!why.empty())
            faults.push_back(step.name + " returned " + std::to_string(step.result) + " although " +
                             why);
    }
}

struct Outcome {
    std::vector<QXSIM_TORTURE_CALL> calls;
    std::vector<std::string> faults;
};

Outcome runOnce(const Scenario& scenario, const Target& target) {
    // What the adapter prints of library errors would bury the report.
    ::testing::internal::CaptureStdout();
    QXSIM_Reset();
    QXSIM_TortureReset();
    // The target is set before the Run exists, so the calls made by its init can be taken too.
    if (target.onwards)
        QXSIM_TortureFailFrom(target.index, target.mode);
    else
        QXSIM_TortureFailCall(target.index, target.mode);
    Outcome outcome;
    {
        // This block ends the Run before the simulator is reset below, while what it refers to is
        // still there.
        Run run;
        if (run.init() == SDK_OK) scenario.run(run);
        // Runs even when init failed, and as a step, so the cleanup's own calls are counted and
        // become targets.
        run.callAbsorbingAll("SDK_CleanUp", [] { SDK_CleanUp(); });
        run.closeAll();
        // Copied before the pokes and the final cleanup, so the steps are judged by the scenario's
        // calls and those of the adapter's cleanup.
        outcome.calls = countedCalls();
        // Ends the spoiling of calls. Otherwise an onward target would also take the library's
        // cleanup below.
        QXSIM_TortureFailCall(-1, 0);
        pokeEverything();
        for (const auto& poke : run.pokes())
            poke();
        QXNETSDK_Cleanup();  // the library's own, when the adapter's was taken
        checkSteps(run.steps(), outcome.calls, target, outcome.faults);
        // Has to follow the pokes, since they provoke the deliveries looked for here.
        for (const std::string& late : run.lateDeliveries())
            outcome.faults.push_back("the host received " + late + " after its stop or cleanup");
        if (target.mode == 0) {
            for (const Step& step : run.steps()) {
                if (!step.succeeded && step.checked)
                    outcome.faults.push_back(step.name + " fails with every call working: " +
                                             std::to_string(step.result));
            }
        }
    }
    QXSIM_Reset();
    static_cast<void>(::testing::internal::GetCapturedStdout());
    return outcome;
}

bool verbose() {
    // Unset, empty or starting with "0" means quiet.
    const char* text = std::getenv("KELDAN_TORTURE_VERBOSE");
    return text && *text && *text != '0';
}

std::optional<int32_t> selectedCall() {
    const char* text = std::getenv("KELDAN_TORTURE_CALL");
    if (!text || !*text) return std::nullopt;
    // Text that doesn't start with a number reads as 0 and so selects call 0.
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

bool selectedMode(const Target& target) {
    const char* text = std::getenv("KELDAN_TORTURE_MODE");
    return !text || !*text || modeName(target) == text;
}

// Reruns of one call: each mode that changes it, then every call from it on failing.
std::vector<Target> targetsOf(int32_t index, const QXSIM_TORTURE_CALL& call) {
    std::vector<Target> targets;
    // The simulator marks with one bit per mode which modes would change this call, so a call with
    // two bits set gets two reruns here and the onward one below.
    for (int32_t mode = QXSIM_TORTURE_FAIL; mode <= QXSIM_TORTURE_INFLATED_COUNT; ++mode) {
        if (call.modes & QXSIM_TORTURE_MODE_BIT(mode))
            targets.push_back(Target{index, mode, false});
    }
    targets.push_back(Target{index, QXSIM_TORTURE_FAIL, true});
    return targets;
}

}  // namespace

std::string modeName(const Target& target) {
    if (target.onwards) return std::string(kModeNames[0]);
    if (target.mode < 1 || target.mode >= static_cast<int32_t>(kModeNames.size())) return "none";
    return std::string(kModeNames[static_cast<size_t>(target.mode)]);
}

TortureSummary tortureScenario(const Scenario& scenario) {
    TortureSummary summary;
    summary.rerunsByMode.assign(kModeNames.size(), 0);
    Watchdog watchdog(kRerunLimit);
    auto describe = [&](const Target& target, const std::vector<QXSIM_TORTURE_CALL>& calls) {
        if (target.index < 0) return std::string(scenario.name) + ", counting run";
        // The description may be asked for with an empty list, as it is before the counting run,
        // so the index is checked first.
        const std::string function =
            static_cast<size_t>(target.index) < calls.size() ? calls[target.index].function : "?";
        return std::string(scenario.name) + ", call " + std::to_string(target.index) + " (" +
               function + ") taken by " + modeName(target);
    };
    auto report = [&](const Target& target, const std::vector<QXSIM_TORTURE_CALL>& calls,
                      const std::vector<std::string>& faults) {
        for (const std::string& fault : faults) {
            // Faults beyond the fortieth are dropped, so a summary with 40 of them may stand for
            // more.
            if (summary.faults.size() < kFaultsReported)
                summary.faults.push_back(describe(target, calls) + ": " + fault);
        }
    };
    auto checkLeaks = [&](const Target& target, const std::vector<QXSIM_TORTURE_CALL>& calls) {
#if KELDAN_TORTURE_ASAN
        // Static, so one leak report silences the check for later scenarios in the same process as
        // well.
        static bool leaksReported = false;
        if (!leaksReported && __lsan_do_recoverable_leak_check() != 0) {
            leaksReported = true;  // later checks would report the same blocks again
            report(target, calls, {"leaks (the report above)"});
        }
#else
        static_cast<void>(target);
        static_cast<void>(calls);
#endif
    };

    watchdog.arm(describe(Target{}, {}));
    const Outcome counting = runOnce(scenario, Target{});
    watchdog.disarm();
    summary.calls = static_cast<int32_t>(counting.calls.size());
    report(Target{}, counting.calls, counting.faults);
    checkLeaks(Target{}, counting.calls);
    // Reruns compared with a faulty counting run would tell nothing, so the summary returns with
    // no reruns.
    if (!counting.faults.empty()) return summary;

    const std::optional<int32_t> onlyCall = selectedCall();
    for (int32_t index = 0; index < summary.calls; ++index) {
        if (onlyCall && *onlyCall != index) continue;
        for (const Target& target : targetsOf(index, counting.calls[static_cast<size_t>(index)])) {
            if (!selectedMode(target)) continue;
            // Armed anew for each rerun, so the limit of 120 seconds applies to one rerun and not
            // to the whole scenario.
            watchdog.arm(describe(target, counting.calls));
            const auto began = std::chrono::steady_clock::now();
            const Outcome rerun = runOnce(scenario, target);
            watchdog.disarm();
            if (verbose()) {
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - began);
                std::fprintf(stderr, "torture: %s: %lld ms\n",
                             describe(target, counting.calls).c_str(),
                             static_cast<long long>(took.count()));
            }
            ++summary.rerunsByMode[target.onwards ? 0 : static_cast<size_t>(target.mode)];
            std::vector<std::string> faults = rerun.faults;
            const auto& mine = rerun.calls;
            // The target is a position, so it means the intended call only if the rerun has the
            // same function there. If call 7 was a login when counted and is something else now,
            // or the rerun ended at 6, the wrong call or none was spoilt.
            if (static_cast<size_t>(index) >= mine.size() ||
                std::string_view(mine[index].function) != counting.calls[index].function)
                faults.push_back("the scenario made other calls before this one than when counted");
            report(target, counting.calls, faults);
            checkLeaks(target, counting.calls);
        }
    }
    return summary;
}

}  // namespace keldan::test::torture
