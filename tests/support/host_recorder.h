// Stands in for the host: its callbacks copy what the adapter hands them, so tests can look
// at every delivery after the fact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "collector.h"
#include "keldan.h"

namespace keldan::test {

struct HostCall {
    int64_t kind = 0;
    std::vector<uint8_t> record;  // a copy of the record the callback received
    uint64_t user = 0;
    std::thread::id thread;
    std::vector<std::vector<uint8_t>> pictures;  // kinds 21 and 24: a copy of each picture

    template <class Record>
    Record as() const {
        Record value{};
        std::memcpy(&value, record.data(), std::min(sizeof value, record.size()));
        return value;
    }
};

// Bytes of the record that comes with a message kind.
size_t recordSizeOfKind(int64_t kind);

class HostRecorder {
  public:
    // The host message callback; its user value must be user().
    static void onMessage(int64_t kind, void* record, uint64_t user);
    SDK_MESSAGE_CALLBACK callback() const { return &onMessage; }
    uint64_t user() const { return reinterpret_cast<uint64_t>(this); }

    std::vector<HostCall> calls() const { return calls_.all(); }
    std::vector<HostCall> callsOfKind(int64_t kind) const;
    template <class Record>
    std::vector<Record> records(int64_t kind) const {
        std::vector<Record> result;
        for (const HostCall& call : callsOfKind(kind))
            result.push_back(call.as<Record>());
        return result;
    }
    size_t count() const { return calls_.count(); }
    void clear() { calls_.clear(); }
    // Waits until at least `count` calls have arrived (bounded; false when they do not).
    [[nodiscard]] bool waitForCount(size_t count) const { return calls_.waitFor(count); }

    // Runs inside the callback, after the call was recorded.
    void setAction(std::function<void(const HostCall&)> action) { calls_.then(std::move(action)); }

  private:
    void record(int64_t kind, const void* record);

    Collector<HostCall> calls_;
};

// The host's disconnect callback: one process-wide recorder, as the callback has no user value
// of its own.
struct DisconnectNotice {
    int64_t hostDeviceId;
    SDK_MESSAGE_CALLBACK callback;
    uint64_t user;
};

class DisconnectRecorder {
  public:
    static void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user);
    static std::vector<DisconnectNotice> notices();
    // Forgets the notices and the action.
    static void clear();
    static void setAction(std::function<void(const DisconnectNotice&)> action);
};

}  // namespace keldan::test
