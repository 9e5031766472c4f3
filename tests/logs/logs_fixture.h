// Device log tests: a logged-in camera whose log a test may set, and log entries to set it
// with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "journal_records.h"

namespace keldan::test {

// A video entry of a device's log: lost or back, naming `channelText` in its text.
QXSIM_LOG_ENTRY videoEntry(uint32_t type, const std::string& channelText,
                           const QXNETSDK_TIME& time = {2024, 5, 17, 9, 30, 0});
// An entry of another kind, with every text and value set.
QXSIM_LOG_ENTRY otherEntry(uint32_t type, const std::string& title);

SDK_TIME hostTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                  int64_t second);

class LogsTest : public CameraTest {
  protected:
    void setLog(const std::vector<QXSIM_LOG_ENTRY>& entries);
};

}  // namespace keldan::test
