// What a video-wall decoder answers about its screens: the windows of a screen (any number, any
// rectangles and values), a window's sources (each a device record of any bytes, its texts
// filling their fields without a NUL), the cameras it offers and the outputs of its cards (any
// ranges, caps of any values), and counts it reports larger than what it wrote, or than the
// reply holds, or negative. The host's record gets what the device wrote within the counts and
// the host's room, each field as the record must carry it; slots the device counted but did
// not fill read as empty, and every byte the adapter does not write stays as the host had it.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decoder_ground.h"
#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::expectText;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::HostRecords;
using keldan::fuzz::same;
using keldan::fuzz::StandInDevice;

constexpr int64_t kWait = 1000;
// Armed for the camera and card queries when an input makes them fail; both checks still expect
// SDK_OK from the adapter and an untouched record.
constexpr uint32_t kDeviceError = 0x80000068;

// A count the device reports in place of its own: mostly none (-1), else small or any.
int32_t quirk(FuzzInput& input) {
    const uint8_t choice = input.u8();
    // 160 of the 256 choices give -1. The next 64 give each value from 0 to 63 once, as 0xA0 % 64
    // is 32 and 0xC0 % 64 is 0. The rest may be negative, which reported() reads as no quirk, just
    // like -1.
    if (choice < 0xA0) return -1;
    return choice < 0xE0 ? choice % 64 : input.i32();
}

// ---- The decoder's screens, windows and sources --------------------------------------------

TourSourceRecord sourceOf(FuzzInput& input) {
    TourSourceRecord source{};
    source.size = sizeof source;
    // Bits 0 to 3 each fill one text and bit 4 fills the numbers; the top two bits give zero to
    // three patches. Fields that are not chosen stay zero.
    const uint8_t fields = input.u8();
    if (fields & 1) keldan::fuzz::fillText(source.address, sizeof source.address, input);
    if (fields & 2) keldan::fuzz::fillText(source.url, sizeof source.url, input);
    if (fields & 4) keldan::fuzz::fillText(source.userName, sizeof source.userName, input);
    if (fields & 8) keldan::fuzz::fillText(source.password, sizeof source.password, input);
    if (fields & 0x10) {
        source.valueA = input.i32();
        source.valueB = input.i32();
        source.valueC = input.i32();
        source.dwell = input.i32();
    }
    for (uint8_t patches = fields >> 6; patches > 0; --patches)
        keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&source), sizeof source}, input);
    // A patch can land on any part of the record, the size included, so the size is set again
    // before the record goes to the device.
    source.size = sizeof source;
    return source;
}

WindowRect rectOf(FuzzInput& input) {
    // Any four values, so right may lie left of left and bottom above top. The braces fix the
    // order of the four reads, which keeps an input's meaning stable.
    if (input.flag()) return WindowRect{input.u32(), input.u32(), input.u32(), input.u32()};
    const uint32_t left = input.u8() * 32u;
    const uint32_t top = input.u8() * 32u;
    // The added 1 keeps this rectangle at least one unit wide and high: left 64 with a zero byte
    // gives right 65.
    return WindowRect{left, top, left + 1 + input.u8() * 32u, top + 1 + input.u8() * 32u};
}

// Windows on the screens, some with sources.
void openWindows(FuzzInput& input) {
    const StandInDevice& device = keldan::fuzz::decoder();
    // The screens outlive an input, so windows left by the previous one must go first, or a result
    // would depend on what ran before.
    keldan::fuzz::resetScreens();
    for (size_t k = 0; k < keldan::fuzz::kScreens; ++k) {
        const auto channel = static_cast<int32_t>(k);
        for (uint8_t windows = input.u8() % 20; windows > 0; --windows) {
            const WindowRect rect = rectOf(input);
            const int32_t number =
                QXSIM_OpenDecoderWindow(device.device, channel, &rect, input.i32());
            check(number >= 0);
            std::vector<TourSourceRecord> sources(input.u8() % 6);
            for (TourSourceRecord& source : sources)
                source = sourceOf(input);
            // A window without sources stays on the screen. Scenes need such windows to reach the
            // case where the device claims a source it does not hold.
            if (sources.empty()) continue;
            check(QXNETSDK_SetSplitSource(device.login, channel, static_cast<uint32_t>(number),
                                          sources.data(), static_cast<int32_t>(sources.size()),
                                          kWait));
        }
    }
}

