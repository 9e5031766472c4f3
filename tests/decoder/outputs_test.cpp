// The decoder's outputs on their cards, their display options, the output names and a
// window's audio.
#include "decoder_fixture.h"

namespace keldan::test {
namespace {

class OutputsTest : public DecoderTest {
  protected:
    std::unique_ptr<SDK_NVD_VIDEO_OUT> read(int64_t expected = SDK_OK) {
        auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
        outputs->count = -5;
        EXPECT_EQ(SDK_GetNvdVideoOutCfg(login, outputs.get()), expected);
        return outputs;
    }
    void setCards(std::vector<QXSIM_DECODER_CARD> cards) {
        ASSERT_TRUE(
            QXSIM_SetDecoderCards(decoder, cards.data(), static_cast<int32_t>(cards.size())));
    }
};

constexpr uint8_t kOutputs = QXNETSDK_CARD_HAS_OUTPUTS;

TEST_F(OutputsTest, ListsTheOutputsOfCardsThatHaveThem) {
    setCards({{1, 0, 4, 0, 3}, {1, kOutputs, 3, 5, 7}});
    ASSERT_TRUE(QXSIM_SetDecoderOutputCaps(decoder, 6, 9, -2));

    const auto outputs = read();

    ASSERT_EQ(outputs->count, 3);
    const char* names[] = {"TV5[Card:1_1]", "TV6[Card:1_2]", "TV7[Card:1_3]"};
    const char* numbers[] = {"5", "6", "7"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(outputs->outputs[i].one, 1);
        EXPECT_STREQ(outputs->outputs[i].name, names[i]);
        EXPECT_STREQ(outputs->outputs[i].output, numbers[i]);
    }
    EXPECT_EQ(outputs->outputs[1].splitValue1, 9);
    EXPECT_EQ(outputs->outputs[1].splitValue2, -2);
    EXPECT_EQ(outputs->outputs[0].splitValue1, 16);
    const auto info = callsOf("QXNETSDK_QueryMatrixCardInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].args[1], 1000);
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_QueryMatrixCardInfo"), 53256u);
    const auto caps = callsOf("QXNETSDK_GetSplitCaps");
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_EQ(caps[0].args[1], 5);
    EXPECT_EQ(caps[2].args[1], 7);
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_GetSplitCaps"), 1828u);
}

struct CardCase {
    const char* what;
    QXSIM_DECODER_CARD card;
    int64_t outputs;
};

const CardCase kCards[] = {
    {"reversed range", {1, kOutputs, 4, 7, 5}, 0},
    {"not present", {0, kOutputs, 4, 0, 3}, 0},
    {"no output count", {1, kOutputs, 0, 0, 3}, 0},
    {"one output", {1, kOutputs, 1, 9, 9}, 1},
    {"a range up to the largest channel", {1, kOutputs, 1, 2147483646, 2147483647}, 2},
    {"a range beyond the host's entries", {1, kOutputs, 1, 0, 2147483647}, SDK_NVD_MAX_VIDEO_OUTS},
};

TEST_F(OutputsTest, CardsAndTheirRanges) {
    for (const CardCase& c : kCards) {
        setCards({c.card});
        QXSIM_JournalClear();
        const auto outputs = read();
        EXPECT_EQ(outputs->count, c.outputs) << c.what;
        EXPECT_EQ(static_cast<int64_t>(callsOf("QXNETSDK_GetSplitCaps").size()), c.outputs)
            << c.what;
    }
}

TEST_F(OutputsTest, TheTotalStaysInsideTheHostRecord) {
    std::vector<QXSIM_DECODER_CARD> cards;
    for (int32_t k = 0; k < 10; ++k)
        cards.push_back({1, kOutputs, 40, k * 40, k * 40 + 39});
    setCards(cards);
    QXSIM_DECODER_QUIRKS quirks{-1, -1, -1, -1, -1, 100000, -1};  // claims more cards
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));

    const auto outputs = read();

