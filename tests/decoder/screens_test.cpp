// DecoderScreenMap: read at a decoder's login from the device's screen list, looked up by
// every window operation; and the clearing of a screen's windows.
#include "decoder/screens.h"
#include "decoder_fixture.h"

namespace keldan::test {
namespace {

using ScreensTest = DecoderTest;

TEST_F(ScreensTest, LoginOfADecoderReadsItsScreens) {
    EXPECT_EQ(decoder::LookupScreenChannel("screen-1"), 0);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-2"), 1);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-3"), -1);
    EXPECT_EQ(decoder::LookupScreenChannel(""), -1);
}

TEST_F(ScreensTest, TheScreenListIsAskedForWith128EntriesOfTheirOwnSize) {
    useWalls(wallOf(3).get(), 1);
    decoder::RefreshDecoderScreens(login);
    const auto queries = callsOf("QXNETSDK_QueryDevState");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].args[0], login);
    EXPECT_EQ(queries[0].args[1], 71);
    EXPECT_EQ(queries[0].args[2], 25600);
    EXPECT_EQ(queries[0].args[3], 1000);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-3"), 2);
}

TEST_F(ScreensTest, EmptyIdentifiersAreSkippedAndALaterEntryWins) {
    auto wall = wallOf(4);
    wall->screens[1].screenId[0] = '\0';
    std::snprintf(wall->screens[3].screenId, sizeof wall->screens[3].screenId, "screen-1");
    useWalls(wall.get(), 1);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-1"), 3);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-3"), 2);
    EXPECT_EQ(decoder::LookupScreenChannel(""), -1);
}

TEST_F(ScreensTest, AnEntrySizeOfZeroListsNothing) {
    QXSIM_DECODER_QUIRKS quirks{0, -1, -1, -1, -1, -1, -1};
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));
    decoder::RefreshDecoderScreens(login);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-1"), -1);
}

TEST_F(ScreensTest, ReportedBytesBeyondTheEntriesAreCut) {
    QXSIM_DECODER_QUIRKS quirks{-1, 1 << 30, -1, -1, -1, -1, -1};
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));
    decoder::RefreshDecoderScreens(login);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-2"), 1);
}

TEST_F(ScreensTest, AFailedQueryLeavesTheMapEmpty) {
    QXSIM_FailCall("QXNETSDK_QueryDevState", 1, QXNETSDK_ERROR_TIMEOUT);
    decoder::RefreshDecoderScreens(login);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-1"), -1);
    decoder::RefreshDecoderScreens(login);
    EXPECT_EQ(decoder::LookupScreenChannel("screen-1"), 0);
}

TEST_F(ScreensTest, ALoginOfAnotherDeviceTypeReadsNoScreens) {
    EXPECT_GT(addAndLogin(simDevice("10.30.0.9"), 9), 0);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevState").size(), 0u);
}

TEST_F(ScreensTest, ClearingAScreenClosesItsWindowsInOneCall) {
    const int32_t first = openWindow(1);
    const int32_t second = openWindow(1, 4096, 0, 8192, 4096);
    openWindow(0);

    decoder::ClearScreenWindows(login, "screen-2");

    EXPECT_EQ(splitTypes(), (std::vector<int64_t>{7, 13}));
    EXPECT_EQ(callsOf("QXNETSDK_OperateSplit")[0].args[2], 3000);
    const auto listed = recordAs<SplitWindowListRequest>("QXNETSDK_OperateSplit", 0);
    EXPECT_EQ(listed.size, 16u);
    EXPECT_EQ(listed.channel, 1);
    const auto close = recordAs<SplitCloseRequest>("QXNETSDK_OperateSplit", 1);
    EXPECT_EQ(close.size, 32u);
    EXPECT_EQ(close.channel, 1);
    ASSERT_EQ(close.count, 2u);
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_OperateSplit", 1, sizeof close), uint32_t(first));
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_OperateSplit", 1, sizeof close + 4), uint32_t(second));
    EXPECT_TRUE(windowsOf(1).empty());
    EXPECT_EQ(windowsOf(0).size(), 1u);
}

TEST_F(ScreensTest, ARefusedCloseFallsBackToOneWindowThatIsThenClosed) {
    openWindow(0);
    openWindow(0, 4096, 0, 8192, 4096);
    QXSIM_FailCall("QXNETSDK_OperateSplit", 2, QXNETSDK_ERROR_NOT_SUPPORTED);

    decoder::ClearScreenWindows(login, "screen-1");

    EXPECT_EQ(splitTypes(), (std::vector<int64_t>{7, 13, 8, 7, 13}));
    const auto layout = recordAs<SplitLayoutRequest>("QXNETSDK_OperateSplit", 2);
    ASSERT_EQ(layout.count, 1u);
    const auto full = recordAs<WindowRect>("QXNETSDK_OperateSplit", 2, sizeof layout);
    EXPECT_EQ(full.right, 8192u);
    EXPECT_EQ(full.bottom, 8192u);
    EXPECT_TRUE(windowsOf(0).empty());
}

TEST_F(ScreensTest, AScreenWithoutWindowsOrUnknownIsLeftAlone) {
    decoder::ClearScreenWindows(login, "screen-1");
    decoder::ClearScreenWindows(login, "no-such-screen");
    EXPECT_EQ(splitTypes(), std::vector<int64_t>{7});
}

TEST_F(ScreensTest, AnEmptyIdentifierClearsEveryKnownScreen) {
    openWindow(0);
    openWindow(1);
    decoder::ClearScreenWindows(login, "");
    EXPECT_EQ(splitTypes(), (std::vector<int64_t>{7, 13, 7, 13}));
    EXPECT_TRUE(windowsOf(0).empty());
    EXPECT_TRUE(windowsOf(1).empty());
}

TEST(HostScreenIdTest, IsBoundedToTheLongestIdentifier) {
    std::string longer(300, 'x');
    EXPECT_EQ(decoder::hostScreenId(longer.c_str()).size(), 128u);
    EXPECT_EQ(decoder::hostScreenId("screen-1"), "screen-1");
    EXPECT_TRUE(decoder::hostScreenId(nullptr).empty());
}

}  // namespace
}  // namespace keldan::test
