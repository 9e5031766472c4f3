// Windows opened, moved and closed by the host, their sources read and written, the state of a
// screen and the cameras the decoder offers.
#include "decoder_fixture.h"

namespace keldan::test {
namespace {

using WindowsTest = DecoderTest;

TEST_F(WindowsTest, OpensMovesAndClosesAWindow) {
    // Both outputs start at 99, so the 0 and 1 expected below can only come from the call writing
    // them.
    uint64_t window = 99, second = 99;
    ASSERT_EQ(
        SDK_OpenNvdWindow(login, "screen-2", 0, 0, 4096, 0x100000000LL + 4096, &window, &second),
        SDK_OK);
    EXPECT_EQ(window, 0u);
    EXPECT_EQ(second, 1u);
    const auto open = recordAs<SplitOpenRequest>("QXNETSDK_OpenSplitWindow");
    EXPECT_EQ(open.size, 28u);
    // screen-2 becomes channel 1 because channels count from 0. The same number picks the screen
    // in windowsOf(1) below.
    EXPECT_EQ(open.channel, 1);
    EXPECT_EQ(open.bottom, 4096u);  // low 32 bits
    EXPECT_EQ(callsOf("QXNETSDK_OpenSplitWindow")[0].args[1], 1000);

    // The window argument 0 is the number the open call returned. The simulated device's own
    // window list is then read to prove that the new rectangle took effect, not just that a
    // request was sent.
    EXPECT_EQ(SDK_MoveNvdWindow(login, "screen-2", 0, 4096, 4096, 8192, 8192), SDK_OK);
    const auto moved = windowsOf(1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].rect.left, 4096u);
    EXPECT_EQ(moved[0].rect.bottom, 8192u);
    EXPECT_EQ(recordAs<SplitMoveRequest>("QXNETSDK_SetSplitWindowRect").size, 32u);