    EXPECT_EQ(outputs->count, SDK_NVD_MAX_VIDEO_OUTS);
    EXPECT_STREQ(outputs->outputs[255].name, "TV255[Card:6_16]");
}

TEST_F(OutputsTest, AFailedCardQueryLeavesTheRecordUntouched) {
    QXSIM_FailCall("QXNETSDK_QueryMatrixCardInfo", 1, QXNETSDK_ERROR_TIMEOUT);
    const auto outputs = read();
    EXPECT_EQ(outputs->count, -5);
}

TEST_F(OutputsTest, AFailedCapabilityQueryStillGivesTheOutput) {
    QXSIM_FailCall("QXNETSDK_GetSplitCaps", 2, QXNETSDK_ERROR_TIMEOUT);
    const auto outputs = read();
    ASSERT_EQ(outputs->count, 8);
    EXPECT_EQ(outputs->outputs[1].splitValue1, 0);
    EXPECT_STREQ(outputs->outputs[1].output, "1");
    EXPECT_EQ(outputs->outputs[2].splitValue1, 16);
}

TEST_F(OutputsTest, ANullRecordIsAnInvalidArgument) {
    EXPECT_EQ(SDK_GetNvdVideoOutCfg(login, nullptr), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_SetNvdVideoOutCfg(login, nullptr), SDK_FAILED);
    EXPECT_TRUE(journalFunctions().empty());
}

TEST_F(OutputsTest, OptionsGoToTheOutputTheirNumberNames) {
    auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
    outputs->count = 2;
    std::snprintf(outputs->outputs[0].output, sizeof outputs->outputs[0].output, "3rd");
    const int64_t first[4] = {1, 2, 3, 0x100000004};
    const int64_t second[4] = {5, 6, 7, -1};
    std::memcpy(outputs->outputs[0].firstOption, first, sizeof first);
    std::memcpy(outputs->outputs[0].secondOption, second, sizeof second);
    std::snprintf(outputs->outputs[1].output, sizeof outputs->outputs[1].output, "none");

    EXPECT_EQ(SDK_SetNvdVideoOutCfg(login, outputs.get()), SDK_OK);

    const auto sets = callsOf("QXNETSDK_SetVideoOutOption");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].args[1], 3);
    EXPECT_EQ(sets[1].args[1], 0);
    EXPECT_EQ(sets[0].args[2], 1000);
    QXSIM_DECODER_OUTPUT state{};
    ASSERT_TRUE(QXSIM_DecoderOutput(decoder, 3, &state));
    EXPECT_EQ(state.firstOption[3], 4u);
    EXPECT_EQ(state.secondOption[3], 0xFFFFFFFFu);
    EXPECT_EQ(state.optionWrites, 1);
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_SetVideoOutOption"), 48u);
}

TEST_F(OutputsTest, NoOptionsNoCallsAndCountsStayInside) {
    auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
    outputs->count = 0;
    EXPECT_EQ(SDK_SetNvdVideoOutCfg(login, outputs.get()), SDK_OK);
    outputs->count = -3;
    EXPECT_EQ(SDK_SetNvdVideoOutCfg(login, outputs.get()), SDK_OK);
    EXPECT_TRUE(journalFunctions().empty());
    outputs->count = 100000;
    EXPECT_EQ(SDK_SetNvdVideoOutCfg(login, outputs.get()), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_SetVideoOutOption").size(), size_t{SDK_NVD_MAX_VIDEO_OUTS});
}

TEST_F(OutputsTest, OutputNamesAreShownAndHidden) {
    EXPECT_EQ(SDK_VideoNvdOutShowName(login, 99, 1), SDK_OK);
    EXPECT_EQ(QXSIM_DecoderNamesShown(decoder), 1);
    const auto record = recordAs<OutputNameRecord>("QXNETSDK_ControlDeviceEx");
    EXPECT_EQ(record.size, 20u);
    EXPECT_EQ(record.show, 1u);
    const auto calls = callsOf("QXNETSDK_ControlDeviceEx");
    EXPECT_EQ(calls[0].args[1], 237);
    EXPECT_EQ(calls[0].args[2], 0);  // no output record
    EXPECT_EQ(calls[0].args[3], 1000);
    EXPECT_EQ(SDK_VideoNvdOutShowName(login, 0, 0), SDK_OK);
    EXPECT_EQ(QXSIM_DecoderNamesShown(decoder), 0);
    QXSIM_FailCall("QXNETSDK_ControlDeviceEx", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_VideoNvdOutShowName(login, 0, 1), SDK_FAILED);
}

struct AudioCase {
    uint8_t on;
    uint32_t mode;
};

constexpr AudioCase kAudio[] = {{1, 3}, {0, 4}, {2, 3}};

TEST_F(OutputsTest, WindowAudioIsSwitchedOnAndOff) {
    const int32_t window = openWindow(1);
    for (const AudioCase& c : kAudio) {
        QXSIM_JournalClear();
        EXPECT_EQ(SDK_SetSplitAudioOuput(login, "screen-2", 0x100000000LL + window, c.on), SDK_OK);
        const auto record = recordAs<SplitAudioRecord>("QXNETSDK_SetSplitAudioOuput");
        EXPECT_EQ(record.size, 16u);
        EXPECT_EQ(record.channel, 1);
        EXPECT_EQ(record.mode, c.mode);
        EXPECT_EQ(record.window, uint32_t(window));
        EXPECT_EQ(callsOf("QXNETSDK_SetSplitAudioOuput")[0].args[1], 3000);
        EXPECT_EQ(windowsOf(1)[0].audio, c.mode == 3 ? 1 : 0);
    }
}

TEST_F(OutputsTest, WindowAudioOfAnUnknownScreenIsAskedForChannelMinusOne) {
    EXPECT_EQ(SDK_SetSplitAudioOuput(login, "no-such-screen", 0, 1), SDK_FAILED);
    EXPECT_EQ(recordAs<SplitAudioRecord>("QXNETSDK_SetSplitAudioOuput").channel, -1);
    EXPECT_EQ(SDK_SetSplitAudioOuput(login, nullptr, 0, 1), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_SetSplitAudioOuput").size(), 1u);
}

}  // namespace
}  // namespace keldan::test
