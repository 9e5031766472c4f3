#include "sim/media/recording_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/local_time.h"
#include "sim/frame/library_time.h"

namespace qxsim {

namespace {

// A well-mixed 64-bit value of the inputs, so file sizes and flags look random but are the
// same every time for the same device, channel and hour.
uint64_t mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Kinds by hour: mostly regular, with motion, alarm and manual files in every twelve hours.
constexpr uint8_t kKindOfHour[12] = {1, 1, 2, 1, 1, 3, 1, 1, 2, 1, 4, 1};

constexpr uint32_t kMegabyte = 1024 * 1024;

// Calendar seconds of the start of the local hour `calendarSeconds` falls in.
int64_t startOfHour(int64_t calendarSeconds) {
    std::tm local{};
    if (!keldan::platform::localTimeOf(calendarSeconds, local)) return calendarSeconds;
    local.tm_min = 0;
    local.tm_sec = 0;
    const int64_t start = keldan::platform::calendarOfLocalTime(local);
    return start == -1 ? calendarSeconds : start;
}

}  // namespace

std::vector<QXNETSDK_RECORD_FILE> generateCatalogue(int64_t deviceId, int32_t channel,
                                                    int64_t end) {
    std::vector<QXNETSDK_RECORD_FILE> files;
    files.reserve(kCatalogueHours);
    const int64_t currentHour = startOfHour(end);
    for (int index = 0; index < kCatalogueHours; ++index) {
        const int64_t start = currentHour - int64_t{3600} * (kCatalogueHours - index);
        const int64_t hourNumber = start / 3600;
        const uint64_t random =
            mix((static_cast<uint64_t>(deviceId) * 0x100000001B3ull) ^
                (static_cast<uint64_t>(channel) << 40) ^ static_cast<uint64_t>(hourNumber));
        QXNETSDK_RECORD_FILE file{};
        file.channel = static_cast<uint32_t>(channel);
        file.start = localTimeAt(start);
        file.end = localTimeAt(start + 3599);
        // Names number channels from 1, as the device shows them.
        std::snprintf(file.fileName, sizeof file.fileName, "ch%02d_%04u%02u%02u_%02u%02u%02u.rec",
                      channel + 1, file.start.year, file.start.month, file.start.day,
                      file.start.hour, file.start.minute, file.start.second);
        file.fileSize = 80 * kMegabyte + static_cast<uint32_t>(random % (320 * kMegabyte + 1));
        file.disk = 1 + static_cast<uint32_t>((random >> 32) % 2);
        file.cluster = 4096 + static_cast<uint32_t>(index) * 64;
        file.kind = kKindOfHour[static_cast<size_t>(hourNumber + channel) % 12];
        file.locked = (random >> 40) % 16 == 0;
        file.tagged = (random >> 48) % 8 == 0;
        file.streamType = (random >> 56) % 4 == 0 ? 1 : 0;
        files.push_back(file);
    }
    return files;
}

std::vector<QXNETSDK_RECORD_FILE>& recordingsOf(Device& device, int32_t channel) {
    auto found = device.media.recordings.find(channel);
    if (found != device.media.recordings.end()) return found->second;
    return device.media.recordings[channel] =
               generateCatalogue(device.id, channel, device.media.catalogueEnd);
}

bool matchesRecordType(const QXNETSDK_RECORD_FILE& file, uint32_t recordType) {
    switch (recordType) {
        case 0:
            return true;
        case 9:
            return file.kind == 2 || file.kind == 3;
        default:
            return file.kind == recordType;
    }
}

bool overlaps(const QXNETSDK_RECORD_FILE& file, const QXNETSDK_TIME& start,
              const QXNETSDK_TIME& end) {
    return compareTimes(file.start, end) <= 0 && compareTimes(file.end, start) >= 0;
}

std::vector<QXNETSDK_RECORD_FILE> findRecordings(Device& device, int32_t channel,
                                                 uint32_t recordType, const QXNETSDK_TIME& start,
                                                 const QXNETSDK_TIME& end) {
    std::vector<QXNETSDK_RECORD_FILE> found;
    for (const QXNETSDK_RECORD_FILE& file : recordingsOf(device, channel)) {
        if (matchesRecordType(file, recordType) && overlaps(file, start, end))
            found.push_back(file);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return compareTimes(a.start, b.start) < 0;
    });
    return found;
}

}  // namespace qxsim
