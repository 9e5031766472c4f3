// A window's list of sources, read and written by the host.
#include <algorithm>
#include <string>
#include <vector>

#include "decoder/host_values.h"
#include "decoder/screens.h"
#include "decoder/source_records.h"
#include "decoder/window_sources.h"
#include "decoder/windows.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

namespace {

constexpr int32_t kSetSourcesWaitMs = 1000;

}  // namespace

int64_t readWindowSources(int64_t login, const char* screen, int64_t window,
                          SDK_NVD_SOURCE_LIST* sources) {
    if (!screen || !sources) return SDK_FAILED;
    const std::string id(hostScreenId(screen));
    const int32_t channel = LookupScreenChannel(id);
    if (channel < 0) return SDK_OK;
    const WindowSources found = queryWindowSources(
        login, channel, id.c_str(), static_cast<uint32_t>(window), SDK_NVD_MAX_SOURCES);
    sources->count = 0;
    if (found.lists == 0) return SDK_OK;
    sources->count = static_cast<int64_t>(found.sources);
    for (size_t j = 0; j < found.sources; ++j)
        readSourceRecord(found.source(j), sources->sources[j]);
    return SDK_OK;
}

int64_t writeWindowSources(int64_t login, const char* screen, int64_t window,
                           const SDK_NVD_SOURCE_LIST* sources) {
    if (!screen || !sources || sources->count < 1) return SDK_E_INVALID_ARGUMENT;
    const int32_t channel = LookupScreenChannel(hostScreenId(screen));
    if (channel < 0) return SDK_OK;
    const size_t count = clampCount(sources->count, SDK_NVD_MAX_SOURCES);
    std::vector<TourSourceRecord> records;
    records.reserve(count);
    for (size_t j = 0; j < count; ++j)
        records.push_back(windowSourceRecord(sources->sources[j]));
    TourSourceSetRequest request{};
    request.size = sizeof request;
    request.channel = channel;
    request.window = lowBits(window);
    request.sources = records.data();
    request.count = static_cast<uint32_t>(count);
    SplitSizeReply reply{sizeof reply};
    traced<&QXNETSDK_SetTourSource>(login, &request, &reply, kSetSourcesWaitMs);
    return SDK_OK;
}

}  // namespace keldan::decoder
