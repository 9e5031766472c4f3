/*
 * Runs three adapter calls sequences on one login: a snapshot, the alarm outputs and the strobe.
 * The snapshot is asynchronous: the callback saves the picture and fills a shared log under its
 * mutex, while the requesting thread waits on the condition variable and then prints the result.
 * The log lives on the stack of the entry function, so the logout has to come before that function
 * returns.
 */
#include "snapshot_io_demo.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

using namespace std::chrono_literals;

constexpr int64_t kSerial = 7001;
constexpr int64_t kOutput = 1;

// What the host's message callback saw, for the demo to wait on and print in order.
struct SnapshotLog {
    std::filesystem::path folder;
    std::mutex lock;
    std::condition_variable arrived;
    bool received = false;
    SDK_SNAP_PICTURE first{};  // its picture pointer is not valid after the callback
    std::filesystem::path written;
};

// Writes the picture as snapshot-<serial>-channel<channel>.jpg; the path, empty on failure.
std::filesystem::path savePicture(const std::filesystem::path& folder,
                                  const SDK_SNAP_PICTURE& snapshot) {
    // A record without picture bytes creates no file and counts as a failure.
    if (!snapshot.picture || snapshot.size == 0) return {};
    // Two 64-bit numbers take at most 20 characters each, so the longest name needs 62 bytes with
    // its terminator. Serial 7001 on channel 1 gives snapshot-7001-channel1.jpg.
    char name[64];
    std::snprintf(name, sizeof name, "snapshot-%lld-channel%lld.jpg",
                  static_cast<long long>(snapshot.serial),
                  static_cast<long long>(snapshot.channel));
    const std::filesystem::path path = folder / name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(snapshot.picture),
               static_cast<std::streamsize>(snapshot.size));
    return file ? path : std::filesystem::path();
}

void onSnapshot(int64_t kind, void* record, uint64_t user) {
    if (kind != SDK_KIND_SNAPSHOT || !record) return;
    // The user value is the address of the log handed over at registration, so the log must
    // outlive the callback.
    auto& log = *reinterpret_cast<SnapshotLog*>(user);
    const auto& snapshot = *static_cast<const SDK_SNAP_PICTURE*>(record);
    std::lock_guard<std::mutex> guard(log.lock);
    // Only the first snapshot is kept; later ones must not change the record while it is being
    // printed.
    if (log.received) return;
    log.received = true;
    log.first = snapshot;
    // Copying the record copies just the picture pointer, so the bytes go to disk before the
    // callback returns.
    log.written = savePicture(log.folder, snapshot);
    log.arrived.notify_all();
}

void snapshot(const AdapterApi& api, int64_t login, int64_t channel, SnapshotLog& log) {
    // Registered before the request, so that even an immediate answer finds the callback and the
    // log.
    say("SDK_SetMessCallback: %s",
        describeResult(api.setMessCallback(login, &onSnapshot, reinterpret_cast<uint64_t>(&log)))
            .c_str());
    const SDK_SNAP_REQUEST request{channel, 0, 0, 0, 0, kSerial};
    const int64_t sent = api.manualSnap(login, &request);
    say("SDK_ManualSnap channel %lld, serial %lld: %s", static_cast<long long>(channel),
        static_cast<long long>(kSerial), describeResult(sent).c_str());
    if (sent != SDK_OK) return;
    // Taken only after the request has returned: a callback running inside that call would
    // otherwise block on this mutex.
    std::unique_lock<std::mutex> guard(log.lock);
    // The predicate covers a snapshot that came before the wait began, as well as spurious
    // wakeups.
    if (!log.arrived.wait_for(guard, 5s, [&] { return log.received; })) {
        say("  (no snapshot in 5 s)");
        return;
    }
    const SDK_SNAP_PICTURE& first = log.first;
    say("  snapshot %lld: channel %lld, %llu bytes, encoding %llu%s%s",
        static_cast<long long>(first.serial), static_cast<long long>(first.channel),
        static_cast<unsigned long long>(first.size),
        static_cast<unsigned long long>(first.encoding), log.written.empty() ? "" : ", written to ",
        log.written.string().c_str());
}

void alarmOutputs(const AdapterApi& api, int64_t login) {
    say("SDK_ControlIOData output %lld on: %s", static_cast<long long>(kOutput),
        describeResult(api.controlIOData(login, kOutput, 1)).c_str());
    SDK_IO_STATE states{};
    const int64_t read = api.getIOStateData(login, &states);
    std::string shown;
    // A failed read shows no states, and the count is capped at the array size so that a larger
    // reported count cannot read past the end.
    for (int64_t i = 0; read == SDK_OK && i < std::min<int64_t>(states.count, SDK_MAX_IO_STATES);
         ++i)
        shown += states.states[i] ? " on" : " off";
    say("SDK_GetIOStateData: %s, %lld outputs:%s", describeResult(read).c_str(),
        static_cast<long long>(read == SDK_OK ? states.count : 0), shown.c_str());
}

void strobe(const AdapterApi& api, int64_t login) {
    SDK_STROBE_OPEN open{};
    open.value = 1;
    std::snprintf(open.text, sizeof open.text, "lane 1");
    say("SDK_OpenStrobe value %u \"%s\": %s", open.value, open.text,
        describeResult(api.openStrobe(login, &open)).c_str());
    const uint32_t value = 1;
    say("SDK_CloseStrobe value %u: %s", value,
        describeResult(api.closeStrobe(login, &value)).c_str());
}

}  // namespace

void runSnapshotIoDemo(const AdapterApi& api, int64_t login, int64_t channel, const char* folder) {
    SnapshotLog log;
    // The folder must be a relative name of its own: joining an absolute path would discard the
    // temp directory, and the resulting tree is deleted next.
    log.folder = std::filesystem::temp_directory_path() / folder;
    std::error_code error;
    // Removes pictures of an earlier run. The error code overloads do not throw; if the folder is
    // missing afterwards, saving yields an empty path.
    std::filesystem::remove_all(log.folder, error);
    std::filesystem::create_directories(log.folder, error);

    snapshot(api, login, channel, log);
    alarmOutputs(api, login);
    strobe(api, login);
    // A snapshot still on its way finds no callback once the login has gone.
    say("SDK_Logout: %s", describeResult(api.logout(login)).c_str());
}

}  // namespace probe