// A screen the host names: one of the decoder's, or one it does not have.
std::string screenOf(FuzzInput& input) {
    const uint8_t choice = input.u8();
    // 240 of the 256 choices name a screen of the decoder; the others exercise the path where
    // channelOf finds no match.
    if (choice < 0xF0) return keldan::fuzz::screenId(choice % keldan::fuzz::kScreens);
    return choice & 1 ? "screen-9" : "";
}

// Turns a screen's id back into its channel by trying each id the decoder has. The -1 for no match
// is what the reads test to expect an untouched record, and it is also passed on to windowsOf.
int32_t channelOf(const std::string& id) {
    for (size_t k = 0; k < keldan::fuzz::kScreens; ++k) {
        if (keldan::fuzz::screenId(k) == id) return static_cast<int32_t>(k);
    }
    return -1;
}

// The decoder's windows of a screen and sources of a window, as it holds them now.
std::vector<QXSIM_DECODER_WINDOW> windowsOf(int32_t channel) {
    // One buffer of the largest size is made on the first call and kept for the whole run, so each
    // input avoids that allocation. The next call overwrites it, which is why the result is
    // returned as a copy.
    static std::vector<QXSIM_DECODER_WINDOW>* const all =
        new std::vector<QXSIM_DECODER_WINDOW>(QXSIM_DECODER_MAX_WINDOWS);
    const int32_t count = QXSIM_DecoderWindows(keldan::fuzz::decoder().device, channel, all->data(),
                                               QXSIM_DECODER_MAX_WINDOWS);
    return {all->begin(), all->begin() + std::max(count, 0)};
}

std::vector<TourSourceRecord> sourcesOf(int32_t channel, uint32_t window) {
    static std::vector<TourSourceRecord>* const all =
        new std::vector<TourSourceRecord>(QXSIM_DECODER_MAX_SOURCES);
    const int32_t count = QXSIM_DecoderWindowSources(
        keldan::fuzz::decoder().device, channel, window, all->data(), QXSIM_DECODER_MAX_SOURCES);
    return {all->begin(), all->begin() + std::max(count, 0)};
}

// A slot the device counted but did not fill: its size, as the adapter set it.
TourSourceRecord emptySlot() {
    TourSourceRecord slot{};
    slot.size = sizeof slot;
    return slot;
}

// What the device writes as the number of lists and of sources: its own counts or the
// reported ones.
uint32_t reported(int32_t quirk, uint32_t own) {
    // Zero is a real quirk and replaces the own count; only negative values fall back to it. With
    // an own count of 2, a quirk of 7 gives 7, 0 gives 0 and -5 gives 2.
    return quirk >= 0 ? static_cast<uint32_t>(quirk) : own;
}

// ---- A window's sources ----------------------------------------------------------------------

void windowSources(FuzzInput& input, const QXSIM_DECODER_QUIRKS& quirks) {
    const std::string screen = screenOf(input);
    const int32_t channel = channelOf(screen);
    const std::vector<QXSIM_DECODER_WINDOW> windows = windowsOf(channel);
    const uint8_t choice = input.u8();
    // With windows open, most choices take one of them; otherwise any number is tried. That number
    // may happen to match an open window, so whether it is known is worked out from the list below
    // and not from this choice.
    const uint32_t window =
        !windows.empty() && choice < 0xE0 ? windows[choice % windows.size()].window : input.u32();
    const HostRecords<SDK_NVD_SOURCE_LIST> records;
    SDK_NVD_SOURCE_LIST* const host = records.host;
    check(SDK_GetNvdWindowPlay(keldan::fuzz::decoder().login, screen.c_str(), window, host) ==
          SDK_OK);
    SDK_NVD_SOURCE_LIST* const expected = records.expected;
    // For a screen the decoder does not have, the call still answers SDK_OK, but not even the
    // count in the host's record may change.
    if (channel < 0) {
        check(same(*host, *expected));
        return;
    }
    const bool known = std::any_of(windows.begin(), windows.end(),
                                   [&](const auto& listed) { return listed.window == window; });
    const std::vector<TourSourceRecord> sources = sourcesOf(channel, window);
    // A window the device does not know fails the query: the counts stay 0.
    const uint32_t lists = known ? reported(quirks.listsReturned, 1) : 0;
    const uint32_t counted =
        known ? reported(quirks.sourcesReturned, static_cast<uint32_t>(sources.size())) : 0;
    // Any number of lists but 0 is accepted here, whereas scene() needs exactly one. The source
    // count is then cut to the host's room: with three sources held and five reported, slots 3 and
    // 4 are expected too, filled from the empty slot, if the room allows.
    const size_t count = lists == 0 ? 0 : std::min<size_t>(counted, SDK_NVD_MAX_SOURCES);
    expected->count = static_cast<int64_t>(count);
    const TourSourceRecord empty = emptySlot();
    for (size_t j = 0; j < count; ++j) {
        const TourSourceRecord& device = j < sources.size() ? sources[j] : empty;
        SDK_NVD_SOURCE& source = expected->sources[j];
        // The host's address comes from the device's url here, while scene() takes it from the
        // device's address. Swapping the two would break one of the checks.
        expectText(source.address, sizeof source.address, device.url, sizeof device.url);
        source.valueA = device.valueA;
        expectText(source.userName, device.userName);
        expectText(source.password, device.password);
        source.valueB = device.valueB;
        source.valueC = device.valueC;
        source.dwell = device.dwell;
    }
    check(same(*host, *expected));
}

