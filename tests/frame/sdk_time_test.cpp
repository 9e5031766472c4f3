// Device times to calendar seconds: a plain time, and device fields far out of range, which
// must not overflow on the way nor wrap into the past.
#include <gtest/gtest.h>

#include "frame/sdk_time.h"
#include "platform/local_time.h"

namespace keldan::test {
namespace {

class SdkTimeTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::setTimeZone("UTC0"); }
    void TearDown() override { platform::setTimeZone(nullptr); }
};

TEST_F(SdkTimeTest, DeviceTimesBecomeCalendarSeconds) {
    EXPECT_EQ(frame::epochOfLocalTime(QXNETSDK_TIME{2023, 11, 14, 22, 13, 20}), 1700000000);
    EXPECT_EQ(frame::epochOfLocalTime(QXNETSDK_TIME{1970, 1, 1, 0, 0, 0}), 0);
}

TEST_F(SdkTimeTest, HugeFieldsGiveAFarFutureOrAFailureNeverThePast) {
    for (const QXNETSDK_TIME time : {QXNETSDK_TIME{0x80000000u, 1, 1, 0, 0, 0},
                                     QXNETSDK_TIME{0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0, 0, 0},
                                     QXNETSDK_TIME{0x7FFFFFFFu, 12, 31, 23, 59, 59}}) {
        const int64_t seconds = frame::epochOfLocalTime(time);
        EXPECT_TRUE(seconds == -1 || seconds > 1700000000) << time.year << ": " << seconds;
    }
}

}  // namespace
}  // namespace keldan::test
