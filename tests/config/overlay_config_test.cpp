// SDK_GetOverlayConfig and SDK_SetOverlayConfig against the stand-in's camera: privacy masks
// through the mask calls, the single overlays and their text, the text overlay list, and
// texts and counts kept inside their fields.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "command_journal.h"
#include "stream_fixture.h"

namespace keldan::test {
namespace {

// Differs from the fixed 1000 ms of the video input query, so the journal shows which of the two
// times reached a call.
constexpr int64_t kWait = 2500;

class OverlayConfigTest : public StreamSettingsTest {
  protected:
    // Fills the record with 0x5C first, so zeros found later were written by the SDK and not left
    // over from allocation. The result is checked with EXPECT, so a record comes back for
    // inspection even when the read is meant to fail.
    std::unique_ptr<SDK_OVERLAY_CONFIG> read(int64_t result = SDK_OK) const {
        auto config = std::make_unique<SDK_OVERLAY_CONFIG>();
        std::memset(config.get(), 0x5C, sizeof *config);
        EXPECT_EQ(SDK_GetOverlayConfig(login, 0, config.get(), kWait), result);
        return config;
    }
    int64_t write(const SDK_OVERLAY_CONFIG& config) const {
        return SDK_SetOverlayConfig(login, 0, &config, kWait);
    }
    // Returns how many masks the camera holds, whether switched on or not. Both outputs are
    // optional, and the array offers room for 24.
    int32_t deviceMasks(int32_t* enabled = nullptr,
                        std::array<QXNETSDK_PRIVACY_MASK, 24>* masks = nullptr) const {
        return QXSIM_GetPrivacyMasks(camera, 0, enabled, masks ? masks->data() : nullptr, 24);
    }
    // Builds a mask of region type 3, while the SDK writes type 2, so a test can tell an original
    // mask from a rewritten one. The point count starts at 0 and doubles as the write index;
    // callers must not pass more points than the mask has room for.
    static QXNETSDK_PRIVACY_MASK outline(std::initializer_list<QXNETSDK_MASK_POINT> points,
                                         int32_t enabled = 1) {
        QXNETSDK_PRIVACY_MASK mask{};
        mask.enabled = enabled;
        mask.regionType = 3;
        for (const QXNETSDK_MASK_POINT& p : points)
            mask.points[mask.pointCount++] = p;
        return mask;
    }
    // The braced list is copied into a vector to get a contiguous array and a count. A failing
    // ASSERT leaves only this helper, and the calling test continues.
    void setDeviceMasks(int32_t enabled, std::initializer_list<QXNETSDK_PRIVACY_MASK> masks) const {
        const std::vector<QXNETSDK_PRIVACY_MASK> list(masks);
        ASSERT_TRUE(QXSIM_SetPrivacyMasks(camera, 0, enabled, list.data(),
                                          static_cast<int32_t>(list.size())));
    }
    static bool allZero(const void* bytes, size_t size) {
        const auto* b = static_cast<const uint8_t*>(bytes);
        return std::all_of(b, b + size, [](uint8_t v) { return v == 0; });
    }
};

// Goes through the whole record for the default camera, then through the calls that produced it.
TEST_F(OverlayConfigTest, ReadsThePlausibleCamera) {
    const auto config = read();
    EXPECT_EQ(config->masksSupported, 1);
    EXPECT_EQ(config->masksEnabled, 1);
    EXPECT_EQ(config->maskCount, 2);
    const SDK_PRIVACY_MASK& mask = config->masks[0];
    EXPECT_EQ(mask.enabled, 1);
    EXPECT_EQ(mask.regionType, 2);
    ASSERT_EQ(mask.pointCount, 4);
    EXPECT_EQ(mask.points[2].x, 110);
    EXPECT_EQ(mask.points[2].y, 220);
    // The edges are the bounding box of the points: the corners run from (10, 20) to (110, 220),
    // so those become left, top, right and bottom.
    EXPECT_EQ(mask.left, 10);
    EXPECT_EQ(mask.top, 20);
    EXPECT_EQ(mask.right, 110);
    EXPECT_EQ(mask.bottom, 220);
    EXPECT_EQ(config->masks[1].left, 1600);
    // Entries behind the last mask must be cleared, not left with the 0x5C fill.
    EXPECT_TRUE(allZero(&config->masks[2], sizeof config->masks[2]));

    EXPECT_EQ(SDK_OVERLAY1_ASKED(config.get()), 1);
    // The same flag read at a fixed byte offset, so a change to the structure's layout that moves
    // it is caught even if the macro moves with it.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(config.get())[15176], 1);
    EXPECT_EQ(config->overlay1Index, 1);
    EXPECT_STREQ(config->overlay1Text, "%Y-%m-%d %H:%M:%S");
    EXPECT_EQ(config->overlay1Shown, 1);
    EXPECT_EQ(config->overlay1Area[2], 420);
    EXPECT_EQ(config->overlay2Asked, 1);
    EXPECT_EQ(config->overlay2Index, 1);
    EXPECT_EQ(config->overlay2Shown, 1);
    EXPECT_EQ(config->overlay2Area[1], 1020);
    EXPECT_EQ(config->overlay2Option, 1);
    EXPECT_EQ(config->textOverlaysAsked, 1);
    ASSERT_EQ(config->textOverlayCount, 2);
    EXPECT_EQ(config->textOverlays[0].shown, 1);
    EXPECT_EQ(config->textOverlays[0].area[0], 1500);
    EXPECT_STREQ(config->textOverlays[0].text, "Lane 1");
    EXPECT_EQ(config->textOverlays[0].value1, 3);
    EXPECT_EQ(config->textOverlays[1].shown, 0);
    EXPECT_STREQ(config->textOverlays[1].text, "Speed limit 50");
    EXPECT_EQ(config->textOverlays[1].value2, 1);
    EXPECT_TRUE(allZero(&config->textOverlays[2], sizeof config->textOverlays[2]));

    // The masks' list asks for 24; the video input query waits 1000 ms, the rest the host's time.
    const auto list = allCalls("QXNETSDK_GetPrivacyMasking");
    ASSERT_EQ(list.size(), 1u);
    // The request announces its own size in the first four bytes.
    EXPECT_EQ(list[0].at<uint32_t>(0), 16u);
    EXPECT_EQ(list[0].at<int32_t>(12), 24);
    EXPECT_EQ(list[0].call.args[1], kWait);
    const auto info = allCalls("QXNETSDK_QueryDevInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].call.args[1], 30);
    EXPECT_EQ(info[0].call.args[3], 1000);
    EXPECT_EQ(info[0].at<uint32_t>(0), 16u);
    EXPECT_EQ(info[0].at<int32_t>(12), 1);
    const auto caps = callsOf("QXNETSDK_QueryNewSystemInfo");
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_STREQ(caps[0].texts[0], "ptz.getCurrentProtocolCaps");
}

// The protocol query comes first. When it fails, no other call may follow, hence a journal of one
// entry, and the caller gets a cleared record instead of the old fill.
TEST_F(OverlayConfigTest, ADeviceThatRefusesTheProtocolQueryGivesAZeroRecord) {
    QXSIM_FailCall("QXNETSDK_QueryNewSystemInfo", 1, QXNETSDK_ERROR_NOT_SUPPORTED);
    const auto config = read(SDK_FAILED);
    EXPECT_TRUE(allZero(config.get(), sizeof *config));
    EXPECT_EQ(QXSIM_JournalSize(), 1);
}

// Names the get that fails and what the host record must show afterwards. The "asked" flags tell
// which requests were reached, not which succeeded.
struct StopCase {
    int32_t failedGet;  // 1000, 1108, 1001, 1002 in this order
    int64_t result;
    uint8_t secondAsked, listAsked;
    bool textRead;
};

// In the third row, get number 3 (1001) fails: the second overlay counts as asked, the list is not
// reached, and the text is present because 1108 was read earlier. Only a failure of the text, the
// second row, lets reading go on.
constexpr StopCase kStops[] = {
    {1, SDK_FAILED, 0, 0, false},
    {2, SDK_OK, 1, 1, false},  // the text alone may fail
    {3, SDK_FAILED, 1, 0, true},
    {4, SDK_FAILED, 1, 1, true},
};

TEST_F(OverlayConfigTest, ReadingStopsAtTheFirstOverlayRecordThatFails) {
    for (const StopCase& c : kStops) {
        QXSIM_FailCall("QXNETSDK_GetConfig", c.failedGet, QXNETSDK_ERROR_TIMEOUT);
        const auto config = read(c.result);
        EXPECT_EQ(SDK_OVERLAY1_ASKED(config.get()), 1) << c.failedGet;
        EXPECT_EQ(config->overlay2Asked, c.secondAsked) << c.failedGet;
        EXPECT_EQ(config->textOverlaysAsked, c.listAsked) << c.failedGet;
        EXPECT_EQ(config->overlay1Text[0] != '\0', c.textRead) << c.failedGet;
        EXPECT_EQ(config->maskCount, 2);  // what came before stays
        // Only in this case was the second overlay read successfully before the stop, so only here
        // can its content be checked.
        if (c.failedGet == 4) {
            EXPECT_EQ(config->overlay2Shown, 1);
        }
        // The list is the last record read, so it has entries only when nothing but the text
        // failed.
        EXPECT_EQ(config->textOverlayCount, c.result == SDK_OK ? 2 : 0);
        QXSIM_ClearScripts();
    }
}

// Shows which answer decides which field. The video input query alone sets "supported", the switch
// sets "enabled", and the count needs both the switch and the list. None of these failures makes
// the whole read fail.
struct MaskReadCase {
    const char* failed;  // a mask call that fails, or null
    int32_t deviceSwitch;
    uint8_t supported, enabled;
    int32_t count;
};

constexpr MaskReadCase kMaskReads[] = {
    {nullptr, 1, 1, 1, 2},
    {nullptr, 0, 1, 0, 0},  // switched off: none reported though the device lists two
    {"QXNETSDK_GetPrivacyMasking", 1, 1, 1, 0},
    {"QXNETSDK_GetPrivacyMaskingEnable", 1, 1, 0, 0},
    {"QXNETSDK_QueryDevInfo", 1, 0, 1, 2},
};

TEST_F(OverlayConfigTest, MasksAreReportedOnlyWhenSwitchedOn) {
    for (const MaskReadCase& c : kMaskReads) {
        // Each round takes the masks the camera holds and stores them again with the new switch,
        // so the list of two stays the same and only the switch varies.
        std::array<QXNETSDK_PRIVACY_MASK, 24> masks{};
        const int32_t held = deviceMasks(nullptr, &masks);
        ASSERT_TRUE(QXSIM_SetPrivacyMasks(camera, 0, c.deviceSwitch, masks.data(), held));
        if (c.failed) QXSIM_FailCall(c.failed, 1, QXNETSDK_ERROR_TIMEOUT);
        const auto config = read();
        EXPECT_EQ(config->masksSupported, c.supported) << (c.failed ? c.failed : "");
        EXPECT_EQ(config->masksEnabled, c.enabled);
        EXPECT_EQ(config->maskCount, c.count);
        if (c.count == 0) {
            EXPECT_EQ(config->masks[0].pointCount, 0);
        }
        QXSIM_ClearScripts();
    }
}

// maskCount is not the number of filled entries: a disabled mask stays at its position and is left
// out of the count. Here entries 0 and 1 are both filled but the count is 1.
TEST_F(OverlayConfigTest, EveryMaskIsListedButOnlyEnabledOnesAreCounted) {
    setDeviceMasks(1, {outline({{1, 2}, {5, 2}, {3, 9}}, 0), outline({{7, 7}, {8, 8}}, 1)});
    const auto config = read();
    EXPECT_EQ(config->maskCount, 1);
    EXPECT_EQ(config->masks[0].enabled, 0);
    EXPECT_EQ(config->masks[0].pointCount, 3);
    EXPECT_EQ(config->masks[0].regionType, 3);
    // The points (1, 2), (5, 2) and (3, 9) give the box 1 to 5 across and down to 9.
    EXPECT_EQ(config->masks[0].left, 1);
    EXPECT_EQ(config->masks[0].right, 5);
    EXPECT_EQ(config->masks[0].bottom, 9);
    EXPECT_EQ(config->masks[1].enabled, 1);
}

// Pairs the count the camera claims with the count the host must see.
struct PointCountCase {
    int32_t reported;
    int32_t read;
};

// A mask has room for 64 points, so 65 and 1000 become 64, and a negative count becomes 0.
constexpr PointCountCase kPointCounts[] = {{4, 4}, {64, 64}, {65, 64}, {1000, 64}, {-3, 0}, {0, 0}};

TEST_F(OverlayConfigTest, PointCountsStayWithinTheMasksPoints) {
    for (const PointCountCase& c : kPointCounts) {
        QXNETSDK_PRIVACY_MASK mask = outline({{4, 4}, {9, 4}, {9, 9}, {4, 9}});
        // Replaces the true count of 4 with the claimed one. The remaining points are then filled
        // with their own index, so point 63 can be recognised as really copied.
        mask.pointCount = c.reported;
        for (int32_t p = 4; p < 64; ++p)
            mask.points[p] = {p, p};
        setDeviceMasks(1, {mask});
        const auto config = read();
        EXPECT_EQ(config->masks[0].pointCount, c.read) << c.reported;
        if (c.read == 64) {
            EXPECT_EQ(config->masks[0].points[63].x, 63);
        }
        // The neighbouring mask must stay empty even when the claimed count goes far beyond the
        // first one.
        EXPECT_EQ(config->masks[1].pointCount, 0);
    }
}

struct OverlayCountCase {
    int32_t reported;
    int32_t read;
};

// The host's list holds 8 overlays: 9 and 100000 are cut to 8, and -1 reads as none.
constexpr OverlayCountCase kOverlayCounts[] = {{2, 2}, {8, 8}, {9, 8}, {100000, 8}, {-1, 0}};

TEST_F(OverlayConfigTest, TextOverlayCountsStayWithinTheList) {
    for (const OverlayCountCase& c : kOverlayCounts) {
        auto list = numbered(1002, 1);
        // The count sits at +8, behind the size and index. Only these four bytes change, so the
        // overlays themselves stay as the camera had them.
        std::memcpy(list.data() + 8, &c.reported, 4);
        storeNumbered(1002, 1, list);
        const auto config = read();
        EXPECT_EQ(config->textOverlayCount, c.read) << c.reported;
        EXPECT_EQ(config->textOverlays[0].shown, c.read > 0 ? 1 : 0);
    }
}

// Device texts may fill their fields completely. The host copies must still end inside their own
// fields and leave the next field alone.
TEST_F(OverlayConfigTest, DeviceTextsWithoutANulStayInsideTheirFields) {
    auto list = numbered(1002, 1);
    // The first overlay starts at +12 and its text 52 bytes further on. All 1024 bytes are filled,
    // and since the host's text needs a NUL, 1023 characters are expected back.
    std::memset(list.data() + 12 + 52, 'L', 1024);
    storeNumbered(1002, 1, list);
    auto text = numbered(1108, 0);
    std::memset(text.data() + 4, 'T', 256);
    storeNumbered(1108, 0, text);
    const auto config = read();
    EXPECT_EQ(std::string(config->textOverlays[0].text), std::string(1023, 'L'));
    EXPECT_EQ(config->textOverlays[0].value1, 3);  // the field after the text is its own
    // Here the host field has room for the device's full 256 bytes and a NUL, so nothing is cut.
    EXPECT_EQ(std::string(config->overlay1Text), std::string(256, 'T'));
}

// Masks are written back as rectangles built from their edges. The camera's default masks must
// therefore come out the same byte for byte, and they are compared separately from the rest of the
// device state.
TEST_F(OverlayConfigTest, ReadSetReadLeavesTheDeviceAsItWas) {
    std::array<QXNETSDK_PRIVACY_MASK, 24> masksBefore{};
    const int32_t heldBefore = deviceMasks(nullptr, &masksBefore);
    const auto before = deviceState();
    const auto first = read();
    ASSERT_EQ(write(*first), SDK_OK);
    EXPECT_TRUE(deviceState() == before);
    std::array<QXNETSDK_PRIVACY_MASK, 24> masksAfter{};
    int32_t on = 0;
    ASSERT_EQ(deviceMasks(&on, &masksAfter), heldBefore);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(std::memcmp(masksBefore.data(), masksAfter.data(), sizeof masksBefore), 0);
    // Comparing the whole record also covers the unused entries, which must be cleared the same
    // way in both reads.
    const auto second = read();
    EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
}

// The camera starts with five masks and the host keeps two, so two writes and three deletions are
// expected.
TEST_F(OverlayConfigTest, MasksAreWrittenAsRectanglesAndTheRestDeleted) {
    setDeviceMasks(1, {outline({{1, 1}}), outline({{2, 2}}), outline({{3, 3}}), outline({{4, 4}}),
                       outline({{5, 5}})});
    auto config = read();
    config->maskCount = 2;
    // Only the edges are changed; the point list still holds the single point (1, 1). The four
    // corners found in the written record therefore come from the edges, not from the points.
    config->masks[0].left = 10;
    config->masks[0].top = 20;
    config->masks[0].right = 110;
    config->masks[0].bottom = 220;
    QXSIM_JournalClear();
    ASSERT_EQ(write(*config), SDK_OK);

    const auto enable = allCalls("QXNETSDK_SetPrivacyMaskingEnable");
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(enable[0].at<uint32_t>(0), 12u);
    EXPECT_EQ(enable[0].at<int32_t>(8), 1);
    const auto written = allCalls("QXNETSDK_SetPrivacyMasking");
    ASSERT_EQ(written.size(), 2u);
    const JournalledRecord& first = written[0];
    EXPECT_EQ(first.at<uint32_t>(0), 1152u);
    EXPECT_EQ(first.at<int32_t>(8), 0);           // index
    EXPECT_EQ(first.at<int32_t>(12), 1);          // enabled
    EXPECT_EQ(first.at<int32_t>(12 + 68), 2);     // a polygon
    EXPECT_EQ(first.at<int32_t>(12 + 600), 4);    // of four points
    EXPECT_EQ(first.at<int32_t>(12 + 616), 255);  // filled
    // Clockwise from the top left: left/top, right/top, right/bottom, left/bottom.
    constexpr std::array<std::array<int32_t, 2>, 4> kCorners{
        {{10, 20}, {110, 20}, {110, 220}, {10, 220}}};
    for (size_t p = 0; p < 4; ++p) {
        // The mask begins at +12 and its points 88 bytes further on, eight bytes per point. Corner
        // 2, for example, has x at 116 and y at 120, holding 110 and 220.
        EXPECT_EQ(first.at<int32_t>(12 + 88 + 8 * p), kCorners[p][0]);
        EXPECT_EQ(first.at<int32_t>(12 + 92 + 8 * p), kCorners[p][1]);
    }
    EXPECT_EQ(written[1].at<int32_t>(8), 1);
    const auto deleted = allCalls("QXNETSDK_DeletePrivacyMasking");
    ASSERT_EQ(deleted.size(), 3u);
    // The deletions cover the positions behind the last written mask: 2, 3 and 4.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(deleted[k].at<int32_t>(8), static_cast<int32_t>(k + 2));
    EXPECT_EQ(deviceMasks(), 2);
    const auto back = read();
    EXPECT_EQ(back->masks[0].points[1].x, 110);
    EXPECT_EQ(back->masks[0].regionType, 2);
}

// The record still says two masks, but with the switch off neither writes nor deletions may
// follow, so the camera keeps its masks for when they are switched on again.
TEST_F(OverlayConfigTest, MasksSwitchedOffSendOnlyTheSwitch) {
    auto config = read();
    config->masksEnabled = 0;
    QXSIM_JournalClear();
    ASSERT_EQ(write(*config), SDK_OK);
    const auto enable = allCalls("QXNETSDK_SetPrivacyMaskingEnable");
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(enable[0].at<int32_t>(8), 0);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SetPrivacyMasking"), 0);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_DeletePrivacyMasking"), 0);
    int32_t on = 1;
    EXPECT_EQ(deviceMasks(&on), 2);  // the masks stay, switched off
    EXPECT_EQ(on, 0);
    // The host sees no masks while the camera still holds two.
    EXPECT_EQ(read()->maskCount, 0);
}

// For a count given by the host: how many masks are written, and how many of the camera's two are
// deleted.
struct MaskCountCase {
    int32_t host;
    int32_t written;
    int32_t deleted;
};

// A negative count acts like 0 and deletes both masks. A count of 40 is limited to the 24 masks
// the record holds.
constexpr MaskCountCase kMaskCounts[] = {
    {2, 2, 0}, {0, 0, 2}, {-5, 0, 2}, {24, 24, 0}, {40, 24, 0}};

TEST_F(OverlayConfigTest, HostMaskCountsStayWithinTheRecord) {
    for (const MaskCountCase& c : kMaskCounts) {
        // Empties the list left by the round before, then stores two masks, so the expected
        // deletions start from the same state each time.
        QXSIM_SetPrivacyMasks(camera, 0, 1, nullptr, 0);
        setDeviceMasks(1, {outline({{1, 1}}), outline({{2, 2}})});
        auto config = read();
        config->maskCount = c.host;
        QXSIM_JournalClear();
        ASSERT_EQ(write(*config), SDK_OK);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SetPrivacyMasking"), c.written) << c.host;
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_DeletePrivacyMasking"), c.deleted) << c.host;
        EXPECT_EQ(deviceMasks(), c.written);
    }
}

TEST_F(OverlayConfigTest, OverlaysAndTheirTextAreWrittenAndReadBack) {
    auto config = read();
    std::strcpy(config->overlay1Text, "Gate %H:%M");
    config->overlay1Shown = 0;
    config->overlay1Area[3] = 99;
    config->overlay2Option = 0;
    config->overlay2Area[0] = 7;
    // Raising the count from 2 to 3 is what makes entry 2 part of the write.
    config->textOverlayCount = 3;
    config->textOverlays[2].shown = 1;
    config->textOverlays[2].area[1] = -40;
    std::strcpy(config->textOverlays[2].text, "Exit");
    config->textOverlays[2].value1 = 77;  // read only
    config->textOverlays[2].value2 = 5;
    ASSERT_EQ(write(*config), SDK_OK);
    const auto back = read();
    EXPECT_STREQ(back->overlay1Text, "Gate %H:%M");
    EXPECT_EQ(back->overlay1Shown, 0);
    EXPECT_EQ(back->overlay1Area[3], 99);
    EXPECT_EQ(back->overlay2Option, 0);
    EXPECT_EQ(back->overlay2Area[0], 7);
    ASSERT_EQ(back->textOverlayCount, 3);
    EXPECT_EQ(back->textOverlays[2].area[1], -40);
    EXPECT_STREQ(back->textOverlays[2].text, "Exit");
    // The 77 set by the host was not sent, so the new entry reads 0, while value2 next to it was
    // taken over.
    EXPECT_EQ(back->textOverlays[2].value1, 0);
    EXPECT_EQ(back->textOverlays[2].value2, 5);
    EXPECT_STREQ(back->textOverlays[0].text, "Lane 1");
}

// spoil breaks one field of a record just read from the camera, so a refusal can only be due to
// that field.
struct RefusedOverlayCase {
    const char* what;
    void (*spoil)(SDK_OVERLAY_CONFIG&);
};

// The host's areas are 64-bit and the device's are 32-bit. The two area cases lie on either side
// of that range: 2^40 is far above it, and -2147483649 is one below its lowest value.
const RefusedOverlayCase kRefusedOverlays[] = {
    {"text of 256 characters",
     [](SDK_OVERLAY_CONFIG& c) { std::memset(c.overlay1Text, 'x', 256); }},
    {"overlay text without a NUL",
     [](SDK_OVERLAY_CONFIG& c) { std::memset(c.textOverlays[1].text, 'y', 1024); }},
    {"area beyond 32 bits", [](SDK_OVERLAY_CONFIG& c) { c.textOverlays[0].area[2] = 1LL << 40; }},
    {"area below 32 bits",
     [](SDK_OVERLAY_CONFIG& c) { c.textOverlays[1].area[0] = -(1LL << 31) - 1; }},
};

// The whole record is checked before the first call. A refusal halfway would leave some settings
// written and others not, so the journal must be empty.
TEST_F(OverlayConfigTest, WhatTheDeviceCannotTakeWholeIsRefusedBeforeAnyCall) {
    const auto before = deviceState();
    for (const RefusedOverlayCase& c : kRefusedOverlays) {
        auto config = read();
        c.spoil(*config);
        QXSIM_JournalClear();
        EXPECT_EQ(write(*config), SDK_FAILED) << c.what;
        EXPECT_EQ(QXSIM_JournalSize(), 0) << c.what;
    }
    EXPECT_TRUE(deviceState() == before);
    EXPECT_EQ(deviceMasks(), 2);
    // 255 characters fit; overlays beyond the count are not looked at.
    auto config = read();
    std::memset(config->overlay1Text, 'x', 255);
    config->overlay1Text[255] = '\0';
    // Entry 5 lies behind the count of 2, so the same faults that were refused above must not
    // matter here.
    std::memset(config->textOverlays[5].text, 'z', 1024);
    config->textOverlays[5].area[0] = 1LL << 40;
    EXPECT_EQ(write(*config), SDK_OK);
    EXPECT_EQ(std::string(read()->overlay1Text), std::string(255, 'x'));
}

// A write reads each record before changing it, and it takes the text before the first overlay,
// unlike the read order in StopCase.
struct SkippedOverlayCase {
    int32_t failedGet;  // 1108, 1000, 1001, 1002 in this order
    int64_t command;
};

constexpr SkippedOverlayCase kSkippedOverlays[] = {{1, 1108}, {2, 1000}, {3, 1001}, {4, 1002}};

// Without the device's current record there is nothing to build on, so that record is skipped. The
// other three are still written and the call succeeds.
TEST_F(OverlayConfigTest, ARecordWhoseReadFailedIsNotWritten) {
    const auto config = read();
    for (const SkippedOverlayCase& c : kSkippedOverlays) {
        QXSIM_FailCall("QXNETSDK_GetConfig", c.failedGet, QXNETSDK_ERROR_TIMEOUT);
        QXSIM_JournalClear();
        EXPECT_EQ(write(*config), SDK_OK);
        EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", c.command).size(), 0u) << c.command;
        EXPECT_EQ(allCalls("QXNETSDK_SetConfig").size(), 3u) << c.command;
        QXSIM_ClearScripts();
    }
}

// Success means that at least one setting was accepted, so failure needs the overlay records and
// the mask calls to be refused together.
TEST_F(OverlayConfigTest, AWriteFailsOnlyWhenTheDeviceTookNothing) {
    const auto config = read();
    // The scripted refusals stay in force for repeated calls until the scripts are cleared, as one
    // SDK write makes several calls to the same function.
    for (const char* function : {"QXNETSDK_SetConfig", "QXNETSDK_SetPrivacyMaskingEnable",
                                 "QXNETSDK_SetPrivacyMasking", "QXNETSDK_DeletePrivacyMasking"})
        QXSIM_ScriptResult(function, 0, QXNETSDK_ERROR_NO_RIGHT, -1);
    EXPECT_EQ(write(*config), SDK_FAILED);
    QXSIM_ClearScripts();
    QXSIM_ScriptResult("QXNETSDK_SetConfig", 0, QXNETSDK_ERROR_NO_RIGHT, -1);
    EXPECT_EQ(write(*config), SDK_OK);  // the masks were taken
    EXPECT_EQ(SDK_SetOverlayConfig(-1, 0, config.get(), kWait), SDK_FAILED);
    EXPECT_EQ(SDK_SetOverlayConfig(login + 77, 0, config.get(), kWait), SDK_FAILED);
}

// Only the result is checked for unknown logins, so the record needs no fill.
TEST_F(OverlayConfigTest, UnknownLoginsAndNullRecordsFail) {
    for (int64_t unknown : {int64_t{-1}, int64_t{0}, login + 77}) {
        SDK_OVERLAY_CONFIG config;
        EXPECT_EQ(SDK_GetOverlayConfig(unknown, 0, &config, kWait), SDK_FAILED);
    }
    // Drops whatever the earlier calls left, so the empty journal speaks for the null records
    // alone.
    QXSIM_JournalClear();
    EXPECT_EQ(SDK_GetOverlayConfig(login, 0, nullptr, kWait), SDK_FAILED);
    EXPECT_EQ(SDK_SetOverlayConfig(login, 0, nullptr, kWait), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

// Missing masks must not stop the overlays from being read, and the record obtained this way must
// be accepted when written back.
TEST_F(OverlayConfigTest, AChannelWithoutMasksStillHasItsOverlays) {
    ASSERT_TRUE(QXSIM_SetPrivacyMasks(camera, 0, 0, nullptr, -1));
    const auto config = read();
    EXPECT_EQ(config->masksEnabled, 0);
    EXPECT_EQ(config->maskCount, 0);
    EXPECT_EQ(config->textOverlayCount, 2);
    EXPECT_EQ(write(*config), SDK_OK);
}

}  // namespace
}  // namespace keldan::test
