// The whole state of a screen as the device shows it, and the cameras it can show.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "decoder/screens.h"
#include "decoder/source_records.h"
#include "decoder/split_windows.h"
#include "decoder/window_sources.h"
#include "decoder/windows.h"
#include "frame/byte_view.h"
#include "frame/last_error.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr int32_t kCameraWaitMs = 1000;
// The request is a single u32 that holds its own size in bytes, 4.
constexpr uint32_t kCameraRequestSize = 4;
constexpr int32_t kListedCamera = 1;

}  // namespace

// Fills the scene from one list query for the windows and their rectangles, then one source query
// per window. A failed list and a screen without windows both give SDK_FAILED, and the scene is
// then left unwritten.
int64_t readScene(int64_t login, const char* screen, SDK_NVD_SCENE* scene) {
    if (!screen || !scene) return SDK_FAILED;
    // Asked even for an unknown screen (channel -1): the device's answer decides.
    const int32_t channel = LookupScreenChannel(hostScreenId(screen));
    const WindowList listed = listWindows(login, channel, SDK_NVD_MAX_READ_WINDOWS, true);
    if (listed.windows.empty()) return SDK_FAILED;
    scene->windowCount = static_cast<int64_t>(listed.windows.size());
    for (size_t i = 0; i < listed.windows.size(); ++i) {
        // The source query takes the window's position in the list, not its number.
        const WindowSources shown =
            queryWindowSources(login, channel, nullptr, static_cast<uint32_t>(i), 1);
        // A failed source query costs the window only its source, not the whole read, so its error
        // is not passed on.
        frame::consumeLastError();
        const ListedWindow& window = listed.windows[i];
        SDK_NVD_WINDOW& host = scene->windows[i];
        host.window = window.number;
        host.value = window.value;
        host.left = window.rect.left;
        host.top = window.rect.top;
        host.right = window.rect.right;
        host.bottom = window.rect.bottom;
        // Only an answer of exactly one list with one source is taken over. Otherwise the window
        // keeps its number and rectangle, and its source fields are not written.
        if (shown.reportedLists != 1 || shown.reportedSources != 1) continue;
        host.sourceCount = 1;
        readShownSource(shown.source(0), host.sources[0]);
    }
    return SDK_OK;
}

// Queries the cameras into a fixed number of slots and packs the entries marked as listed to the
// front of the host's array.
int64_t readCameras(int64_t login, SDK_NVD_ENCODE_CHANNELS* channels) {
    if (!channels) return SDK_FAILED;
    std::vector<MatrixCameraEntry> entries(SDK_NVD_MAX_CAMERAS);
    for (MatrixCameraEntry& entry : entries) {
        entry.size = sizeof entry;
        entry.innerSize = QXNETSDK_CAMERA_INNER_SIZE;
    }
    const uint32_t request = kCameraRequestSize;
    MatrixCameraReply reply{};
    reply.size = sizeof reply;
    reply.entries = entries.data();
    reply.slotCount = static_cast<uint32_t>(entries.size());
    if (!traced<&QXNETSDK_MatrixGetCameras>(login, &request, &reply, kCameraWaitMs)) return SDK_OK;
    const frame::ByteView replyView(&reply, sizeof reply);
    // The reported number is capped at the slots supplied, so the loop stays inside the array
    // whatever the device answers.
    const size_t returned =
        std::min<size_t>(replyView.u32(offsetof(MatrixCameraReply, returned)), entries.size());
    const frame::ByteView list(entries.data(), entries.size() * sizeof(MatrixCameraEntry));
    size_t count = 0;
    for (size_t i = 0; i < returned; ++i) {
        const size_t at = i * sizeof(MatrixCameraEntry);
        if (list.i32(at + offsetof(MatrixCameraEntry, listed)) != kListedCamera) continue;
        // The count moves only for listed cameras: with three entries returned and the second not
        // listed, entries 0 and 2 land in channels 0 and 1, and the count is 2.
        SDK_NVD_ENCODE_CHANNEL& channel = channels->channels[count++];
        channel.channel = list.i32(at + offsetof(MatrixCameraEntry, channel));
        const std::string_view id = list.text(at + offsetof(MatrixCameraEntry, cameraId),
                                              sizeof(MatrixCameraEntry::cameraId));
        frame::copyText(channel.cameraId, id.data(), id.size());
    }
    channels->count = static_cast<int64_t>(count);
    return SDK_OK;
}

}  // namespace keldan::decoder