// ---- A screen's scene ------------------------------------------------------------------------

void scene(FuzzInput& input, const QXSIM_DECODER_QUIRKS& quirks) {
    const std::string screen = screenOf(input);
    const int32_t channel = channelOf(screen);
    const std::vector<QXSIM_DECODER_WINDOW> windows = windowsOf(channel);
    const HostRecords<SDK_NVD_SCENE> records;
    SDK_NVD_SCENE* const host = records.host;
    const int64_t result = SDK_GetNvdScene(keldan::fuzz::decoder().login, screen.c_str(), host);
    SDK_NVD_SCENE* const expected = records.expected;
    // What the device can really fill: its windows, up to the number the adapter reads at once.
    // Slots counted beyond this are compared with an all-zero window.
    const size_t written = std::min<size_t>(windows.size(), SDK_NVD_MAX_READ_WINDOWS);
    const int32_t listed = channel < 0                   ? 0
                           : quirks.windowsReturned >= 0 ? quirks.windowsReturned
                                                         : static_cast<int32_t>(written);
    // The reported number may be negative or far too large; the clamp bounds both the loop and the
    // expected count. Two windows with a reported 5 give count 5, if the room allows, with slots 2
    // to 4 zero.
    const size_t count = static_cast<size_t>(std::clamp(listed, 0, SDK_NVD_MAX_READ_WINDOWS));
    // Unlike the other reads, a scene with nothing to show is a failure, whether the screen is
    // unknown, has no windows or the device reports 0. The host's record must then be untouched.
    if (count == 0) {
        check(result == SDK_FAILED && same(*host, *expected));
        return;
    }
    check(result == SDK_OK);
    expected->windowCount = static_cast<int64_t>(count);
    const QXSIM_DECODER_WINDOW none{};
    for (size_t i = 0; i < count; ++i) {
        const QXSIM_DECODER_WINDOW& device = i < written ? windows[i] : none;
        SDK_NVD_WINDOW& window = expected->windows[i];
        window.window = device.window;
        window.value = device.value;
        window.left = static_cast<int32_t>(device.rect.left);
        window.top = static_cast<int32_t>(device.rect.top);
        window.right = static_cast<int32_t>(device.rect.right);
        window.bottom = static_cast<int32_t>(device.rect.bottom);
        // The source query names the window by its position among the screen's windows.
        const bool queried = i < windows.size();
        const uint32_t lists = queried ? reported(quirks.listsReturned, 1) : 0;
        // The own count is at most 1 even for a window with several sources, since a scene carries
        // only the one being shown.
        const uint32_t sources =
            queried ? reported(quirks.sourcesReturned, windows[i].sourceCount > 0 ? 1 : 0) : 0;
        // Only a reply of exactly one list with one source is taken. Reports of 2 lists or 5
        // sources leave the window's source count and sources as the host had them, though its
        // number, value and rectangle are still written.
        if (lists != 1 || sources != 1) continue;
        // The empty slot is used when the device reports one source for a window that holds none;
        // the host then gets one source with empty texts and zero numbers.
        const TourSourceRecord shown =
            queried && windows[i].sourceCount > 0 ? windows[i].shown : emptySlot();
        window.sourceCount = 1;
        SDK_NVD_SOURCE& source = window.sources[0];
        source.kind = SDK_NVD_SOURCE_DEVICE;
        expectText(source.address, sizeof source.address, shown.address, sizeof shown.address);
        source.valueA = shown.valueA;
        expectText(source.userName, shown.userName);
        expectText(source.password, shown.password);
        source.valueB = shown.valueB;
        // The dwell is not carried into a scene, so its bytes in the host's record must stay as
        // they were; windowSources() does expect it.
        source.valueC = shown.valueC;
    }
    check(same(*host, *expected));
}