    EXPECT_EQ(SDK_CloseNvdWindow(login, "screen-2", 0), SDK_OK);
    EXPECT_TRUE(windowsOf(1).empty());
    const auto closes = callsOf("QXNETSDK_CloseSplitWindow");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_STREQ(closes[0].texts[0], "screen-2");
    EXPECT_EQ(recordAs<SplitCloseWindowRequest>("QXNETSDK_CloseSplitWindow").size, 24u);
}

// An unknown screen name is not stopped before the library. It is sent as channel -1, the device
// refuses it, and the error is then read once.
TEST_F(WindowsTest, ARefusedOpenLeavesTheOutputsAndReadsTheError) {
    // Two different start values show both an unwanted write and a mix-up of the two outputs.
    uint64_t window = 99, second = 98;
    EXPECT_EQ(SDK_OpenNvdWindow(login, "no-such-screen", 0, 0, 10, 10, &window, &second),
              SDK_FAILED);
    EXPECT_EQ(window, 99u);
    EXPECT_EQ(second, 98u);
    EXPECT_EQ(recordAs<SplitOpenRequest>("QXNETSDK_OpenSplitWindow").channel, -1);
    EXPECT_EQ(journalFunctions(),
              (std::vector<std::string>{"QXNETSDK_OpenSplitWindow", "QXNETSDK_GetLastError"}));
}

// Window 42 was never opened and no-such-screen does not exist, yet the host gets SDK_OK for both.
// The journal shows the library call itself returned 0, so a host cannot learn from these two
// functions whether the device obeyed.
TEST_F(WindowsTest, CloseAndMoveAnswerZeroWhateverTheDeviceSays) {
    EXPECT_EQ(SDK_CloseNvdWindow(login, "screen-1", 42), SDK_OK);
    EXPECT_EQ(SDK_MoveNvdWindow(login, "no-such-screen", 42, 0, 0, 1, 1), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_CloseSplitWindow")[0].result, 0);
    EXPECT_EQ(recordAs<SplitMoveRequest>("QXNETSDK_SetSplitWindowRect").channel, -1);
}

// The error code depends on the function: SDK_SetNvdWindowPlay answers SDK_E_INVALID_ARGUMENT, the
// others here SDK_FAILED. The empty journal at the end proves that the pointers are checked before
// any library call is made.
TEST_F(WindowsTest, NullPointersGiveMinusOne) {
    uint64_t window = 0, second = 0;
    SDK_NVD_SOURCE_LIST list{};
    auto scene = std::make_unique<SDK_NVD_SCENE>();
    EXPECT_EQ(SDK_OpenNvdWindow(login, nullptr, 0, 0, 1, 1, &window, &second), SDK_FAILED);
    EXPECT_EQ(SDK_OpenNvdWindow(login, "screen-1", 0, 0, 1, 1, nullptr, &second), SDK_FAILED);
    EXPECT_EQ(SDK_OpenNvdWindow(login, "screen-1", 0, 0, 1, 1, &window, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_CloseNvdWindow(login, nullptr, 0), SDK_FAILED);
    EXPECT_EQ(SDK_MoveNvdWindow(login, nullptr, 0, 0, 0, 1, 1), SDK_FAILED);
    EXPECT_EQ(SDK_GetNvdWindowPlay(login, nullptr, 0, &list), SDK_FAILED);
    EXPECT_EQ(SDK_GetNvdWindowPlay(login, "screen-1", 0, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdWindowPlay(login, nullptr, 0, &list), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", 0, nullptr), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_GetNvdScene(login, nullptr, scene.get()), SDK_FAILED);
    EXPECT_EQ(SDK_GetNvdScene(login, "screen-1", nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_GetNvdEncodeChan(login, nullptr), SDK_FAILED);
    EXPECT_TRUE(journalFunctions().empty());
}

// A source URL and the text expected in the address field of the record made from it.
struct UrlCase {
    const char* url;
    const char* address;
};

constexpr UrlCase kUrls[] = {
    {"rtsp://10.2.3.4:554/stream/main", "10.2.3.4:554"},
    {"rtsp://10.2.3.4:554", ""},
    {"rtsp:/", ""},
    {"rtsp://", ""},
    {"rtsp:///x", ""},
    {"rtsp://camera-with-a-long-name.example:8554/x", "camera-with-a-l"},
};

// All cases write to the same window, and each write replaces the sources before it, which is why
// one source is expected every time.
TEST_F(WindowsTest, AUrlSourceCarriesTheAddressPartAndTheWholeUrl) {
    const int32_t window = openWindow(0);
    for (const UrlCase& c : kUrls) {
        SDK_NVD_SOURCE_LIST list{};
        list.count = 1;
        // The dwell is given in 64 bits but the record keeps the low 32: 0x100000007 arrives as 7.
        list.sources[0] = urlSource(c.url, 0x100000007LL);
        ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, &list), SDK_OK) << c.url;
        const auto sources = sourcesOf(0, static_cast<uint32_t>(window));
        ASSERT_EQ(sources.size(), 1u) << c.url;
        const TourSourceRecord& record = sources[0];
        EXPECT_STREQ(record.address, c.address) << c.url;
        EXPECT_STREQ(record.url, c.url) << c.url;
        EXPECT_EQ(record.size, 5780u);
        EXPECT_EQ(record.value4, 1u);
        EXPECT_EQ(record.urlMode, 148u);
        // This is the character '0', not the number zero that an address source has in the same
        // field.
        EXPECT_EQ(record.urlFlag, '0');
        // 554 is expected for every URL, also for the one that names port 8554, so this value does
        // not come from the URL.
        EXPECT_EQ(record.value212, 554u);
        EXPECT_EQ(record.value124, 8u);
        EXPECT_EQ(record.dwell, 7);
        EXPECT_STREQ(record.userName, "viewer");
        EXPECT_STREQ(record.password, "Wall-Pass");
        EXPECT_EQ(record.valueA, 0);
    }
}

// The URL takes up its whole field and has no NUL, so only the field's size can end the read. If
// the read ran on into reserved132, its 'x' bytes would make the result longer than 128. The
// address stays empty because no slash follows the prefix.
TEST_F(WindowsTest, AUrlThatFillsItsFieldIsReadNoFurther) {
    const int32_t window = openWindow(0);
    SDK_NVD_SOURCE_LIST list{};
    list.count = 1;
    list.sources[0] = urlSource("", 1);
    std::memset(list.sources[0].address, 'u', sizeof list.sources[0].address);
    std::memcpy(list.sources[0].address, "rtsp://", 7);
    std::memset(list.sources[0].reserved132, 'x', sizeof list.sources[0].reserved132);
    ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, &list), SDK_OK);
    const auto sources = sourcesOf(0, static_cast<uint32_t>(window));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(std::string(sources[0].url).size(), 128u);
    EXPECT_STREQ(sources[0].address, "");
}

TEST_F(WindowsTest, AnAddressSourceCarriesItsValuesAndCredentials) {
    const int32_t window = openWindow(0);
    SDK_NVD_SOURCE_LIST list{};
    list.count = 1;
    SDK_NVD_SOURCE& source = list.sources[0];
    source = deviceSource("10.40.0.7", 12);
    source.kind = 9;  // every kind but 3 is an address
    // Only the low 32 bits reach the record, so 0x100000011 arrives as 0x11. The negative valueB
    // on the next line checks that the sign survives the same narrowing.
    source.valueA = 0x100000011LL;
    source.valueB = -2;
    source.valueC = 33;
    // Credentials that fill their 16 bytes: each stays in its own field.
    std::memset(source.userName, 'u', sizeof source.userName);
    std::memset(source.password, 'p', sizeof source.password);

    ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, &list), SDK_OK);

