#include "config/snapshot_config.h"

#include <algorithm>

#include "config/encode_caps.h"
#include "config/format_caps.h"
#include "config/numbered_config.h"
#include "config/rate_conversions.h"
#include "config/resolution_table.h"

namespace keldan::config {

namespace {

constexpr uint32_t kSnapFormatCommand = 1106;
constexpr uint32_t kSnapFormatSize = 36;

// Fields of the 1106 record.
constexpr size_t kWidth = 16;
constexpr size_t kHeight = 20;
constexpr size_t kPerSecond = 24;
constexpr size_t kFirstValue = 28;
constexpr size_t kSecondValue = 32;

// Format k is numbered k + 1.
constexpr int32_t formatIndex(size_t k) {
    return static_cast<int32_t>(k) + 1;
}

// The host gets a code and an interval where the record holds a size and a rate: 1920 by 1080
// becomes code 28, and a size outside the table becomes -1.
void readFormat(const NumberedRecord& record, SDK_SNAP_FORMAT& format) {
    format.resolution = resolutionCodeOf(record.i32(kWidth), record.i32(kHeight));
    format.value1 = record.i32(kFirstValue);
    format.value2 = record.i32(kSecondValue);
    format.interval = intervalOf(record.get<float>(kPerSecond));
}

}  // namespace

int64_t readSnapConfig(int64_t login, int64_t channel, SDK_SNAP_CONFIG* config, int32_t wait) {
    if (!config) return SDK_FAILED;
    *config = SDK_SNAP_CONFIG{};
    const ConfigTarget target{login, channel, wait};
    EncodeCapsQuery query(target);
    query.getEncode();
    if (!query.queryCapabilities()) return SDK_FAILED;
    const size_t count = clampCount(query.reply().snapCount, SDK_MAX_SNAP_FORMATS);
    config->count = static_cast<int32_t>(count);
    for (size_t k = 0; k < count; ++k) {
        SDK_SNAP_FORMAT& format = config->formats[k];
        // The reply has picture sizes for two formats; a third lists none.
        std::fill(std::begin(format.resolutions), std::end(format.resolutions), -1);
        if (const FormatCapsBlock* block = query.snapshotBlock(k))
            fillResolutionList(*block, format.resolutions);
        NumberedRecord record(kSnapFormatSize, 1, formatIndex(k));
        if (getNumberedConfig(target, kSnapFormatCommand, record)) readFormat(record, format);
    }
    return SDK_OK;
}

int64_t writeSnapConfig(int64_t login, int64_t channel, const SDK_SNAP_CONFIG* config,
                        int32_t wait) {
    if (!config || config->count < 1) return SDK_FAILED;
    const size_t count = clampCount(config->count, SDK_MAX_SNAP_FORMATS);
    // An interval below one second names no rate: refused before anything is sent.
    for (size_t k = 0; k < count; ++k) {
        if (!rateOf(config->formats[k].interval)) return SDK_FAILED;
    }
    const ConfigTarget target{login, channel, wait};
    bool lastWritten = false;
    for (size_t k = 0; k < count; ++k) {
        const SDK_SNAP_FORMAT& format = config->formats[k];
        NumberedRecord record(kSnapFormatSize, 1, formatIndex(k));
        lastWritten =
            updateNumberedConfig(target, kSnapFormatCommand, record, [&](NumberedRecord& r) {
                r.set<int32_t>(kSecondValue, format.value2);
                // An interval read back unchanged keeps the device's exact rate.
                if (intervalOf(r.get<float>(kPerSecond)) != format.interval)
                    r.set<float>(kPerSecond, *rateOf(format.interval));
            });
    }
    return lastWritten ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
