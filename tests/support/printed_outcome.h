// A call of the adapter with standard output captured: its result and what it printed there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace keldan::test {

struct PrintedOutcome {
    int64_t result = 0;
    std::string printed;
};

template <class Call>
PrintedOutcome printedBy(Call&& call) {
    ::testing::internal::CaptureStdout();
    PrintedOutcome outcome;
    outcome.result = call();
    outcome.printed = ::testing::internal::GetCapturedStdout();
    return outcome;
}

}  // namespace keldan::test
