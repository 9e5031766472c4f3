// The wall layout read and written by the host: cells to wall coordinates and back, the wall
// in use, counts kept inside the records, and what a write stops and clears.
#include "decoder/plan_thread.h"
#include "decoder/tours.h"
#include "decoder_fixture.h"

namespace keldan::test {
namespace {

class MatrixTest : public DecoderTest {
  protected:
    std::unique_ptr<SDK_NVD_MATRIX_CFG> read() {
        auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
        EXPECT_EQ(SDK_GetNvdMatrixCfg(login, 0, matrix.get(), 2500), SDK_OK);
        return matrix;
    }
    std::string storedText() {
        const auto bytes = recordOf("QXNETSDK_SetNewDevConfig");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(MatrixTest, ReadsTheWallInUseInWallCoordinates) {
    const auto matrix = read();

    EXPECT_STREQ(matrix->name, "Main wall");
    ASSERT_EQ(matrix->screenCount, 2);
    // Four columns and two rows of cells: 2048 x 4096 units each.
    const SDK_NVD_MATRIX_SCREEN& right = matrix->screens[1];
    EXPECT_STREQ(right.screenId, "screen-2");
    EXPECT_STREQ(right.name, "Right");
    EXPECT_EQ(right.left, 4096);
    EXPECT_EQ(right.top, 0);
    EXPECT_EQ(right.right, 8192);
    EXPECT_EQ(right.bottom, 8192);
    EXPECT_EQ(right.channel, 1);
    ASSERT_EQ(right.outputCount, 4);
    const SDK_NVD_MATRIX_TV& last = right.outputs[3];
    EXPECT_STREQ(last.output, "7");
    EXPECT_EQ(last.left, 4096 + 2048);
    EXPECT_EQ(last.top, 4096);
    EXPECT_EQ(last.right, 8192);
    EXPECT_EQ(last.bottom, 8192);

    const auto gets = callsOf("QXNETSDK_GetNewDevConfig");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_STREQ(gets[0].texts[0], "MonitorWall");
    EXPECT_EQ(gets[0].args[1], -1);
    EXPECT_EQ(gets[0].args[2], 131072);
    EXPECT_EQ(gets[0].args[3], 2500);
    EXPECT_EQ(callsOf("QXNETSDK_ParseData")[0].args[0], 4800168);
    // The screens are read again at the end.
    EXPECT_EQ(journalFunctions().back(), "QXNETSDK_QueryDevState");
}

TEST_F(MatrixTest, CellsComeFromTheLargestLastColumnAndRow) {
    // Last columns 1, 2 and 3, last rows 0 and 1: cells of 8192 / 4 by 8192 / 2.
    auto wall = wallOf(3);
    setBlock(*wall, 0, "narrow", 0, 0, 1, 0, {1});
    setBlock(*wall, 1, "block", 1, 0, 2, 1, {10, 11, 12, 13});
    setBlock(*wall, 2, "edge", 3, 0, 3, 1, {20});
    useWalls(wall.get(), 1);

    const auto matrix = read();

    const SDK_NVD_MATRIX_SCREEN& block = matrix->screens[1];
    EXPECT_EQ(block.left, 2048);
    EXPECT_EQ(block.top, 0);
    EXPECT_EQ(block.right, 2048 + 2 * 2048);
    EXPECT_EQ(block.bottom, 2 * 4096);
    const SDK_NVD_MATRIX_TV& fourth = block.outputs[3];  // column 1, row 1 of the screen
    EXPECT_STREQ(fourth.output, "13");
    EXPECT_EQ(fourth.left, 2048 + block.left);
    EXPECT_EQ(fourth.top, 4096 + block.top);
    EXPECT_EQ(fourth.right, fourth.left + 2048);
    EXPECT_EQ(fourth.bottom, fourth.top + 4096);
}

TEST_F(MatrixTest, AFlaggedFirstWallGivesTheSecond) {
    auto walls = std::unique_ptr<MonitorWallRecord[]>(new MonitorWallRecord[2]());
    std::memcpy(&walls[0], wallOf(1, "Flagged").get(), sizeof(MonitorWallRecord));
    std::memcpy(&walls[1], wallOf(3, "In use").get(), sizeof(MonitorWallRecord));
    walls[0].flag = 1;
    useWalls(walls.get(), 2);

    const auto matrix = read();

    EXPECT_STREQ(matrix->name, "In use");
    EXPECT_EQ(matrix->screenCount, 3);
}

TEST_F(MatrixTest, TwoFlaggedWallsLeaveTheRecordUntouched) {
    auto walls = std::unique_ptr<MonitorWallRecord[]>(new MonitorWallRecord[2]());
    std::memcpy(&walls[0], wallOf(1).get(), sizeof(MonitorWallRecord));
    std::memcpy(&walls[1], wallOf(1).get(), sizeof(MonitorWallRecord));
    walls[0].flag = 1;
    walls[1].flag = 2;
    ASSERT_TRUE(QXSIM_SetDecoderWalls(decoder, walls.get(), 2));
    auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
    matrix->screenCount = 77;

    EXPECT_EQ(SDK_GetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_OK);

    EXPECT_EQ(matrix->screenCount, 77);
    EXPECT_STREQ(matrix->name, "");
}

TEST_F(MatrixTest, AFailedReadOrParseGivesMinusOneAndStillReadsTheScreens) {
    for (const char* function : {"QXNETSDK_GetNewDevConfig", "QXNETSDK_ParseData"}) {
        QXSIM_JournalClear();
        QXSIM_FailCall(function, 1, QXNETSDK_ERROR_TIMEOUT);
        auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
        EXPECT_EQ(SDK_GetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_FAILED) << function;
        EXPECT_EQ(matrix->screenCount, 0) << function;
        EXPECT_EQ(journalFunctions().back(), "QXNETSDK_QueryDevState") << function;
    }
}

TEST_F(MatrixTest, CountsFromTheDeviceStayInsideTheRecords) {
    auto wall = wallOf(2);
    wall->screens[0].outputCount = 500;
    useWalls(wall.get(), 1);
    // A wall that claims more screens than it holds is read as far as the records go.
    auto claims = wallOf(1);
    claims->screenCount = 4000;
    ASSERT_TRUE(QXSIM_SetDecoderWalls(decoder, claims.get(), 1));

    const auto matrix = read();

    EXPECT_EQ(matrix->screenCount, 128);
}

TEST_F(MatrixTest, AScreenWithoutAColumnKeepsZeroRectangles) {
    auto wall = wallOf(2);
    setBlock(*wall, 1, "reversed", 3, 0, 1, 0, {5, 6});
    useWalls(wall.get(), 1);
    auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
    std::memset(matrix.get(), 0x5A, sizeof *matrix);

    ASSERT_EQ(SDK_GetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_OK);

    const SDK_NVD_MATRIX_SCREEN& reversed = matrix->screens[1];
    EXPECT_EQ(reversed.outputCount, 2);
    EXPECT_STREQ(reversed.outputs[1].output, "6");
    for (int64_t value : {reversed.left, reversed.top, reversed.right, reversed.bottom,
                          reversed.outputs[1].left, reversed.outputs[1].bottom})
        EXPECT_EQ(value, 0);
}

TEST_F(MatrixTest, TextsAreCutToTheHostFields) {
    auto wall = wallOf(1);
    std::memset(wall->screens[0].screenId, 'i', sizeof wall->screens[0].screenId);
    std::memset(wall->screens[0].name, 'n', sizeof wall->screens[0].name);
    std::memset(wall->name, 'w', sizeof wall->name);
    ASSERT_TRUE(QXSIM_SetDecoderWalls(decoder, wall.get(), 1));

    const auto matrix = read();

    // Device fields without a NUL end at their own width; host fields keep room for one.
    EXPECT_EQ(std::string(matrix->screens[0].screenId), std::string(47, 'i'));
    EXPECT_EQ(std::string(matrix->screens[0].name), std::string(64, 'n'));
    EXPECT_EQ(std::string(matrix->name), std::string(64, 'w'));
    EXPECT_EQ(matrix->screens[0].channel, -1);
}

TEST_F(MatrixTest, ARoundTripKeepsTheCells) {
    const auto matrix = read();
    QXSIM_JournalClear();

    ASSERT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 3000), SDK_OK);