// ---- Cameras ---------------------------------------------------------------------------------

void cameras(FuzzInput& input, const QXSIM_DECODER_QUIRKS& quirks) {
    const StandInDevice& device = keldan::fuzz::decoder();
    std::vector<QXSIM_DECODER_CAMERA> offered(input.u8());
    for (QXSIM_DECODER_CAMERA& camera : offered) {
        const uint8_t shape = input.u8();
        keldan::fuzz::fillText(camera.cameraId, sizeof camera.cameraId, input);
        camera.channel = (shape & 1) ? input.i32() : shape >> 1;
        // Three of four shapes give a listed camera. The others take any number, so values such as
        // 2 or -1 show that only exactly 1 counts as listed.
        camera.listed = (shape & 6) != 0 ? 1 : input.i32();
    }
    check(QXSIM_SetDecoderCameras(device.device, offered.data(),
                                  static_cast<int32_t>(offered.size())));
    const bool fails = input.u8() >= 0xF0;
    // The failure has to be armed before the adapter makes its query, and after the cameras are
    // set.
    if (fails) QXSIM_FailCall("QXNETSDK_MatrixGetCameras", 1, kDeviceError);
    const HostRecords<SDK_NVD_ENCODE_CHANNELS> records;
    SDK_NVD_ENCODE_CHANNELS* const host = records.host;
    check(SDK_GetNvdEncodeChan(device.login, host) == SDK_OK);
    SDK_NVD_ENCODE_CHANNELS* const expected = records.expected;
    if (!fails) {
        const uint32_t returned =
            reported(quirks.camerasReturned, static_cast<uint32_t>(offered.size()));
        // The host's room limits the slots read, not the cameras kept, so unlisted cameras use up
        // room as well. For listed values 1, 0, 1 and a reported 2, only the first camera is
        // expected and the count is 1.
        const size_t read = std::min<size_t>(returned, SDK_NVD_MAX_CAMERAS);
        size_t count = 0;
        // Slots reported beyond the offered cameras hold none that is listed, so they add nothing
        // to the count.
        for (size_t i = 0; i < read && i < offered.size(); ++i) {
            if (offered[i].listed != 1) continue;
            // Listed cameras are packed without gaps, so a camera's place in the host's record can
            // be lower than its place in the device's reply.
            SDK_NVD_ENCODE_CHANNEL& channel = expected->channels[count++];
            channel.channel = offered[i].channel;
            expectText(channel.cameraId, offered[i].cameraId);
        }
        // A query that succeeds writes the count even when it is 0; one that fails leaves the
        // host's old count in place.
        expected->count = static_cast<int64_t>(count);
    }
    check(same(*host, *expected));
}

// ---- Outputs ---------------------------------------------------------------------------------

int32_t outputChannel(FuzzInput& input) {
    const uint8_t choice = input.u8();
    // Mostly -4 to 35, so ranges start below zero, overlap and repeat between cards: choice 45
    // gives 45 % 40 - 4 = 1. The rest are any value, up to the limits of the type.
    return choice < 0xE0 ? choice % 40 - 4 : input.i32();
}