    const auto sources = sourcesOf(0, static_cast<uint32_t>(window));
    ASSERT_EQ(sources.size(), 1u);
    const TourSourceRecord& record = sources[0];
    EXPECT_STREQ(record.address, "10.40.0.7");
    EXPECT_EQ(record.valueA, 0x11);
    EXPECT_EQ(record.valueB, -2);
    EXPECT_EQ(record.valueC, 33);
    EXPECT_EQ(record.urlMode, 0u);
    EXPECT_EQ(record.urlFlag, 0);
    EXPECT_EQ(record.value212, 554u);
    EXPECT_EQ(record.value124, 8u);
    EXPECT_EQ(record.dwell, 12);
    // All 16 characters arrive and none of the password's follow, so the record ends the name
    // itself even when the host's field has no NUL. Reading back is tighter and keeps 15.
    EXPECT_EQ(std::string(record.userName), std::string(16, 'u'));
    EXPECT_EQ(std::string(record.password), std::string(16, 'p'));
    EXPECT_STREQ(record.url, "");
    const auto request = recordAs<TourSourceSetRequest>("QXNETSDK_SetTourSource");
    EXPECT_EQ(request.size, 32u);
    EXPECT_EQ(request.channel, 0);
    EXPECT_EQ(request.window, uint32_t(window));
    EXPECT_EQ(request.count, 1u);
    EXPECT_EQ(callsOf("QXNETSDK_SetTourSource")[0].args[1], 1000);
}

// The count is checked before the screen name, and zero and negative counts are refused alike. The
// journal is checked once at the end and covers all three calls.
TEST_F(WindowsTest, WritingNoSourcesIsAnInvalidArgumentBeforeAnyLookup) {
    SDK_NVD_SOURCE_LIST list{};
    list.count = 0;
    EXPECT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", 0, &list), SDK_E_INVALID_ARGUMENT);
    list.count = -1;
    EXPECT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", 0, &list), SDK_E_INVALID_ARGUMENT);
    list.count = 1;
    // A valid count gets as far as the name lookup. An unknown screen then answers SDK_OK and
    // sends nothing, unlike opening and moving, which send channel -1.
    EXPECT_EQ(SDK_SetNvdWindowPlay(login, "no-such-screen", 0, &list), SDK_OK);
    EXPECT_TRUE(journalFunctions().empty());
}

TEST_F(WindowsTest, AtMost48SourcesAreWritten) {
    const int32_t window = openWindow(0);
    auto list = std::make_unique<SDK_NVD_SOURCE_LIST>();
    // A count above the list's 48 slots is not an error: it is cut to 48 and the write goes ahead.
    // Using the host's 1000 as it stands would read far past the end of sources.
    list->count = 1000;
    for (SDK_NVD_SOURCE& source : list->sources)
        source = deviceSource("10.40.0.8", 1);
    ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, list.get()), SDK_OK);
    EXPECT_EQ(recordAs<TourSourceSetRequest>("QXNETSDK_SetTourSource").count, 48u);
    EXPECT_EQ(sourcesOf(0, static_cast<uint32_t>(window)).size(), 48u);
}