    auto stored = std::make_unique<MonitorWallRecord>();
    ASSERT_TRUE(QXSIM_GetDecoderWall(decoder, 0, stored.get()));
    EXPECT_STREQ(stored->name, "Main wall");
    EXPECT_EQ(stored->value68, 20u);
    EXPECT_EQ(stored->value72, 20u);
    ASSERT_EQ(stored->screenCount, 2);
    const WallBlockRecord& right = stored->screens[1];
    EXPECT_STREQ(right.screenId, "screen-2");
    EXPECT_STREQ(right.name, "Right");
    EXPECT_EQ(right.firstColumn, 2);
    EXPECT_EQ(right.firstRow, 0);
    EXPECT_EQ(right.lastColumn, 3);
    EXPECT_EQ(right.lastRow, 1);
    EXPECT_EQ(right.value4, 1u);
    EXPECT_EQ(right.cellRangeSize, 20u);
    ASSERT_EQ(right.outputCount, 4);
    EXPECT_EQ(right.outputs[2].output, 6);
    EXPECT_STREQ(right.outputs[2].name, "TV6()");

    const auto sets = callsOf("QXNETSDK_SetNewDevConfig");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].args[1], -1);
    EXPECT_EQ(sets[0].args[2], static_cast<int64_t>(storedText().size()));
    EXPECT_EQ(sets[0].args[3], 3000);
    EXPECT_EQ(sets[0].args[4], 0);  // no error or restart out values
    EXPECT_EQ(callsOf("QXNETSDK_PacketData")[0].args[1], 65536);
    EXPECT_EQ(journalFunctions().back(), "QXNETSDK_QueryDevState");
}

