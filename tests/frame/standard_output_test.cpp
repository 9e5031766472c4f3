// The library's last error, read and dropped or printed in its fixed forms, and notices on
// standard output.
#include <gtest/gtest.h>

#include <string>

#include "adapter_fixture.h"
#include "frame/last_error.h"
#include "frame/standard_output.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::test {
namespace {

class StandardOutputTest : public AdapterTest {
  protected:
    // A refused library call leaves `error` as the thread's last error.
    static void failWith(uint32_t error) {
        QXSIM_FailCall("QXNETSDK_QueryDeviceTime", 1, error);
        QXNETSDK_TIME time{};
        ASSERT_FALSE(QXNETSDK_QueryDeviceTime(1, &time, 100));
    }
};

struct ErrorTextCase {
    frame::ErrorText form;
    std::string printed;
};

TEST_F(StandardOutputTest, TheLastErrorIsPrintedInItsFixedForm) {
    const ErrorTextCase kCases[] = {
        {frame::ErrorText::kHex, "80000068"},
        {frame::ErrorText::kErrorIdLine, "errorid = -2147483544\n"},
    };
    for (const ErrorTextCase& c : kCases) {
        failWith(QXNETSDK_ERROR_TIMEOUT);
        QXSIM_JournalClear();
        ::testing::internal::CaptureStdout();
        frame::printLibraryError(c.form);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_GetLastError"), 1);
    }
}

TEST_F(StandardOutputTest, AConsumedErrorIsReadOnceAndPrintsNothing) {
    failWith(QXNETSDK_ERROR_TIMEOUT);
    QXSIM_JournalClear();
    ::testing::internal::CaptureStdout();
    frame::consumeLastError();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_GetLastError"), 1);
}

TEST_F(StandardOutputTest, ANoticeIsOneLine) {
    ::testing::internal::CaptureStdout();
    frame::printNotice("event stream of login 7 not started");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "event stream of login 7 not started\n");
}

}  // namespace
}  // namespace keldan::test
