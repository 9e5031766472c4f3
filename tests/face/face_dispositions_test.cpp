// Arming and disarming face groups on channels.
#include <functional>

#include "face_fixture.h"
#include "small_stack.h"

namespace keldan::test {
namespace {

constexpr size_t kEntriesAt = offsetof(FaceDispositionPutRequest, entries);
constexpr size_t kChannelsAt = offsetof(FaceDispositionDelRequest, channels);

class FaceDispositionTest : public FaceTest {
  protected:
    void SetUp() override {
        FaceTest::SetUp();
        group = addGroup("Staff");
    }
    std::string group;
};

TEST_F(FaceDispositionTest, ArmSendsOneEntryOfChannelAndSimilarity) {
    const PrintedOutcome armed =
        printedBy([&] { return SDK_FaceCompareGroupArm(login, 2, group.c_str(), 80, 2000); });
    ASSERT_EQ(armed.result, SDK_OK);
    EXPECT_EQ(armed.printed, "");
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 2), 80);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 1), -1);

    const QXSIM_CALL call = callsOf("QXNETSDK_FaceRecognitionPutDisposition").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.args[3], 2000);
    const std::vector<uint8_t> request = recordOf("QXNETSDK_FaceRecognitionPutDisposition");
    ASSERT_EQ(request.size(), 270408u);
    EXPECT_EQ(valueAt<uint32_t>(request, 0), 270408u);
    EXPECT_EQ(textAt(request, 4, 64), group);
    EXPECT_EQ(valueAt<uint32_t>(request, 68), 1u);
    EXPECT_EQ(valueAt<uint32_t>(request, 72), 2u);
    EXPECT_EQ(valueAt<uint32_t>(request, 76), 80u);
    EXPECT_TRUE(zeroBetween(request, 4 + group.size(), 68));
    EXPECT_TRUE(zeroBetween(request, kEntriesAt + 8, request.size()));
}

TEST_F(FaceDispositionTest, TheChannelTravelsAsItsLow32Bits) {
    struct ChannelCase {
        int64_t channel;
        uint32_t sent;
        int64_t result;  // the device has channels 0-3
    };
    constexpr ChannelCase kChannels[] = {
        {0, 0, SDK_OK},
        {3, 3, SDK_OK},
        {0x1'0000'0001, 1, SDK_OK},
        {4, 4, SDK_FAILED},
        {-1, 0xFFFFFFFF, SDK_FAILED},
    };
    for (const ChannelCase& c : kChannels) {
        SCOPED_TRACE(c.channel);
        const PrintedOutcome armed = printedBy(
            [&] { return SDK_FaceCompareGroupArm(login, c.channel, group.c_str(), 70, 3000); });
        EXPECT_EQ(armed.result, c.result);
        EXPECT_EQ(armed.printed, c.result == SDK_OK ? "" : kPrintedParameter);
        EXPECT_EQ(valueAt<uint32_t>(recordOf("QXNETSDK_FaceRecognitionPutDisposition"), 72),
                  c.sent);
        const PrintedOutcome disarmed = printedBy(
            [&] { return SDK_FaceCompareGroupDisrm(login, c.channel, group.c_str(), 3000); });
        EXPECT_EQ(disarmed.result, SDK_OK);  // a channel not armed is no failure
        EXPECT_EQ(valueAt<uint32_t>(recordOf("QXNETSDK_FaceRecognitionDelDisposition"), 72),
                  c.sent);
    }
}

TEST_F(FaceDispositionTest, DisarmSendsTheGroupAndOneChannel) {
    ASSERT_EQ(SDK_FaceCompareGroupArm(login, 1, group.c_str(), 75, 3000), SDK_OK);
    ASSERT_EQ(SDK_FaceCompareGroupArm(login, 3, group.c_str(), 60, 3000), SDK_OK);
    ASSERT_EQ(SDK_FaceCompareGroupDisrm(login, 1, group.c_str(), 2200), SDK_OK);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 1), -1);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 3), 60);

    EXPECT_EQ(callsOf("QXNETSDK_FaceRecognitionDelDisposition").back().args[3], 2200);
    const std::vector<uint8_t> request = recordOf("QXNETSDK_FaceRecognitionDelDisposition");
    ASSERT_EQ(request.size(), 4168u);
    EXPECT_EQ(valueAt<uint32_t>(request, 0), 4168u);
    EXPECT_EQ(textAt(request, 4, 64), group);
    EXPECT_EQ(valueAt<uint32_t>(request, 68), 1u);
    EXPECT_EQ(valueAt<uint32_t>(request, 72), 1u);
    EXPECT_TRUE(zeroBetween(request, kChannelsAt + 4, request.size()));
}

// A host thread with less stack than the arm request's 270408 bytes can still arm a group.
TEST_F(FaceDispositionTest, ArmRunsOnAThreadWithLittleStack) {
    constexpr size_t kStack = 160 * 1024;
    static_assert(kStack < sizeof(FaceDispositionPutRequest));
    int64_t armed = 1;
    int64_t disarmed = 1;
    ASSERT_TRUE(runOnSmallStack(kStack, [&] {
        armed = SDK_FaceCompareGroupArm(login, 2, group.c_str(), 80, 3000);
        disarmed = SDK_FaceCompareGroupDisrm(login, 2, group.c_str(), 3000);
    }));
    EXPECT_EQ(armed, SDK_OK);
    EXPECT_EQ(disarmed, SDK_OK);
}

TEST_F(FaceDispositionTest, Failures) {
    struct FailureCase {
        const char* name;
        std::function<void()> prepare;
        std::function<int64_t()> call;
        std::string printed;
        int32_t libraryCalls;
    };
    const FailureCase cases[] = {
        {"arm without a group", [] {},
         [&] { return SDK_FaceCompareGroupArm(login, 0, nullptr, 80, 3000); }, "", 0},
        {"arm of an unknown group", [] {},
         [&] { return SDK_FaceCompareGroupArm(login, 0, "77", 80, 3000); }, kPrintedNotFound, 2},
        {"arm beyond 100 percent", [] {},
         [&] { return SDK_FaceCompareGroupArm(login, 0, group.c_str(), 101, 3000); },
         kPrintedParameter, 2},
        {"arm refused",
         [] { QXSIM_FailCall("QXNETSDK_FaceRecognitionPutDisposition", 1, 0x80000068); },
         [&] { return SDK_FaceCompareGroupArm(login, 0, group.c_str(), 80, 3000); },
         kPrintedTimeout, 2},
        {"disarm without a group", [] {},
         [&] { return SDK_FaceCompareGroupDisrm(login, 0, nullptr, 3000); }, "", 0},
        {"disarm of an unknown group", [] {},
         [&] { return SDK_FaceCompareGroupDisrm(login, 0, "77", 3000); }, kPrintedNotFound, 2},
        {"disarm refused",
         [] { QXSIM_FailCall("QXNETSDK_FaceRecognitionDelDisposition", 1, 0x80000068); },
         [&] { return SDK_FaceCompareGroupDisrm(login, 0, group.c_str(), 3000); }, kPrintedTimeout,
         2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QXSIM_JournalClear();
        const PrintedOutcome outcome = printedBy(c.call);
        EXPECT_EQ(outcome.result, SDK_FAILED);
        EXPECT_EQ(outcome.printed, c.printed);
        // The disposition call and the error read after it.
        EXPECT_EQ(QXSIM_JournalSize(), c.libraryCalls);
    }
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 0), -1);
}

}  // namespace
}  // namespace keldan::test