struct OutputTextCase {
    const char* text;
    int32_t number;
};

constexpr OutputTextCase kOutputTexts[] = {
    {"12abc", 12}, {"abc", 0}, {"  -3", -3}, {"+8", 8}, {"99999999999", 2147483647}, {"", 0},
};

TEST_F(MatrixTest, AnOutputIsStoredAsTheLeadingNumberOfItsText) {
    const auto matrix = read();
    matrix->screenCount = 1;
    matrix->screens[0].outputCount = static_cast<int64_t>(std::size(kOutputTexts));
    for (size_t j = 0; j < std::size(kOutputTexts); ++j) {
        SDK_NVD_MATRIX_TV& tv = matrix->screens[0].outputs[j];
        std::memset(tv.output, 0, sizeof tv.output);
        std::snprintf(tv.output, sizeof tv.output, "%s", kOutputTexts[j].text);
    }
    // A text that fills its field is read no further.
    std::memset(matrix->screens[0].outputs[0].output, '4',
                sizeof matrix->screens[0].outputs[0].output);
    std::memcpy(matrix->screens[0].outputs[0].output, "12abc", 5);

    ASSERT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_OK);

    auto stored = std::make_unique<MonitorWallRecord>();
    ASSERT_TRUE(QXSIM_GetDecoderWall(decoder, 0, stored.get()));
    for (size_t j = 0; j < std::size(kOutputTexts); ++j)
        EXPECT_EQ(stored->screens[0].outputs[j].output, kOutputTexts[j].number) << j;
}

TEST_F(MatrixTest, WritingStopsEveryTourAndClearsEveryScreen) {
    openWindow(0);
    openWindow(1);
    auto plan = makePlan();
    addSource(addWindow(*plan, 0, 0), deviceSource("10.30.1.1", 5));
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-2", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    const auto matrix = read();
    QXSIM_JournalClear();

    ASSERT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_OK);

    EXPECT_EQ(decoder::tourCount(), 0u);
    EXPECT_EQ(decoderSleepers(), 0);
    EXPECT_TRUE(windowsOf(0).empty());
    EXPECT_TRUE(windowsOf(1).empty());
    const auto names = journalFunctions();
    EXPECT_EQ(names.front(), "QXNETSDK_PacketData");
}

TEST_F(MatrixTest, ALayoutTooLargeToPackFailsAndChangesNothing) {
    openWindow(0);
    auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
    matrix->screenCount = 128;
    for (int64_t k = 0; k < 128; ++k) {
        SDK_NVD_MATRIX_SCREEN& screen = matrix->screens[k];
        std::snprintf(screen.screenId, sizeof screen.screenId, "screen-%lld",
                      static_cast<long long>(k));
        std::memset(screen.name, 'n', sizeof screen.name - 1);
        screen.outputCount = 128;
        screen.outputs[0].right = 64;
        screen.outputs[0].bottom = 64;
    }

    EXPECT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_FAILED);

    EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u);
    EXPECT_EQ(callsOf("QXNETSDK_OperateSplit").size(), 0u);
    EXPECT_EQ(windowsOf(0).size(), 1u);
}

TEST_F(MatrixTest, AFailedStoreGivesMinusOne) {
    const auto matrix = read();
    QXSIM_FailCall("QXNETSDK_SetNewDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_FAILED);
}

TEST_F(MatrixTest, AScreenWhoseFirstOutputHasNoSizeIsRefusedBeforeAnythingIsSent) {
    const auto matrix = read();
    matrix->screens[1].outputs[0].right = matrix->screens[1].outputs[0].left;
    QXSIM_JournalClear();

    EXPECT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_FAILED);

    EXPECT_EQ(journalFunctions(), std::vector<std::string>{"QXNETSDK_QueryDevState"});
}

TEST_F(MatrixTest, HostCountsStayInsideTheRecords) {
    const auto matrix = read();
    matrix->screenCount = 1000;
    for (SDK_NVD_MATRIX_SCREEN& screen : matrix->screens) {
        screen.outputCount = 1000;
        screen.outputs[0] = SDK_NVD_MATRIX_TV{"1", 0, 0, 64, 64, {}};
    }
    matrix->screens[0].outputCount = 2;
    matrix->screenCount = 129;
    QXSIM_JournalClear();

    // 128 screens of 128 outputs make a text beyond the 64 KiB the device takes.
    EXPECT_EQ(SDK_SetNvdMatrixCfg(login, 0, matrix.get(), 1000), SDK_FAILED);
    ASSERT_EQ(callsOf("QXNETSDK_PacketData").size(), 1u);
    EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u);
}

TEST_F(MatrixTest, NullRecordsGiveMinusOne) {
    EXPECT_EQ(SDK_GetNvdMatrixCfg(login, 0, nullptr, 1000), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdMatrixCfg(login, 0, nullptr, 1000), SDK_FAILED);
    EXPECT_TRUE(journalFunctions().empty());
}

}  // namespace
}  // namespace keldan::test
