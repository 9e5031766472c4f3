// Recording files between the library's record and the host's SDK_RECORD_FILE_INFO.
#pragma once

#include <string>

#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

// "channel-disk-cluster-size-startEpoch-endEpoch", the start and end read as local times; the
// host hands it back in place of the library's file name to download the file.
std::string fileIdentifier(const QXNETSDK_RECORD_FILE& file);

// Writes the fields of the host record that a file fills; other bytes stay as they were.
void fillRecordFileInfo(SDK_RECORD_FILE_INFO& info, const QXNETSDK_RECORD_FILE& file);

// The library record a download by file sends, built from the host record.
QXNETSDK_RECORD_FILE recordFileRequest(const SDK_RECORD_FILE_INFO& info);

}  // namespace keldan::media
