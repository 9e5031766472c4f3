// Frame searches within a recording file: the tags of a file (read, added, cleared) and the
// motion frames a device finds in it, handed out a table at a time.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "sim/frame/field_text.h"
#include "sim/media/media_calls.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::fieldText;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// Lock held: an open search, or null.
qxsim::FrameSearch* findSearch(qxsim::Simulator& sim, int64_t search) {
    // The pointer leads into the map, so it holds only until the search is erased and must not be
    // used after the lock is released.
    auto found = sim.media.searches.find(search);
    return found == sim.media.searches.end() ? nullptr : &found->second;
}

// Lock held: the tags of the file a search names; null when its device is gone.
std::vector<QXNETSDK_TAG>* tagsOf(qxsim::Simulator& sim, const qxsim::FrameSearch& search) {
    auto device = sim.devices.find(search.device);
    if (device == sim.devices.end()) return nullptr;
    // Indexing creates an empty list for a file that has no tags yet, so null means only that the
    // device is gone. Tags belong to the device and the file reference, not to the search: two
    // searches on one file see the same tags, and they outlive both.
    return &device->second.media.tags[search.fileRef];
}

// Records the array the request points to, not the request itself. The count is widened to size_t
// before it is multiplied, so on a 64-bit platform the product can't overflow.
void keepTags(Call& call, const QXNETSDK_TAG_CHANGE* request) {
    if (request && request->tags)
        call.keepRecord(request->tags, size_t{request->count} * sizeof(QXNETSDK_TAG_SET));
}

