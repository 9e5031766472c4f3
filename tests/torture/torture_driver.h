// Torture: a scenario runs once to count its device-library calls, then again once per call
// and mode with that call taken by the mode, and once per call with every call from it on
// failing. Every rerun must end without a crash, leak or hang; a step must not report success
// where a library call it does not absorb failed; nothing may reach the host after the stop
// or cleanup that closed it.
//
// KELDAN_TORTURE_CALL=<index> and KELDAN_TORTURE_MODE=<mode name> (see modeName) rerun only
// that call, or only that mode; KELDAN_TORTURE_VERBOSE=1 prints each rerun and its time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "torture_run.h"

namespace keldan::test::torture {

// A scenario adds its devices with the stand-in's control calls and runs exported calls as
// steps. The driver runs SDK_Init before it and SDK_CleanUp after it.
struct Scenario {
    const char* name;
    void (*run)(Run& run);
};

// Which calls a rerun takes: the call of `index`, or every call from it on.
struct Target {
    int32_t index = -1;
    int32_t mode = 0;
    bool onwards = false;
};

// "fail", "negative-handle", "empty-reply", "half-reply", "short-reply", "inflated-count", and
// "fail-from" for every call from the index on failing.
std::string modeName(const Target& target);

// What the driver did with a scenario.
struct TortureSummary {
    int32_t calls = 0;
    std::vector<int32_t> rerunsByMode;  // indexed by mode; [0] counts the fail-from reruns
    std::vector<std::string> faults;
};

TortureSummary tortureScenario(const Scenario& scenario);

}  // namespace keldan::test::torture
