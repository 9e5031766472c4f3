/*
 * Keeps the process-wide table from screen identifier to device channel and clears screens of
 * their windows. A refresh refills the table from the device, lookups read it under a shared lock,
 * and clearing takes its channels from it before listing and closing windows. The table starts
 * empty, so a refresh has to succeed before a screen can be found by its identifier.
 */
#include "decoder/screens.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "decoder/split_windows.h"
#include "frame/byte_view.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr int32_t kScreenListWaitMs = 1000;
constexpr int32_t kClearListSlots = 256;
constexpr int32_t kFallbackListSlots = 16;
constexpr size_t kEntrySize = sizeof(ScreenListEntry);

// DecoderScreenMap and DecoderScreenLock. Never destroyed: a worker may look a screen up
// while the process exits.
struct ScreenTable {
    std::shared_mutex lock;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, int32_t, std::less<>> channels;
};

ScreenTable& screenTable() {
    static ScreenTable* const instance = new ScreenTable;
    return *instance;
}

std::vector<uint32_t> numbersOf(const WindowList& list) {
    std::vector<uint32_t> numbers;
    numbers.reserve(list.windows.size());
    for (const ListedWindow& window : list.windows)
        numbers.push_back(window.number);
    return numbers;
}

// Closes the screen's windows in one call; when the device refuses, the screen is first made
// one full-screen window, whatever is left is listed again and closed (results not used).
void clearChannel(int64_t login, int32_t channel) {
    const WindowList listed = listWindows(login, channel, kClearListSlots, false);
    // The fallback below is for a refused close only; a failed list query ends the attempt.
    if (!listed.listed || listed.windows.empty()) return;
    if (closeWindows(login, channel, numbersOf(listed))) return;
    layOutWindows(
        login, channel,
        {WindowRect{0, 0, static_cast<uint32_t>(kWallUnits), static_cast<uint32_t>(kWallUnits)}});
    // The window numbers read earlier may no longer hold after the new layout, so they are not
    // reused.
    const WindowList left = listWindows(login, channel, kFallbackListSlots, false);
    if (left.listed && !left.windows.empty()) closeWindows(login, channel, numbersOf(left));
}

}  // namespace

void RefreshDecoderScreens(int64_t login) {
    std::vector<ScreenListEntry> entries(QXNETSDK_SCREEN_LIST_ENTRIES);
    for (ScreenListEntry& entry : entries)
        entry.size = kEntrySize;
    const auto bytes = static_cast<uint32_t>(entries.size() * kEntrySize);
    ScreenTable& table = screenTable();
    // Held from before the clear until the table is filled, so a lookup sees the old table or the
    // new one, never one half filled.
    std::unique_lock<std::shared_mutex> guard(table.lock);
    table.channels.clear();
    uint32_t returned = 0;
    if (!traced<&QXNETSDK_QueryDevState>(login, QXNETSDK_STATE_DECODER_SCREENS, entries.data(),
                                         bytes, &returned, kScreenListWaitMs))
        return;
    // The device reports bytes and writes the entry size it used; a size of 0 lists nothing
    // and no count reaches past the entries asked for.
    const frame::ByteView list(entries.data(), bytes);
    const uint32_t entrySize = list.u32(offsetof(ScreenListEntry, size));
    if (entrySize == 0) return;
    // The device returns a byte count: 1000 bytes at an entry size of 200 are 5 entries.
    const size_t count = std::min<size_t>(returned / entrySize, entries.size());
    for (size_t k = 0; k < count; ++k) {
        const size_t at = k * kEntrySize;
        const std::string_view id =
            list.text(at + offsetof(ScreenListEntry, screenId), sizeof(ScreenListEntry::screenId));
        // An empty identifier means every screen to ClearScreenWindows, so it must not become a
        // key.
        if (id.empty()) continue;
        table.channels[std::string(id)] = list.i32(at + offsetof(ScreenListEntry, channel));
    }
}

// The view borrows the host's memory, so a caller that needs it for longer must copy it, as
// setPlans does. Null gives an empty view.
std::string_view hostScreenId(const char* screen) {
    if (!screen) return {};
    const void* nul = std::memchr(screen, '\0', sizeof(ScreenListEntry::screenId));
    return std::string_view(
        screen, nul ? static_cast<const char*>(nul) - screen : sizeof(ScreenListEntry::screenId));
}

int32_t LookupScreenChannel(std::string_view screenId) {
    ScreenTable& table = screenTable();
    std::shared_lock<std::shared_mutex> guard(table.lock);
    const auto found = table.channels.find(screenId);
    return found == table.channels.end() ? -1 : found->second;
}

void ClearScreenWindows(int64_t login, std::string_view screenId) {
    if (!screenId.empty()) {
        const int32_t channel = LookupScreenChannel(screenId);
        if (channel >= 0) clearChannel(login, channel);
        return;
    }
    ScreenTable& table = screenTable();
    // The lock is not recursive: clearChannel works from the channel alone, and a lookup by
    // identifier inside this walk would block on it.
    std::unique_lock<std::shared_mutex> guard(table.lock);
    for (const auto& [id, channel] : table.channels)
        clearChannel(login, channel);
}

}  // namespace keldan::decoder
