#include "media/record_tags.h"

#include <vector>

#include "frame/byte_view.h"
#include "frame/last_error.h"
#include "frame/sdk_time.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

constexpr int32_t kSearchWaitMs = 3000;
constexpr int32_t kTagWaitMs = 5000;

// A frame search opened on one file; closed when it goes out of scope.
class FileSearch {
  public:
    FileSearch(int64_t login, uint64_t file) {
        uint8_t request[QXNETSDK_FRAME_SEARCH_SIZE] = {};
        frame::MutableByteView fields(request, sizeof request);
        fields.set<uint32_t>(0, QXNETSDK_FRAME_SEARCH_SIZE);
        fields.set(QXNETSDK_FRAME_SEARCH_FILE_REF, file);
        QXNETSDK_FRAME_SEARCH_REPLY reply{};
        reply.size = sizeof reply;
        if (traced<&QXNETSDK_FindFrameInfo>(login, request, &reply, kSearchWaitMs))
            handle_ = reply.search;
    }
    ~FileSearch() {
        if (open()) traced<&QXNETSDK_FindFrameInfoClose>(handle_);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    // Open when the library accepted the search (a handle that is not positive is a failure).
    bool open() const { return handle_ > 0; }
    int64_t handle() const { return handle_; }

  private:
    int64_t handle_ = 0;
};

// Every tag in the array carries its own size field, in addition to the size in the enclosing
// request.
QXNETSDK_TAG_SET libraryTag(const SDK_RECORD_TAG& tag) {
    QXNETSDK_TAG_SET set{};
    set.size = sizeof set;
    set.time = frame::toLibraryTime(tag.time);
    frame::copyText(set.name, tag.name);
    frame::copyText(set.note, tag.note);
    frame::copyText(set.owner, tag.owner);
    return set;
}

// The host's entry is not cleared first, so any field not assigned here keeps the value the host
// left in it.
void fillTagEntry(SDK_RECORD_TAG_ENTRY& entry, const QXNETSDK_TAG& tag) {
    frame::setHostTime(entry.time, tag.time);
    entry.channel = tag.channel;
    entry.id = tag.id;
    frame::copyText(entry.name, tag.name);
    frame::setHostTime(entry.start, tag.start);
    frame::setHostTime(entry.end, tag.end);
    entry.kind = tag.kind;
    frame::copyText(entry.note, tag.note);
    frame::copyText(entry.owner, tag.owner);
}

using TagCall = QXBOOL (*)(int64_t, QXNETSDK_TAG_CHANGE*, QXNETSDK_SIZE_ONLY*, int32_t);

// Sets or clears tags: the common frame of both.
bool changeTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST& tags, TagCall call,
                int32_t wait) {
    // Declared before the rest so that it outlives the tag call, and closed on the early return as
    // well as the normal one.
    FileSearch search(login, file);
    if (!search.open()) return false;
    std::vector<QXNETSDK_TAG_SET> sent;
    sent.reserve(static_cast<size_t>(tags.count));
    for (int64_t i = 0; i < tags.count; ++i)
        sent.push_back(libraryTag(tags.tags[i]));
    // The request points at the vector's storage, so sent must not grow or go away before the call
    // below has returned.
    QXNETSDK_TAG_CHANGE request{sizeof(QXNETSDK_TAG_CHANGE), static_cast<uint32_t>(sent.size()),
                                sent.data()};
    QXNETSDK_SIZE_ONLY reply{sizeof(QXNETSDK_SIZE_ONLY)};
    return call(search.handle(), &request, &reply, wait) != 0;
}

// The upper bound keeps the count within 32 bits when changeTags narrows it. An empty list is
// refused rather than treated as nothing to do.
bool validList(const SDK_RECORD_TAG_LIST* tags) {
    return tags && tags->count >= 1 && tags->count <= INT32_MAX && tags->tags;
}

}  // namespace

int64_t readTags(int64_t login, uint64_t file, SDK_RECORD_TAG_QUERY* query) {
    if (!query || query->capacity < 1 || query->capacity > INT32_MAX || !query->entries)
        return SDK_E_INVALID_ARGUMENT;
    FileSearch search(login, file);
    if (!search.open()) return SDK_FAILED;
    std::vector<QXNETSDK_TAG> entries(static_cast<size_t>(query->capacity));
    for (QXNETSDK_TAG& entry : entries)
        entry.size = sizeof entry;
    QXNETSDK_TAG_REQUEST request{sizeof(QXNETSDK_TAG_REQUEST)};
    QXNETSDK_TAG_LIST reply{};
    reply.size = sizeof reply;
    reply.capacity = static_cast<int32_t>(query->capacity);
    reply.entries = entries.data();
    if (!traced<&QXNETSDK_FileStreamGetTags>(search.handle(), &request, &reply, kTagWaitMs))
        return SDK_FAILED;
    // The library's count is bounded by the room the host gave.
    const int64_t returned =
        reply.returned < 0 ? 0
                           : (reply.returned > query->capacity ? query->capacity : reply.returned);
    query->returned = returned;
    for (int64_t i = 0; i < returned; ++i)
        fillTagEntry(query->entries[i], entries[static_cast<size_t>(i)]);
    return SDK_OK;
}

int64_t writeTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags) {
    if (!validList(tags)) return SDK_FAILED;
    return changeTags(login, file, *tags, traced<&QXNETSDK_FileStreamSetTags>, kTagWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

int64_t clearTags(int64_t login, uint64_t file, const SDK_RECORD_TAG_LIST* tags, uint32_t wait) {
    if (!validList(tags)) return SDK_E_INVALID_ARGUMENT;
    const bool cleared = changeTags(login, file, *tags, traced<&QXNETSDK_FileStreamClearTags>,
                                    static_cast<int32_t>(wait));
    if (!cleared) frame::consumeLastError();
    return cleared ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::media
