#include "config/overlay_config.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "config/config_records.h"
#include "config/numbered_config.h"
#include "config/privacy_masks.h"
#include "config/queries.h"
#include "config/write_tally.h"
#include "frame/text.h"

namespace keldan::config {

namespace {

constexpr uint32_t kFirstOverlayCommand = 1000;
constexpr uint32_t kSecondOverlayCommand = 1001;
constexpr uint32_t kOverlayListCommand = 1002;
constexpr uint32_t kOverlayTextCommand = 1108;

constexpr uint32_t kFirstOverlaySize = 60;
constexpr uint32_t kSecondOverlaySize = 64;
constexpr uint32_t kOverlayListSize = 12780;
constexpr uint32_t kOverlayTextSize = 260;
// Passed as the first index, so the constructor puts 1 at +4 of the records for 1000, 1001 and
// 1002.
constexpr int32_t kOverlayIndex = 1;

// Fields of the single overlays (1000, 1001).
constexpr size_t kIndex = 4;
constexpr size_t kShown = 8;
// The area covers 44 to 59: it ends the 60-byte record of 1000, while in the 64-byte record of
// 1001 the option follows it.
constexpr size_t kArea = 44;  // four i32
constexpr size_t kSecondOption = 60;
// 1108: the text from +4.
constexpr size_t kText = 4;
constexpr size_t kTextField = kOverlayTextSize - kText;
// 1002: the count, then eight entries.
constexpr size_t kListCount = 8;
constexpr size_t kFirstEntry = 12;
// Eight entries fill the list record exactly: 12 + 8 * 1596 = 12780.
constexpr size_t kEntrySize = 1596;
constexpr size_t kEntryShown = 0;
constexpr size_t kEntryArea = 36;  // four i32
constexpr size_t kEntryText = 52;
constexpr size_t kEntryTextField = 1024;
constexpr size_t kEntryValue1 = 1076;
constexpr size_t kEntryValue2 = 1080;

constexpr size_t kAreaValues = 4;

// Entry 2 starts at 12 + 2 * 1596 = 3204, so its text is at 3256.
constexpr size_t entryOffset(size_t k) {
    return kFirstEntry + k * kEntrySize;
}

void readArea(const NumberedRecord& record, size_t offset, int32_t (&area)[kAreaValues]) {
    for (size_t i = 0; i < kAreaValues; ++i)
        area[i] = record.i32(offset + 4 * i);
}

void writeArea(NumberedRecord& record, size_t offset, const int32_t (&area)[kAreaValues]) {
    for (size_t i = 0; i < kAreaValues; ++i)
        record.set<int32_t>(offset + 4 * i, area[i]);
}

void readTextOverlay(const NumberedRecord& list, size_t k, SDK_TEXT_OVERLAY& overlay) {
    const size_t entry = entryOffset(k);
    overlay.shown = list.i32(entry + kEntryShown) != 0;
    for (size_t i = 0; i < kAreaValues; ++i)
        overlay.area[i] = list.i32(entry + kEntryArea + 4 * i);
    overlay.value1 = list.i32(entry + kEntryValue1);
    overlay.value2 = list.i32(entry + kEntryValue2);
    const std::string_view text = list.text(entry + kEntryText, kEntryTextField);
    frame::copyText(overlay.text, text.data(), text.size());
}

void writeTextOverlay(NumberedRecord& list, size_t k, const SDK_TEXT_OVERLAY& overlay) {
    const size_t entry = entryOffset(k);
    list.set<int32_t>(entry + kEntryShown, overlay.shown);
    for (size_t i = 0; i < kAreaValues; ++i)
        list.set<int32_t>(entry + kEntryArea + 4 * i, static_cast<int32_t>(overlay.area[i]));
    // kEntryValue1 is not set here, so the entry keeps what the read returned for it.
    list.set<int32_t>(entry + kEntryValue2, overlay.value2);
    list.setText(entry + kEntryText, kEntryTextField, frame::textOf(overlay.text));
}

// Guards the narrowing cast in writeTextOverlay: 2147483647 passes, 2147483648 is refused instead
// of wrapping.
bool fitsIn32Bits(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// Whether the device can take the host's texts and areas whole: nothing is cut short.
bool deviceTakesWhole(const SDK_OVERLAY_CONFIG& config) {
    if (!frame::terminatedWithin(config.overlay1Text, kTextField)) return false;
    const size_t overlays = clampCount(config.textOverlayCount, SDK_MAX_TEXT_OVERLAYS);
    for (size_t k = 0; k < overlays; ++k) {
        const SDK_TEXT_OVERLAY& overlay = config.textOverlays[k];
        if (!frame::terminatedWithin(overlay.text, kEntryTextField)) return false;
        for (int64_t value : overlay.area) {
            if (!fitsIn32Bits(value)) return false;
        }
    }
    return true;
}

}  // namespace

int64_t readOverlayConfig(int64_t login, int64_t channel, SDK_OVERLAY_CONFIG* config,
                          int32_t wait) {
    if (!config) return SDK_FAILED;
    *config = SDK_OVERLAY_CONFIG{};
    const ConfigTarget target{login, channel, wait};
    if (!querySystemInfo(target, kProtocolCapsQuery)) return SDK_FAILED;
    readPrivacyMasks(target, *config);

    SDK_OVERLAY1_ASKED(config) = 1;
    NumberedRecord first(kFirstOverlaySize, 1, kOverlayIndex);
    if (!getNumberedConfig(target, kFirstOverlayCommand, first)) return SDK_FAILED;
    config->overlay1Shown = first.i32(kShown) != 0;
    config->overlay1Index = first.i32(kIndex);
    readArea(first, kArea, config->overlay1Area);
    NumberedRecord text(kOverlayTextSize);
    if (getNumberedConfig(target, kOverlayTextCommand, text)) {
        const std::string_view stored = text.text(kText, kTextField);
        frame::copyText(config->overlay1Text, stored.data(), stored.size());
    }

    config->overlay2Asked = 1;
    NumberedRecord second(kSecondOverlaySize, 1, kOverlayIndex);
    if (!getNumberedConfig(target, kSecondOverlayCommand, second)) return SDK_FAILED;
    config->overlay2Shown = second.i32(kShown) != 0;
    config->overlay2Option = second.i32(kSecondOption) != 0;
    config->overlay2Index = second.i32(kIndex);
    readArea(second, kArea, config->overlay2Area);

    config->textOverlaysAsked = 1;
    NumberedRecord list(kOverlayListSize, 1, kOverlayIndex);
    if (!getNumberedConfig(target, kOverlayListCommand, list)) return SDK_FAILED;
    const size_t overlays = clampCount(list.i32(kListCount), SDK_MAX_TEXT_OVERLAYS);
    config->textOverlayCount = static_cast<int32_t>(overlays);
    for (size_t k = 0; k < overlays; ++k)
        readTextOverlay(list, k, config->textOverlays[k]);
    return SDK_OK;
}

int64_t writeOverlayConfig(int64_t login, int64_t channel, const SDK_OVERLAY_CONFIG* config,
                           int32_t wait) {
    if (!config || !deviceTakesWhole(*config)) return SDK_FAILED;
    const ConfigTarget target{login, channel, wait};
    WriteTally tally;
    writePrivacyMasks(target, *config, tally);

    NumberedRecord text(kOverlayTextSize);
    tally.add(updateNumberedConfig(target, kOverlayTextCommand, text, [&](NumberedRecord& r) {
        r.setText(kText, kTextField, frame::textOf(config->overlay1Text));
    }));

    NumberedRecord first(kFirstOverlaySize, 1, kOverlayIndex);
    tally.add(updateNumberedConfig(target, kFirstOverlayCommand, first, [&](NumberedRecord& r) {
        r.set<int32_t>(kShown, config->overlay1Shown);
        writeArea(r, kArea, config->overlay1Area);
    }));

    NumberedRecord second(kSecondOverlaySize, 1, kOverlayIndex);
    tally.add(updateNumberedConfig(target, kSecondOverlayCommand, second, [&](NumberedRecord& r) {
        r.set<int32_t>(kShown, config->overlay2Shown);
        r.set<int32_t>(kSecondOption, config->overlay2Option);
        writeArea(r, kArea, config->overlay2Area);
    }));

    NumberedRecord list(kOverlayListSize, 1, kOverlayIndex);
    tally.add(updateNumberedConfig(target, kOverlayListCommand, list, [&](NumberedRecord& r) {
        const size_t overlays = clampCount(config->textOverlayCount, SDK_MAX_TEXT_OVERLAYS);
        r.set<int32_t>(kListCount, static_cast<int32_t>(overlays));
        for (size_t k = 0; k < overlays; ++k)
            writeTextOverlay(r, k, config->textOverlays[k]);
    }));
    return tally.anyTaken() ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