void outputs(FuzzInput& input, const QXSIM_DECODER_QUIRKS& quirks) {
    const StandInDevice& device = keldan::fuzz::decoder();
    std::vector<QXSIM_DECODER_CARD> cards(input.u8() % 8);
    for (QXSIM_DECODER_CARD& card : cards) {
        const uint8_t shape = input.u8();
        card.present = (shape & 1) ? 1 : input.i32();
        card.flags = (shape & 2) ? QXNETSDK_CARD_HAS_OUTPUTS : input.u8();
        card.outputCount = (shape & 4) ? 4 : input.i32();
        card.firstOutput = outputChannel(input);
        // With bit 3 set, shape % 16 is 8 to 15, so the range has a modest length. Otherwise the
        // end is drawn on its own and may lie before the start, which makes the card one to skip.
        card.lastOutput =
            (shape & 8) ? keldan::fuzz::after(card.firstOutput, shape % 16) : outputChannel(input);
    }
    check(QXSIM_SetDecoderCards(device.device, cards.data(), static_cast<int32_t>(cards.size())));
    for (uint8_t caps = input.u8() % 4; caps > 0; --caps) {
        const int32_t output = outputChannel(input);
        QXSIM_SetDecoderOutputCaps(device.device, output, input.i32(), input.i32());
    }
    const bool fails = input.u8() >= 0xF0;
    if (fails) QXSIM_FailCall("QXNETSDK_QueryMatrixCardInfo", 1, kDeviceError);
    const HostRecords<SDK_NVD_VIDEO_OUT> records;
    SDK_NVD_VIDEO_OUT* const host = records.host;
    check(SDK_GetNvdVideoOutCfg(device.login, host) == SDK_OK);
    SDK_NVD_VIDEO_OUT* const expected = records.expected;
    if (!fails) {
        const size_t written = std::min<size_t>(cards.size(), QXNETSDK_MATRIX_CARDS);
        const int32_t counted =
            quirks.cardsReported >= 0 ? quirks.cardsReported : static_cast<int32_t>(written);
        // A count above the reply's card slots is cut to them. Slots past the cards really written
        // hold no card, so the loop below ends at whichever number is smaller.
        const size_t cardCount =
            static_cast<size_t>(std::clamp<int32_t>(counted, 0, QXNETSDK_MATRIX_CARDS));
        size_t n = 0;
        for (size_t k = 0; k < cardCount && k < written && n < SDK_NVD_MAX_VIDEO_OUTS; ++k) {
            const QXSIM_DECODER_CARD& card = cards[k];
            // The output count only has to be positive; the number of entries comes from the
            // range. A card with an output count of 4 and outputs 2 to 10 gives nine entries.
            if (card.present == 0 || (card.flags & QXNETSDK_CARD_HAS_OUTPUTS) == 0 ||
                card.outputCount <= 0 || card.firstOutput > card.lastOutput)
                continue;
            // The counter is wider than the card's fields because the last output may be the
            // largest 32-bit value, and a 32-bit counter would overflow before the loop could end.
            // The room is tested here too, as a single card's range can exceed it.
            for (int64_t c = card.firstOutput; c <= card.lastOutput && n < SDK_NVD_MAX_VIDEO_OUTS;
                 ++c) {
                SDK_NVD_VIDEO_OUT_ENTRY& entry = expected->outputs[n++];
                entry.one = 1;
                // The output is written signed but the name below unsigned, so output -4 reads
                // "-4" here and "TV18446744073709551612" there. The bytes after the terminator
                // stay as the host had them.
                std::snprintf(entry.output, sizeof entry.output, "%" PRId64, c);
                char name[48];
                // The card index counts from 0 and includes skipped cards, while the place within
                // the card counts from 1: card 1 with outputs 5 and 6 gives "TV5[Card:1_1]" and
                // "TV6[Card:1_2]".
                std::snprintf(name, sizeof name, "TV%" PRIu64 "[Card:%zu_%" PRIu64 "]",
                              static_cast<uint64_t>(c), k,
                              static_cast<uint64_t>(c - card.firstOutput + 1));
                // The name is built in full first and then cut to the host's field, which keeps
                // its terminator.
                std::snprintf(entry.name, sizeof entry.name, "%s", name);
                // An output the decoder does not have leaves the zeroed caps record as it was.
                QXSIM_DECODER_OUTPUT state{};
                if (QXSIM_DecoderOutput(device.device, static_cast<int32_t>(c), &state)) {
                    entry.splitValue1 = state.splitValue1;
                    entry.splitValue2 = state.splitValue2;
                } else {
                    entry.splitValue1 = 0;
                    entry.splitValue2 = 0;
                }
            }
        }
        expected->count = static_cast<int64_t>(n);
    }
    check(same(*host, *expected));
}

using Read = void (*)(FuzzInput&, const QXSIM_DECODER_QUIRKS&);
// The order is part of what an input means, as the first byte picks by position; moving an entry
// makes saved inputs run another read.
constexpr std::array<Read, 4> kReads{windowSources, scene, cameras, outputs};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    // One byte serves twice: its low two bits pick the read and its top bit turns the quirks on.
    // 0x83 runs outputs() with quirks, 0x03 the same read with honest replies.
    const uint8_t read = input.u8();
    openWindows(input);
    QXSIM_DECODER_QUIRKS quirks = keldan::fuzz::honestReplies();
    if (read & 0x80) {
        quirks.windowsReturned = quirk(input);
        quirks.listsReturned = quirk(input);
        quirks.sourcesReturned = quirk(input);
        quirks.cardsReported = quirk(input);
        quirks.camerasReturned = quirk(input);
    }
    // Set for every input, honest ones included, so that the quirks of the previous input do not
    // carry over. The read gets the same values, as its expected record must be built from the
    // counts the device will report.
    check(QXSIM_SetDecoderQuirks(keldan::fuzz::decoder().device, &quirks));
    kReads[read % kReads.size()](input, quirks);
    return 0;
}
