// Tags of recordings: read, set and cleared through a frame search on the file.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

int64_t getTags(int64_t login, uint64_t file, SDK_RECORD_TAG_QUERY* query);
int64_t setTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags);
int64_t clearTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags, uint32_t wait);

}  // namespace keldan::media
