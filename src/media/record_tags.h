// Tags of recordings: read, set and cleared through a frame search on the file.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

// Serves SDK_FileStreamGetTags.
int64_t readTags(int64_t login, uint64_t file, SDK_RECORD_TAG_QUERY* query);
// Serves SDK_FileStreamSetTags.
int64_t writeTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags);
// Serves SDK_FileStreamClearTags.
int64_t clearTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags, uint32_t wait);

}  // namespace keldan::media
