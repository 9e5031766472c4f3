// Event tests: a logged-in camera listening for events, library records built at offsets, and
// events raised on its subscriptions.
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "adapter_fixture.h"

namespace keldan::test {

// A library event record of a given size, zero-filled, written at offsets.
class RecordBuilder {
  public:
    explicit RecordBuilder(size_t size) : bytes_(size, 0) {}

    template <class Value>
    RecordBuilder& put(size_t offset, Value value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    RecordBuilder& byte(size_t offset, uint8_t value) { return put(offset, value); }
    RecordBuilder& u32(size_t offset, uint32_t value) { return put(offset, value); }
    RecordBuilder& i32(size_t offset, int32_t value) { return put(offset, value); }
    // A text; it fills exactly its characters, with no NUL after a text that fills its field.
    RecordBuilder& text(size_t offset, std::string_view value) {
        std::memcpy(bytes_.data() + offset, value.data(), value.size());
        return *this;
    }
    // The header: channel, date-time block (9 u32) and device event number.
    RecordBuilder& header(size_t channelAt, int32_t channel, size_t timeAt, size_t numberAt,
                          int32_t number);

    const uint8_t* data() const { return bytes_.data(); }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

  private:
    std::vector<uint8_t> bytes_;
};

// The date-time every RecordBuilder::header writes.
constexpr uint32_t kEventTime[6] = {2026, 3, 4, 15, 16, 17};

class EventsTest : public AdapterTest {
  protected:
    void SetUp() override;

    // Starts listening with the option bytes {option, pictures}; the channel subscriptions.
    std::vector<int64_t> listen(uint8_t option = 0, uint8_t pictures = 1);
    // Raises an event on channel `channel`'s subscription.
    int32_t raise(uint32_t type, const RecordBuilder& record, const std::vector<uint8_t>& picture,
                  int32_t channel = 0);

    std::vector<SDK_EVENT_INFO> events() const {
        return host.records<SDK_EVENT_INFO>(SDK_KIND_EVENT);
    }
    std::vector<HostCall> pictureCalls() const { return host.callsOfKind(SDK_KIND_EVENT_PICTURES); }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
    std::vector<int64_t> subscriptions;
};

class ClockedEventsTest : public EventsTest {
  protected:
    ScopedManualClock clock;
};

// A picture of `size` bytes: a JPEG start, then a pattern.
std::vector<uint8_t> pictureOf(size_t size, uint8_t seed = 1);

}  // namespace keldan::test