TEST_F(WindowsTest, ReadsAWindowsSourcesBack) {
    const int32_t window = openWindow(0);
    SDK_NVD_SOURCE_LIST list{};
    list.count = 2;
    list.sources[0] = urlSource("rtsp://10.2.3.4/one", 4);
    list.sources[1] = deviceSource("10.40.0.9", 6);
    ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, &list), SDK_OK);
    // Drops the calls made while preparing the window, so the query examined below belongs to the
    // read.
    QXSIM_JournalClear();

    SDK_NVD_SOURCE_LIST read{};
    // 77 is a marker. Reading leaves kind alone, so a host must not take the kind of a source from
    // a list it has read back.
    read.sources[0].kind = 77;
    // The window number is narrowed as well: with 0x100000000 added, the query still asks for the
    // window that was opened.
    ASSERT_EQ(SDK_GetNvdWindowPlay(login, "screen-1", 0x100000000LL + window, &read), SDK_OK);

    ASSERT_EQ(read.count, 2);
    EXPECT_STREQ(read.sources[0].address, "rtsp://10.2.3.4/one");  // the URL field
    EXPECT_EQ(read.sources[0].kind, 77);                           // not written
    EXPECT_EQ(read.sources[0].dwell, 4);
    EXPECT_STREQ(read.sources[0].userName, "viewer");
    EXPECT_STREQ(read.sources[1].address, "");  // an address source has no URL
    EXPECT_EQ(read.sources[1].valueB, 2);
    EXPECT_EQ(read.sources[1].valueC, 3);
    const auto query = recordAs<TourSourceQuery>("QXNETSDK_GetTourSource");
    EXPECT_EQ(query.size, 24u);
    EXPECT_EQ(query.channel, 0);
    EXPECT_EQ(query.window, uint32_t(window));
    EXPECT_STREQ(callsOf("QXNETSDK_GetTourSource")[0].texts[0], "screen-1");
    EXPECT_EQ(callsOf("QXNETSDK_GetTourSource")[0].args[1], 3000);
}

// The record's text fields are filled to the last byte, so there is no NUL to stop at when they
// are copied into the host's fields.
TEST_F(WindowsTest, ReadingCredentialsThatFillTheDeviceFieldsStaysInTheHostFields) {
    const int32_t window = openWindow(0);
    TourSourceRecord record{};
    record.size = sizeof record;
    std::memset(record.userName, 'u', sizeof record.userName);
    std::memset(record.password, 'p', sizeof record.password);
    std::memset(record.url, 'r', sizeof record.url);
    // The record goes straight to the library, so the simulated device holds the filled fields
    // exactly as they are built here.
    ASSERT_TRUE(QXNETSDK_SetSplitSource(login, 0, static_cast<uint32_t>(window), &record, 1, 10));
    SDK_NVD_SOURCE_LIST read{};
    ASSERT_EQ(SDK_GetNvdWindowPlay(login, "screen-1", window, &read), SDK_OK);
    ASSERT_EQ(read.count, 1);
    // The last byte of each host field is kept for the NUL: 15 of 16 characters for the name and
    // password, 127 of 128 for the URL.
    EXPECT_EQ(std::string(read.sources[0].userName), std::string(15, 'u'));
    EXPECT_EQ(std::string(read.sources[0].password), std::string(15, 'p'));
    EXPECT_EQ(std::string(read.sources[0].address), std::string(127, 'r'));
}

// Both calls answer SDK_OK, so only the count tells them apart. An unknown screen ends before any
// library call and leaves the 5, while a query that fails sets the count to 0. A host that reuses
// a list can therefore see old sources after naming a wrong screen.
TEST_F(WindowsTest, ReadingAnUnknownScreenLeavesTheListAndAFailedQueryEmptiesIt) {
    SDK_NVD_SOURCE_LIST list{};
    list.count = 5;
    EXPECT_EQ(SDK_GetNvdWindowPlay(login, "no-such-screen", 0, &list), SDK_OK);
    EXPECT_EQ(list.count, 5);
    EXPECT_TRUE(journalFunctions().empty());
    EXPECT_EQ(SDK_GetNvdWindowPlay(login, "screen-1", 3, &list), SDK_OK);  // no such window
    EXPECT_EQ(list.count, 0);
}

