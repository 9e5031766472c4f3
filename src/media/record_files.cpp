/*
 * Translates one recording at a time between two record layouts. The text built by fileIdentifier
 * goes to the host in fileId, and recordFileRequest later puts the host's fileId into the
 * library's fileName. Times and kinds are converted in both directions, and no state is kept
 * between calls.
 */
#include "media/record_files.h"

#include <cinttypes>
#include <cstdio>

#include "frame/sdk_time.h"
#include "frame/text.h"
#include "media/media_tables.h"

namespace keldan::media {

// Channel 2, disk 0, cluster 17 and size 4096 give a text that begins 2-0-17-4096-.
std::string fileIdentifier(const QXNETSDK_RECORD_FILE& file) {
    char text[64];
    std::snprintf(text, sizeof text, "%u-%u-%u-%u-%" PRId64 "-%" PRId64, file.channel, file.disk,
                  file.cluster, file.fileSize, frame::epochOfLocalTime(file.start),
                  frame::epochOfLocalTime(file.end));
    return text;
}

// The stream type lands in two host fields, streamType and streamType2; recordFileRequest reads
// back the first alone.
void fillRecordFileInfo(SDK_RECORD_FILE_INFO& info, const QXNETSDK_RECORD_FILE& file) {
    info.size = sizeof(SDK_RECORD_FILE_INFO);
    info.channel = file.channel;
    info.kind = hostRecordKindOf(file.kind);
    info.streamType = file.streamType;
    const std::string identifier = fileIdentifier(file);
    frame::copyText(info.fileId, identifier.c_str(), identifier.size());
    info.fileSize = file.fileSize;
    info.start = frame::toHostTime(file.start);
    info.end = frame::toHostTime(file.end);
    info.disk = file.disk;
    info.cluster = file.cluster;
    info.locked = file.locked;
    info.tagged = file.tagged;
    info.streamType2 = file.streamType;
}

// Starts from a zeroed record, so a field not set below goes out as zero. The casts narrow the
// host's values to the record's field widths.
QXNETSDK_RECORD_FILE recordFileRequest(const SDK_RECORD_FILE_INFO& info) {
    QXNETSDK_RECORD_FILE file{};
    file.channel = static_cast<uint32_t>(info.channel);
    frame::copyText(file.fileName, info.fileId);  // bounded by the host's own field
    file.reserved = 0;
    file.fileSize = static_cast<uint32_t>(info.fileSize);
    file.start = frame::toLibraryTime(info.start);
    file.end = frame::toLibraryTime(info.end);
    file.disk = static_cast<uint32_t>(info.disk);
    file.cluster = static_cast<uint32_t>(info.cluster);
    file.kind = libraryRecordKindOf(info.kind);
    file.locked = static_cast<uint8_t>(info.locked);
    file.tagged = static_cast<uint8_t>(info.tagged);
    file.streamType = static_cast<uint8_t>(info.streamType);
    return file;
}

}  // namespace keldan::media
