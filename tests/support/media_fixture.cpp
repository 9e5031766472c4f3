#include "media_fixture.h"

#include <cstdlib>

#include "platform/local_time.h"

namespace keldan::test {

void MediaTest::SetUp() {
    AdapterTest::SetUp();
    camera = simDevice("10.5.0.1", 8000, 1);
    device = addSteppedDevice(camera);
    ASSERT_GT(device, 0);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    login = SDK_Login(3, &info, nullptr);
    ASSERT_GT(login, 0);
    QXSIM_JournalClear();
}

QXSIM_CALL MediaTest::lastCall(const char* function, std::vector<uint8_t>* record) const {
    QXSIM_CALL call{};
    const int32_t count = QXSIM_JournalCount(function);
    EXPECT_GT(count, 0) << function << " was not called";
    if (count == 0) return call;
    // Entries are numbered from zero: after 3 recorded calls the latest is number 2.
    const int32_t index = QXSIM_JournalFind(function, count - 1);
    QXSIM_JournalEntry(index, &call);
    if (record) {
        record->resize(call.recordSize);
        QXSIM_JournalRecord(index, record->data(), call.recordSize);
    }
    return call;
}

SDK_TIME sdkTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                 int64_t second) {
    return SDK_TIME{56, year, month, day, hour, minute, second};
}

ScopedTimeZone::ScopedTimeZone(const char* zone) {
    const char* current = std::getenv("TZ");
    // An unset TZ is kept apart from an empty one, so the destructor can restore either. The text
    // is copied because getenv's storage may change with the environment.
    hadPrevious_ = current != nullptr;
    if (current) previous_ = current;
    platform::setTimeZone(zone);
}

ScopedTimeZone::~ScopedTimeZone() {
    platform::setTimeZone(hadPrevious_ ? previous_.c_str() : nullptr);
}

}  // namespace keldan::test
