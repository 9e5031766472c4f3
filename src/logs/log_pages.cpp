#include "logs/log_pages.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::logs {

namespace {

constexpr size_t kEntrySize = sizeof(DeviceLogEntry);
constexpr size_t kValues = sizeof(SDK_LOG_ENTRY::values) / sizeof(uint64_t);
static_assert(kValues == sizeof(DeviceLogEntry::values) / sizeof(uint32_t));

// Zeroed slots with their sizes set, as the device expects them; null when the memory cannot
// be had.
std::unique_ptr<DeviceLogEntry[]> logSlots(uint32_t count) {
    std::unique_ptr<DeviceLogEntry[]> slots(new (std::nothrow) DeviceLogEntry[count]());
    if (!slots) return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        slots[i].size = sizeof(DeviceLogEntry);
        slots[i].detail.size = sizeof(DeviceLogText);
    }
    return slots;
}

template <size_t N>
void copyDeviceText(frame::ByteView slot, size_t offset, size_t width, char (&field)[N]) {
    const std::string_view text = slot.text(offset, width);
    frame::copyText(field, text.data(), text.size());
}

// One entry of the device's page into the host's entry; offset 0 and the bytes after the last
// text stay as they were.
void writeEntry(frame::ByteView slot, SDK_LOG_ENTRY& entry) {
    for (size_t k = 0; k < kValues; ++k)
        entry.values[k] = slot.u32(offsetof(DeviceLogEntry, values) + 4 * k);
    copyDeviceText(slot, offsetof(DeviceLogEntry, source), sizeof(DeviceLogEntry::source),
                   entry.source);
    copyDeviceText(slot, offsetof(DeviceLogEntry, title), sizeof(DeviceLogEntry::title),
                   entry.title);
    copyDeviceText(slot, offsetof(DeviceLogEntry, detail.text), sizeof(DeviceLogText::text),
                   entry.detail);
}

}  // namespace

int64_t startLogQuery(int64_t login, int32_t waitMs) {
    const LogQueryStart request{sizeof(LogQueryStart)};
    LogQueryStart reply{sizeof(LogQueryStart)};
    const int64_t query = traced<&QXNETSDK_StartQueryLog>(login, &request, &reply, waitMs);
    return query > 0 ? query : int64_t{SDK_FAILED};
}

int64_t readNextLogPage(int64_t query, SDK_LOG_PAGE* page, int32_t waitMs) {
    if (!page) return SDK_E_INVALID_ARGUMENT;
    const int64_t maximum = page->maximum;
    SDK_LOG_ENTRY* const entries = page->entries;
    if (maximum < 1 || !entries) return SDK_E_INVALID_ARGUMENT;
    // The request carries the count in 32 bits, and every slot is 1216 bytes the adapter must
    // set up: a page asks for at most SDK_LOG_PAGE_LIMIT entries, never a cut-off count.
    const auto wanted = static_cast<uint32_t>(std::min<int64_t>(maximum, SDK_LOG_PAGE_LIMIT));
    const std::unique_ptr<DeviceLogEntry[]> slots = logSlots(wanted);
    if (!slots) return SDK_FAILED;

    const LogPageRequest request{sizeof(LogPageRequest), wanted};
    LogPageReply reply{};
    reply.size = sizeof reply;
    reply.slotCount = wanted;
    reply.slots = slots.get();
    if (!traced<&QXNETSDK_QueryNextLog>(query, &request, &reply, waitMs)) return SDK_FAILED;

    // A device may report more than it had room for; only the slots are read.
    const uint32_t returned = std::min(
        frame::ByteView(&reply, sizeof reply).u32(offsetof(LogPageReply, returned)), wanted);
    const frame::ByteView written(slots.get(), size_t{wanted} * kEntrySize);
    for (uint32_t i = 0; i < returned; ++i) {
        const frame::ByteView slot(written.data() + size_t{i} * kEntrySize, kEntrySize);
        writeEntry(slot, entries[i]);
    }
    page->returned = returned;
    return SDK_OK;
}

int64_t stopLogQuery(int64_t query) {
    return traced<&QXNETSDK_StopQueryLog>(query) ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::logs