// A call that changes the tags of a search's file: journaled, scripted or carried out under
// the lock with `change(sim, search, tags, request)`.
template <class Change>
QXBOOL changeTags(const char* name, int64_t search, const QXNETSDK_TAG_CHANGE* request,
                  int32_t waitMs, Change change) {
    Call call(name, {search, request ? request->count : 0, waitMs});
    keepTags(call, request);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // The handle is checked before the request, so a closed search is reported as an invalid
    // handle even when the request is null too.
    qxsim::FrameSearch* open = findSearch(sim, search);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    // A count of 0 with null `tags` is allowed; the change then has nothing to go through and the
    // call succeeds.
    if (!request || (request->count > 0 && !request->tags))
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    std::vector<QXNETSDK_TAG>* tags = tagsOf(sim, *open);
    if (!tags) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    // All checks are done and the lock is held, so `change` can use its arguments as they are; it
    // has no way to report a failure.
    change(sim, *open, *tags, *request);
    return succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_FindFrameInfo(int64_t login, void* request,
                                           QXNETSDK_FRAME_SEARCH_REPLY* reply, int32_t waitMs) {
    Call call("QXNETSDK_FindFrameInfo", {login, waitMs});
    call.keepRecord(request, QXNETSDK_FRAME_SEARCH_SIZE);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    const qxsim::Device& device = *sim.deviceOfLogin(login);
    if (!request || !reply) return failed(call, QXNETSDK_ERROR_PARAMETER);
    // The request comes as an untyped buffer with its fields at fixed offsets. The caller must
    // supply QXNETSDK_FRAME_SEARCH_SIZE bytes, since that many are recorded above without a length
    // to check.
    const auto* bytes = static_cast<const uint8_t*>(request);
    qxsim::FrameSearch search;
    search.device = device.id;
    // Copied with memcpy because a field at a byte offset need not be aligned for its type.
    std::memcpy(&search.fileRef, bytes + QXNETSDK_FRAME_SEARCH_FILE_REF, sizeof search.fileRef);
    std::memcpy(&search.file, bytes + QXNETSDK_FRAME_SEARCH_RECORD, sizeof search.file);
    std::memcpy(&search.filter, bytes + QXNETSDK_FRAME_SEARCH_FILTER, sizeof search.filter);
    // The search gets all of the device's motion frames, whichever file and filter the request
    // names; those two are only kept with the search.
    search.frames = device.media.motionFrames;
    search.details = device.media.motionDetails;
    const int64_t handle = qxsim::newHandle();
    sim.media.searches[handle] = std::move(search);
    reply->search = handle;
    call.reply(&reply->search, sizeof reply->search);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FindNextFrameInfo(int64_t search, QXNETSDK_FRAME_TABLE* request,
                                               QXNETSDK_FRAME_TABLE_REPLY* reply, int32_t waitMs) {
    Call call("QXNETSDK_FindNextFrameInfo", {search, request ? request->capacity : 0, waitMs});
    call.keepRecord(request, sizeof(QXNETSDK_FRAME_TABLE));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::FrameSearch* open = findSearch(sim, search);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!request || !reply || (request->capacity > 0 && !request->entries))
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    // Hands out what fits and no more than is left: with 5 frames, 3 already read and a capacity
    // of 4, the count is 2. As `next` moves only by this count, the subtraction can't go below
    // zero.
    const size_t count = std::min<size_t>(request->capacity, open->frames.size() - open->next);
    for (size_t i = 0; i < count; ++i, ++open->next) {
        QXNETSDK_FRAME_ENTRY& entry = request->entries[i];
        // The assignment below overwrites the whole entry, including this pointer to the caller's
        // buffer, so it is saved first and put back after.
        QXNETSDK_FRAME_DETAIL* detail = entry.detail;  // the caller's, kept
        entry = open->frames[open->next];
        entry.detail = detail;
        // Details are matched to frames by position in the search, hence `open->next` and not `i`.
        // There may be fewer details than frames; the caller's buffer then stays as it was.
        if (detail && open->next < open->details.size()) *detail = open->details[open->next];
    }
    // After the last frame further calls still succeed, with 0 returned; that is how a caller sees
    // the end.
    reply->returned = static_cast<uint32_t>(count);
    call.replyCount(&reply->returned);  // the entries hold the caller's detail pointers
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FindFrameInfoClose(int64_t search) {
    Call call("QXNETSDK_FindFrameInfoClose", {search});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // Erasing by key gives the number removed, so closing the same search twice fails the second
    // time.
    if (sim.media.searches.erase(search) == 0) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FileStreamGetTags(int64_t search, QXNETSDK_TAG_REQUEST* request,
                                               QXNETSDK_TAG_LIST* reply, int32_t waitMs) {
    Call call("QXNETSDK_FileStreamGetTags",
              {search, request ? request->size : 0, reply ? reply->capacity : 0, waitMs});
    // The reply is also input, as the caller sets its capacity and entries; it is therefore
    // recorded before it is filled.
    call.keepRecord(reply, sizeof(QXNETSDK_TAG_LIST));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::FrameSearch* open = findSearch(sim, search);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    // A negative capacity must be refused here, because the cast to size_t below would turn it
    // into a huge one.
    if (!reply || reply->capacity < 0 || (reply->capacity > 0 && !reply->entries))
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const std::vector<QXNETSDK_TAG>* tags = tagsOf(sim, *open);
    if (!tags) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    // There is no read position as in QXNETSDK_FindNextFrameInfo: each call starts at the first
    // tag. With 5 tags and a capacity of 3, it returns the same first 3 every time.
    const size_t count = std::min(tags->size(), static_cast<size_t>(reply->capacity));
    std::copy_n(tags->begin(), count, reply->entries);
    reply->returned = static_cast<int32_t>(count);
    call.reply(reply->entries, count * sizeof(QXNETSDK_TAG));
    call.replyCount(&reply->returned);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FileStreamSetTags(int64_t search, QXNETSDK_TAG_CHANGE* request,
                                               QXNETSDK_SIZE_ONLY* /*reply*/, int32_t waitMs) {
    return changeTags("QXNETSDK_FileStreamSetTags", search, request, waitMs,
                      [](qxsim::Simulator& sim, const qxsim::FrameSearch& open,
                         std::vector<QXNETSDK_TAG>& tags, const QXNETSDK_TAG_CHANGE& added) {
                          // `at` finds the device because tagsOf has just done so under the same
                          // lock. The reference makes the counter advance for the device, so ids
                          // run on across its files and searches.
                          int64_t& nextId = sim.devices.at(open.device).media.nextTagId;
                          for (uint32_t i = 0; i < added.count; ++i) {
                              const QXNETSDK_TAG_SET& set = added.tags[i];
                              QXNETSDK_TAG tag{};
                              tag.size = sizeof tag;
                              tag.time = set.time;
                              tag.channel = 0;
                              // The counter is 64 bits wide and the id 32, so ids stop at
                              // INT32_MAX instead of turning negative.
                              tag.id = static_cast<int32_t>(std::min<int64_t>(nextId++, INT32_MAX));
                              // The sizes are those of the stored tag, so each source field must
                              // be at least as long as its target.
                              std::memcpy(tag.name, set.name, sizeof tag.name);
                              std::memcpy(tag.note, set.note, sizeof tag.note);
                              std::memcpy(tag.owner, set.owner, sizeof tag.owner);
                              tags.push_back(tag);
                          }
                      });
}

QXNETSDK_API QXBOOL QXNETSDK_FileStreamClearTags(int64_t search, QXNETSDK_TAG_CHANGE* request,
                                                 QXNETSDK_SIZE_ONLY* /*reply*/, int32_t waitMs) {
    return changeTags("QXNETSDK_FileStreamClearTags", search, request, waitMs,
                      [](qxsim::Simulator&, const qxsim::FrameSearch&,
                         std::vector<QXNETSDK_TAG>& tags, const QXNETSDK_TAG_CHANGE& cleared) {
                          const QXNETSDK_TAG_SET* first = cleared.tags;
                          const QXNETSDK_TAG_SET* last = cleared.tags + cleared.count;
                          // Only the name decides; time, note and owner are ignored. Clearing "a"
                          // from the tags "a", "b", "a" removes both and leaves "b". A name that
                          // matches nothing is no error.
                          std::erase_if(tags, [&](const QXNETSDK_TAG& tag) {
                              return std::any_of(first, last, [&](const QXNETSDK_TAG_SET& set) {
                                  return fieldText(set.name) == fieldText(tag.name);
                              });
                          });
                      });
}

}  // extern "C"
