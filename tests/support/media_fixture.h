// Media tests: a logged-in camera whose streams and jobs deliver only when the test steps them.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "adapter_fixture.h"

namespace keldan::test {

class MediaTest : public AdapterTest {
  protected:
    void SetUp() override;

    // The last journal entry of a function, with its record.
    QXSIM_CALL lastCall(const char* function, std::vector<uint8_t>* record = nullptr) const;

    template <class Record>
    Record lastRecord(const char* function) const {
        std::vector<uint8_t> bytes;
        lastCall(function, &bytes);
        Record record{};
        std::memcpy(&record, bytes.data(), std::min(sizeof record, bytes.size()));
        return record;
    }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
};

// An SDK_TIME with size 56.
SDK_TIME sdkTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                 int64_t second);

// Sets the process's time zone (POSIX form, e.g. "CET-1CEST,M3.5.0,M10.5.0/3") for the
// lifetime of the object.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();

  private:
    std::string previous_;
    bool hadPrevious_;
};

}  // namespace keldan::test