// The device holds two sources, but the quirks make it report more than the list has slots for.
// The host gets 48, so a loop up to count stays inside the list. The number a device reports must
// be limited before it is used as an index or a length.
TEST_F(WindowsTest, CountsTheDeviceWritesStayInsideTheSlots) {
    const int32_t window = openWindow(0);
    SDK_NVD_SOURCE_LIST given{};
    given.count = 2;
    given.sources[0] = deviceSource("10.40.0.10", 1);
    given.sources[1] = deviceSource("10.40.0.11", 1);
    ASSERT_EQ(SDK_SetNvdWindowPlay(login, "screen-1", window, &given), SDK_OK);
    QXSIM_DECODER_QUIRKS quirks{-1, -1, -1, 7, 5000, -1, -1};
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));

    SDK_NVD_SOURCE_LIST read{};
    ASSERT_EQ(SDK_GetNvdWindowPlay(login, "screen-1", window, &read), SDK_OK);
    EXPECT_EQ(read.count, 48);
}

TEST_F(WindowsTest, TheSceneListsWindowsAndAsksEachByItsPosition) {
    ASSERT_EQ(openWindow(1, 0, 0, 4096, 8192), 0);
    ASSERT_EQ(openWindow(1, 4096, 0, 8192, 8192), 1);
    // Windows 5 and 9: open up to 9 and close the others.
    for (int i = 2; i < 10; ++i)
        openWindow(1);
    // Windows 0 to 9 are open at this point. Closing these eight leaves 5 and 9, whose numbers
    // differ from their positions 0 and 1 in the list.
    for (uint32_t i : {0u, 1u, 2u, 3u, 4u, 6u, 7u, 8u})
        ASSERT_EQ(SDK_CloseNvdWindow(login, "screen-2", i), SDK_OK);
    TourSourceRecord shown{};
    shown.size = sizeof shown;
    std::snprintf(shown.address, sizeof shown.address, "10.40.0.12");
    shown.valueA = 4;
    shown.dwell = 30;
    ASSERT_TRUE(QXNETSDK_SetSplitSource(login, 1, 9, &shown, 1, 10));
    QXSIM_JournalClear();
    auto scene = std::make_unique<SDK_NVD_SCENE>();
    scene->windows[0].sources[0].dwell = 55;

    ASSERT_EQ(SDK_GetNvdScene(login, "screen-2", scene.get()), SDK_OK);

    ASSERT_EQ(scene->windowCount, 2);
    EXPECT_EQ(scene->windows[0].window, 5);
    EXPECT_EQ(scene->windows[1].window, 9);
    EXPECT_EQ(scene->windows[0].value, 7);
    EXPECT_EQ(scene->windows[0].right, 4096);
    EXPECT_EQ(scene->windows[0].sourceCount, 0);  // window 5 shows nothing
    ASSERT_EQ(scene->windows[1].sourceCount, 1);
    const SDK_NVD_SOURCE& source = scene->windows[1].sources[0];
    EXPECT_EQ(source.kind, SDK_NVD_SOURCE_DEVICE);
    EXPECT_STREQ(source.address, "10.40.0.12");
    EXPECT_EQ(source.valueA, 4);
    EXPECT_EQ(source.dwell, 0);  // not written
    const auto queries = callsOf("QXNETSDK_GetTourSource");
    ASSERT_EQ(queries.size(), 2u);
    // The queries carry positions 0 and 1, not window numbers 5 and 9, and pass no screen name.
    // The source set on window 9 still ends up in the second entry. SDK_GetNvdWindowPlay differs:
    // it sends the window number together with the name.
    EXPECT_EQ(recordAs<TourSourceQuery>("QXNETSDK_GetTourSource", 0).window, 0u);
    EXPECT_EQ(recordAs<TourSourceQuery>("QXNETSDK_GetTourSource", 1).window, 1u);
    EXPECT_EQ(queries[0].textIsNull[0], 1);
    // The error is read after both queries, also after the one for the window that has a source,
    // so its presence in the journal does not mean that a query failed.
    EXPECT_EQ(journalFunctions(),
              (std::vector<std::string>{"QXNETSDK_OperateSplit", "QXNETSDK_GetTourSource",
                                        "QXNETSDK_GetLastError", "QXNETSDK_GetTourSource",
                                        "QXNETSDK_GetLastError"}));
}

