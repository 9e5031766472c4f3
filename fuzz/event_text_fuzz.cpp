// Arbitrary bytes as the text part of an event: read as key=value lines and, for a "Start"
// event, delivered to the listening device's host callback.
#include <string_view>

#include "events/event_text.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    keldan::events::ParseEventText(std::string_view(reinterpret_cast<const char*>(data), size),
                                   keldan::fuzz::kLogin);
    return 0;
}
