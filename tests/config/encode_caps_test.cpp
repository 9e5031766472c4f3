// The encode capability query against the stand-in's camera: what it sends, what it reads, and
// the device's counts kept inside the reply's blocks.
#include <array>
#include <memory>

#include "config/encode_caps.h"
#include "config/format_caps.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

using config::EncodeCapsQuery;
using config::EncodeCapsReply;

// Fixture whose helper edits the capability reply the simulated camera gives, so a test can make
// the device state odd counts while everything else in the reply stays plausible.
class EncodeCapsTest : public ConfigTest {
  protected:
    // Replaces channel 0's capability reply with the camera's own, changed by `change`.
    template <class Change>
    void changeCaps(Change change) {
        auto reply = std::make_unique<EncodeCapsReply>();
        const QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_CAPABILITY, QXNETSDK_CAPS_ENCODE, 0);
        // The stored reply is loaded whole first, so the change affects just the fields it sets. A
        // failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_EQ(QXSIM_GetConfigEntry(camera, &key, reply.get(), sizeof *reply),
                  static_cast<int32_t>(sizeof *reply));
        change(*reply);
        store(key, reply.get(), sizeof *reply);
    }
};

TEST_F(EncodeCapsTest, QueriesWithThePackedTextAndReadsThePlausibleCamera) {
    EncodeCapsQuery query({login, 0, 2500});
    // The order matters: the capability query sends the encode configuration as packed text, so
    // that configuration is fetched first.
    ASSERT_TRUE(query.getEncode());
    ASSERT_TRUE(query.queryCapabilities());
    EXPECT_EQ(query.mainStreams(), 1u);
    EXPECT_EQ(query.extraStreams(), 2u);
    EXPECT_EQ(query.snapshotFormats(), 2u);

    std::array<int32_t, 10> codecs;
    config::fillCodecList(*query.mainBlock(0), codecs);
    // The list has a fixed length and unused places hold -1, so a reader stops at the first -1.
    // The resolution list below ends the same way after three sizes.
    EXPECT_EQ(codecs, (std::array<int32_t, 10>{2, 4, 103, -1, -1, -1, -1, -1, -1, -1}));
    std::array<int32_t, 50> sizes;
    config::fillResolutionList(*query.mainBlock(0), sizes);
    EXPECT_EQ(sizes[0], 51);
    EXPECT_EQ(sizes[1], 28);
    EXPECT_EQ(sizes[2], 27);
    EXPECT_EQ(sizes[3], -1);
    config::fillResolutionList(*query.snapshotBlock(1), sizes);
    EXPECT_EQ(sizes[0], 1);
    EXPECT_EQ(query.extraBlock(1)->highestFrameRate, 0);  // not stated
    // An index outside the blocks gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(query.mainBlock(3), nullptr);
    EXPECT_EQ(query.snapshotBlock(2), nullptr);

    const auto calls = callsOf("QXNETSDK_GetDevCaps");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], QXNETSDK_CAPS_ENCODE);
    EXPECT_EQ(calls[0].args[2], 2500);
    // rfind with start position 0 can match at the beginning alone, which makes this a prefix
    // test.
    EXPECT_EQ(std::string(calls[0].texts[0]).rfind("[Encode]", 0), 0u);  // the packed text
    QXNETSDK_ENCODE_CAPS_REQUEST request{};
    ASSERT_EQ(
        QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_GetDevCaps", 0), &request, sizeof request),
        24u);
    // The request states its own size in its first field. Its text is a pointer, so the text
    // itself is checked through the journal's copy above.
    EXPECT_EQ(request.size, 24u);
    EXPECT_EQ(request.channel, 0);
    EXPECT_EQ(request.reserved, 0);
}

TEST_F(EncodeCapsTest, DeviceCountsAreKeptInsideTheReplysBlocks) {
    // The reply has room for three main and two snapshot blocks, so 7 becomes 3, 1000 becomes 2
    // and the negative count becomes 0.
    changeCaps([](EncodeCapsReply& reply) {
        reply.mainCount = 7;
        reply.extraCount = -3;
        reply.snapCount = 1000;
    });
    EncodeCapsQuery query({login, 0, 100});
    query.getEncode();
    ASSERT_TRUE(query.queryCapabilities());
    EXPECT_EQ(query.mainStreams(), 3u);
    EXPECT_EQ(query.extraStreams(), 0u);
    EXPECT_EQ(query.snapshotFormats(), 2u);
    EXPECT_EQ(query.reply().mainCount, 7);  // the device's own value stays readable
}

TEST_F(EncodeCapsTest, AFailedQueryLeavesNoCountsAndNoBlocks) {
    QXSIM_FailCall("QXNETSDK_GetDevCaps", 1, QXNETSDK_ERROR_TIMEOUT);
    EncodeCapsQuery query({login, 0, 100});
    ASSERT_TRUE(query.getEncode());
    EXPECT_FALSE(query.queryCapabilities());
    // Packing succeeded before the device call failed, and the two outcomes are kept apart. The
    // counts and blocks must read as zero, not as leftovers.
    EXPECT_TRUE(query.packed());
    EXPECT_EQ(query.mainStreams(), 0u);
    EXPECT_EQ(query.reply().formats[0].pictureSizeCount, 0);
}

TEST_F(EncodeCapsTest, NoQueryWithoutAPackedText) {
    QXSIM_FailCall("QXNETSDK_PacketData", 1, QXNETSDK_ERROR_BUFFER_SMALL);
    EncodeCapsQuery query({login, 0, 100});
    ASSERT_TRUE(query.getEncode());
    EXPECT_FALSE(query.queryCapabilities());
    EXPECT_FALSE(query.packed());
    // Without a packed text there is nothing to ask with, so the device is not called at all.
    EXPECT_EQ(callsOf("QXNETSDK_GetDevCaps").size(), 0u);
}

TEST_F(EncodeCapsTest, AnUnreadEncodeStillPacksAsAZeroRecord) {
    QXSIM_FailCall("QXNETSDK_GetNewDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EncodeCapsQuery query({login, 0, 100});
    // The failed read leaves a zeroed record, and the query does not insist on a good read: it
    // packs the zeros and still gets an answer.
    EXPECT_FALSE(query.getEncode());
    EXPECT_FALSE(query.encodeTextFetched());
    EXPECT_EQ(query.encode().mainCount, 0);
    EXPECT_TRUE(query.queryCapabilities());  // the device answers for the channel
}

TEST_F(EncodeCapsTest, TheDeviceChecksTheBlockSizes) {
    // A reply whose blocks are not headed by their size is refused by the library.
    auto reply = std::make_unique<EncodeCapsReply>();
    // Heading the reply alone is not enough: the call is refused until the loop below gives each
    // format block its own size too.
    reply->size = sizeof *reply;
    QXNETSDK_ENCODE_CAPS_REQUEST request{sizeof request, 0, 0, {}, "[Encode]\n"};
    EXPECT_FALSE(QXNETSDK_GetDevCaps(login, QXNETSDK_CAPS_ENCODE, &request, reply.get(), 100));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    for (auto& format : reply->formats)
        format.size = sizeof format;
    EXPECT_TRUE(QXNETSDK_GetDevCaps(login, QXNETSDK_CAPS_ENCODE, &request, reply.get(), 100));
    // Reply and sizes are now accepted, so this last refusal comes from the text alone.
    request.encodeText = "not an encode text";
    EXPECT_FALSE(QXNETSDK_GetDevCaps(login, QXNETSDK_CAPS_ENCODE, &request, reply.get(), 100));
}

}  // namespace
}  // namespace keldan::test