// A screen without windows and an unknown screen give the same SDK_FAILED, and both are put to the
// library first, hence the two calls counted below.
TEST_F(WindowsTest, TheSceneReadsAtMost16WindowsAndNoneIsMinusOne) {
    auto scene = std::make_unique<SDK_NVD_SCENE>();
    EXPECT_EQ(SDK_GetNvdScene(login, "screen-1", scene.get()), SDK_FAILED);
    EXPECT_EQ(SDK_GetNvdScene(login, "no-such-screen", scene.get()), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_OperateSplit").size(), 2u);
    // Twenty windows are more than the 16 slots of the scene. The list is cut there without an
    // error, and the last slot, index 15, holds window 15.
    for (int i = 0; i < 20; ++i)
        openWindow(0);
    QXSIM_DECODER_QUIRKS quirks{-1, -1, 90, -1, -1, -1, -1};
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));
    ASSERT_EQ(SDK_GetNvdScene(login, "screen-1", scene.get()), SDK_OK);
    EXPECT_EQ(scene->windowCount, 16);
    EXPECT_EQ(scene->windows[15].window, 15);
}

TEST_F(WindowsTest, ListsTheCamerasTheDecoderOffers) {
    std::vector<QXSIM_DECODER_CAMERA> cameras(3);
    for (size_t i = 0; i < 3; ++i) {
        cameras[i].channel = static_cast<int32_t>(10 + i);
        // The middle camera is not listed. It is skipped and leaves no gap: the host's second
        // entry is the third camera, with channel 12.
        cameras[i].listed = i == 1 ? 0 : 1;
        std::snprintf(cameras[i].cameraId, sizeof cameras[i].cameraId, "cam-%zu", i);
    }
    // An id that fills its field has no NUL. The host's copy is cut to 255 characters so that it
    // can end with one.
    std::memset(cameras[2].cameraId, 'c', sizeof cameras[2].cameraId);
    ASSERT_TRUE(QXSIM_SetDecoderCameras(decoder, cameras.data(), 3));
    auto channels = std::make_unique<SDK_NVD_ENCODE_CHANNELS>();

    ASSERT_EQ(SDK_GetNvdEncodeChan(login, channels.get()), SDK_OK);

    ASSERT_EQ(channels->count, 2);
    EXPECT_EQ(channels->channels[0].channel, 10);
    EXPECT_STREQ(channels->channels[0].cameraId, "cam-0");
    EXPECT_EQ(channels->channels[1].channel, 12);
    EXPECT_EQ(std::string(channels->channels[1].cameraId), std::string(255, 'c'));
    EXPECT_EQ(recordAs<uint32_t>("QXNETSDK_MatrixGetCameras"), 4u);
}

TEST_F(WindowsTest, CamerasBeyondTheSlotsAreNotReadAndAFailureLeavesTheRecord) {
    QXSIM_DECODER_QUIRKS quirks{-1, -1, -1, -1, -1, -1, 100000};
    ASSERT_TRUE(QXSIM_SetDecoderQuirks(decoder, &quirks));
    auto channels = std::make_unique<SDK_NVD_ENCODE_CHANNELS>();
    ASSERT_EQ(SDK_GetNvdEncodeChan(login, channels.get()), SDK_OK);
    // The 100000 set in the quirks does not reach the host as a count, which would send its loop
    // far beyond the channels array.
    EXPECT_EQ(channels->count, 4);
    // 123 marks the record before a call that is made to fail. The host still gets SDK_OK and the
    // record is untouched, so a reused record keeps its earlier cameras and the result does not
    // show it.
    channels->count = 123;
    QXSIM_FailCall("QXNETSDK_MatrixGetCameras", 1, QXNETSDK_ERROR_TIMEOUT);
    ASSERT_EQ(SDK_GetNvdEncodeChan(login, channels.get()), SDK_OK);
    EXPECT_EQ(channels->count, 123);
}

}  // namespace
}  // namespace keldan::test
