// The sources of a decoder's windows, the window switches they make, and the cameras the
// decoder offers.
#include <algorithm>
#include <vector>

#include "sim/decoder/decoder_calls.h"

using qxsim::Call;
using qxsim::DecoderScreen;
using qxsim::DecoderWindow;
using qxsim::DeviceDecoder;

namespace {

// The window a source query means: by number with an identifier, by position without.
const DecoderWindow* queriedWindow(const DecoderScreen& screen, const TourSourceQuery& query) {
    // The identifier's text is not compared here; its mere presence selects the lookup by number.
    // With windows iterated as 0, 2 and 5, a query for 2 finds window 2 with an identifier and
    // window 5 without one.
    if (query.screenId) {
        const auto found = screen.windows.find(query.window);
        return found == screen.windows.end() ? nullptr : &found->second;
    }
    // Keeps std::next from stepping past the end; with three windows the positions are 0 to 2.
    if (query.window >= screen.windows.size()) return nullptr;
    return &std::next(screen.windows.begin(), query.window)->second;
}

// Sources a caller hands over: present, each of its own size.
bool readSources(const TourSourceRecord* sources, int64_t count,
                 std::vector<TourSourceRecord>& out) {
    // The 64-bit count takes an int32_t unchanged, so a negative count stays negative and is
    // refused here, before it could serve as a length.
    if (count < 1 || count > QXSIM_DECODER_MAX_SOURCES || !sources) return false;
    out.assign(sources, sources + count);
    // The sizes are checked on the copy, so out is already filled when this returns false and
    // callers must not use it then.
    return std::all_of(out.begin(), out.end(), [](const TourSourceRecord& source) {
        return source.size == sizeof(TourSourceRecord);
    });
}

// Replaces all sources of one window and journals the switch. Both source-setting calls end here
// and differ in the kind they pass. An unknown window returns first, so it leaves no journal
// entry.
uint32_t giveSources(DeviceDecoder& decoder, int64_t login, int32_t channel, uint32_t window,
                     int32_t kind, std::vector<TourSourceRecord> sources) {
    uint32_t error = 0;
    DecoderWindow* given = qxsim::windowOf(decoder, channel, window, error);
    if (!given) return error;
    // Must come before the move below, which takes the sources out of the vector the journal
    // reads.
    qxsim::journalSwitch(decoder, login, channel, window, kind, sources);
    given->sources = std::move(sources);
    return 0;
}

// Sets one field inside a caller's record and leaves its other bytes alone. The number of bytes
// follows from Value, so the argument must have exactly the field's type; hence the casts to
// uint32_t at the calls.
template <class Value>
void writeAt(void* record, size_t offset, Value value) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_GetTourSource(int64_t login, const TourSourceQuery* query,
                                           TourSourceReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_GetTourSource", {login, waitMs}, {query ? query->screenId : nullptr});
    call.keepRecord(query, query ? sizeof *query : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        TourSourceQuery asked;
        TourSourceReply answer;
        // The records are nested: the reply points to lists, and a list points to its sources.
        // Each level must be readable before the next pointer is followed.
        if (!qxsim::readRecord(query, asked) || !qxsim::readRecord(reply, answer) ||
            answer.listCount < 1 || !answer.lists)
            return QXNETSDK_ERROR_PARAMETER;
        // The first list alone is read and filled; with a listCount of 3 the other two stay
        // untouched.
        TourSourceList list;
        if (!qxsim::readRecord(answer.lists, list) || (list.slotCount > 0 && !list.sources))
            return QXNETSDK_ERROR_PARAMETER;
        const DecoderScreen* screen = decoder.screen(asked.channel);
        if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
        const DecoderWindow* window = queriedWindow(*screen, asked);
        if (!window) return QXNETSDK_ERROR_NOT_FOUND;
        // With five sources and three slots, three are copied and the returned count is 3, so the
        // caller does not learn of the other two. Zero slots are valid and give 0.
        const size_t count = std::min<size_t>(window->sources.size(), list.slotCount);
        std::copy_n(window->sources.begin(), count, list.sources);
        const auto& quirks = decoder.quirks;
        // The variables answer and list are local copies, so the counts have to be written into
        // the caller's own records. A quirk of 0 or more replaces the count without changing what
        // was copied.
        writeAt(answer.lists, offsetof(TourSourceList, returned),
                quirks.sourcesReturned >= 0 ? static_cast<uint32_t>(quirks.sourcesReturned)
                                            : static_cast<uint32_t>(count));
        writeAt(reply, offsetof(TourSourceReply, returned),
                quirks.listsReturned >= 0 ? static_cast<uint32_t>(quirks.listsReturned) : 1u);
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetTourSource(int64_t login, const TourSourceSetRequest* request,
                                           SplitSizeReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_SetTourSource", {login, waitMs});
    // Read before the lambda because the journal needs the pointer and count to find the sources;
    // the lambda then reuses asked and readable.
    TourSourceSetRequest asked{};
    const bool readable = qxsim::readRecord(request, asked);
    std::vector<uint8_t> kept;
    if (request) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(request);
        kept.assign(bytes, bytes + sizeof asked);
        // The limit bounds how much caller memory is copied. With a larger count the record is
        // kept without its sources, and readSources refuses the call later.
        if (readable && asked.sources && asked.count <= QXSIM_DECODER_MAX_SOURCES) {
            const auto* sources = reinterpret_cast<const uint8_t*>(asked.sources);
            kept.insert(kept.end(), sources, sources + asked.count * sizeof(TourSourceRecord));
        }
    }
    call.keepRecord(kept.data(), kept.size());
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitSizeReply answer;
        std::vector<TourSourceRecord> sources;
        if (!readable || !qxsim::readRecord(reply, answer) ||
            !readSources(asked.sources, asked.count, sources))
            return QXNETSDK_ERROR_PARAMETER;
        return giveSources(decoder, login, asked.channel, asked.window, QXSIM_SWITCH_TOUR_SOURCE,
                           std::move(sources));
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetSplitSource(int64_t login, int32_t channel, uint32_t window,
                                            const TourSourceRecord* sources, int32_t count,
                                            int32_t waitMs) {
    Call call("QXNETSDK_SetSplitSource", {login, channel, window, count, waitMs});
    // A count outside the limit keeps no sources, but the count itself is still among the call's
    // arguments above.
    if (sources && count > 0 && count <= QXSIM_DECODER_MAX_SOURCES)
        call.keepRecord(sources, static_cast<size_t>(count) * sizeof(TourSourceRecord));
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        std::vector<TourSourceRecord> given;
        if (!readSources(sources, count, given)) return QXNETSDK_ERROR_PARAMETER;
        return giveSources(decoder, login, channel, window, QXSIM_SWITCH_SPLIT_SOURCE,
                           std::move(given));
    });
}

QXNETSDK_API QXBOOL QXNETSDK_MatrixGetCameras(int64_t login, const uint32_t* request,
                                              MatrixCameraReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_MatrixGetCameras", {login, waitMs});
    call.keepRecord(request, request ? sizeof *request : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        MatrixCameraReply answer;
        // The request is a bare size word that must hold its own size, 4. Zero slots are allowed
        // without an entries pointer.
        if (!request || *request != sizeof(uint32_t) || !qxsim::readRecord(reply, answer) ||
            (answer.slotCount > 0 && !answer.entries))
            return QXNETSDK_ERROR_PARAMETER;
        // Ten cameras and four slots give four entries, and a returned count of 4 unless the quirk
        // below replaces it.
        const size_t count = std::min<size_t>(decoder.cameras.size(), answer.slotCount);
        for (size_t i = 0; i < count; ++i) {
            const QXSIM_DECODER_CAMERA& camera = decoder.cameras[i];
            MatrixCameraEntry& entry = answer.entries[i];
            // The length is that of the reply's field, so the camera's cameraId must be at least
            // as long.
            std::memcpy(entry.cameraId, camera.cameraId, sizeof entry.cameraId);
            entry.channel = camera.channel;
            entry.listed = camera.listed;
        }
        // As with the other counts, 0 is a real override; a negative value means the true count.
        const int32_t returned = decoder.quirks.camerasReturned;
        writeAt(reply, offsetof(MatrixCameraReply, returned),
                returned >= 0 ? static_cast<uint32_t>(returned) : static_cast<uint32_t>(count));
        return 0;
    });
}

}  // extern "C"
