#include "events/alarm_thread.h"

#include <cstring>
#include <utility>

#include "events/event_delivery.h"
#include "events/listen.h"
#include "platform/thread.h"

namespace keldan::events {

namespace {

// The process-wide worker. Never destroyed: a process that exits without SDK_CleanUp must not
// join or free a worker from a static destructor.
struct WorkerSlot {
    std::mutex lock;
    std::shared_ptr<CAlarmThread> worker;
};

// The static pointer is set once, and the object behind it is deliberately never deleted, so no
// static destructor touches the worker.
WorkerSlot& workerSlot() {
    static WorkerSlot* const instance = new WorkerSlot;
    return *instance;
}

// Keeps a copy of a picture in the pending event; the entry points at the copy.
void holdPicture(CAlarmInfoAndPic& pending, size_t index, const SDK_EVENT_PICTURE& given,
                 int64_t role) {
    // The copy has one zero byte more than the picture; the entry's size does not count it. The
    // size must be positive and the data present, which carriesPicture checks beforehand.
    std::vector<uint8_t> copy(static_cast<size_t>(given.size) + 1, 0);
    std::memcpy(copy.data(), given.data, static_cast<size_t>(given.size));
    // Moving the vector keeps its buffer, so the pointer taken below stays valid when more copies
    // are added.
    pending.copies.push_back(std::move(copy));
    SDK_EVENT_PICTURE& entry = pending.pictures.pictures[index];
    entry.channel = given.channel;
    entry.kind = given.kind;
    entry.role = role;
    entry.size = given.size;
    entry.data = pending.copies.back().data();
}

// Only the first picture of a part is looked at.
bool carriesPicture(const SDK_EVENT_PICTURES* pictures) {
    return pictures && pictures->count >= 1 && pictures->pictures[0].size > 0 &&
           pictures->pictures[0].data;
}

}  // namespace

// The caller receives shared ownership, so the worker stays alive while in use even if the slot is
// changed meanwhile.
std::shared_ptr<CAlarmThread> alarmWorker() {
    WorkerSlot& slot = workerSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    return slot.worker;
}

void setAlarmWorker(std::shared_ptr<CAlarmThread> replacement) {
    // Declared before the guard, so it is destroyed after the unlock. Dropping the last owner
    // joins the thread, which could wait forever if that thread needed this lock.
    std::shared_ptr<CAlarmThread> previous;  // released outside the lock
    WorkerSlot& slot = workerSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    previous = std::exchange(slot.worker, std::move(replacement));
}

bool startAlarmWorker() {
    if (alarmWorker()) return true;
    try {
        auto worker = std::make_shared<CAlarmThread>();
        worker->start();
        setAlarmWorker(std::move(worker));
        return true;
    } catch (...) {
        return false;
    }
}

void stopAlarmWorker() {
    std::shared_ptr<CAlarmThread> worker = alarmWorker();
    if (!worker) return;
    worker->stop();
    worker->clearPending();
    // Forgetting the stopped worker lets the next SDK_Init start a working one.
    setAlarmWorker(nullptr);
}

CAlarmThread::CAlarmThread() : startTime_(platform::clock().steadyNanos()) {
    wake_.setRecurring(true);
}

CAlarmThread::~CAlarmThread() {
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();  // the last owner let go on the worker itself
        return;
    }
    // An exception leaving a destructor would end the process, so a failed join is swallowed.
    try {
        stop();
    } catch (...) {
    }
}

void CAlarmThread::start() {
    if (running()) return;
    // The stop flag and the wake signal of an earlier run are cleared before the thread starts, or
    // the new loop could end at once.
    stop_.store(0);
    wake_.reset();
    running_.store(1);
    startTime_.store(platform::clock().steadyNanos());
    try {
        thread_ = platform::startThread("keldan-alarm", [this] { loop(); });
    } catch (...) {
        running_.store(0);
        throw;
    }
}

void CAlarmThread::stop() {
    // The flag is set before the wake-up, so a loop roused from its sleep finds it set.
    stop_.store(1);
    wake_.request();
    if (thread_.joinable()) {
        thread_.join();  // raises resource_deadlock_would_occur on the worker's own thread
    }
    running_.store(0);
}

int64_t CAlarmThread::elapsedMs() const {
    return (platform::clock().steadyNanos() - startTime()) / platform::kNanosPerMilli;
}

void CAlarmThread::AddPendingEvent(int64_t deviceEventNumber, int64_t login, int64_t channel,
                                   uint32_t eventCode, const uint32_t* dateTime,
                                   const SDK_EVENT_INFO& event,
                                   const SDK_EVENT_PICTURES* pictures) {
    const bool withPicture = carriesPicture(pictures);
    const int64_t now = elapsedMs();
    std::lock_guard<std::mutex> guard(lock_);
    // The first part of an event creates an empty slot here; a filled one marks a later part.
    auto& slot = PendingEvents[Key{login, deviceEventNumber}];
    if (slot) {
        CAlarmInfoAndPic& pending = *slot;
        // A later part without a picture changes nothing, not even the event's data.
        if (!withPicture) return;
        // The newest event data wins, even when there is no room left for its picture.
        pending.event = event;
        const uint32_t held = pending.pictures.count;
        if (held >= SDK_MAX_EVENT_PICTURES) return;  // no room: the picture is dropped
        const SDK_EVENT_PICTURE& given = pictures->pictures[0];
        holdPicture(pending, held, given, held == 0 ? 0 : 2);
        // The largest picture so far is the whole picture.
        if (held > 0 && given.size > pending.pictures.pictures[0].size) {
            pending.pictures.pictures[0].role = 2;
            pending.pictures.pictures[held].role = 0;
        }
        pending.pictures.count = held + 1;
        return;
    }
    slot = std::make_shared<CAlarmInfoAndPic>();
    CAlarmInfoAndPic& pending = *slot;
    pending.event = event;
    pending.login = login;
    pending.channel = channel;
    pending.eventCode = eventCode;
    // Copies the full size of the pending field, so the caller must supply at least that many
    // bytes.
    std::memcpy(pending.dateTime, dateTime, sizeof pending.dateTime);
    // Set by the first part only, so later parts do not extend the waiting time.
    pending.arrivalMs = now;
    pending.pictures.hostDeviceId = event.hostDeviceId;
    std::memcpy(pending.pictures.eventId, event.eventId, sizeof pending.pictures.eventId);
    // A part without a picture holds none, so the next picture becomes the whole picture.
    if (withPicture) {
        holdPicture(pending, 0, pictures->pictures[0], pictures->pictures[0].role);
        pending.pictures.count = 1;
    }
}

void CAlarmThread::AlarmWorkerTick() {
    std::vector<std::pair<Key, std::shared_ptr<CAlarmInfoAndPic>>> due;
    {
        std::lock_guard<std::mutex> guard(lock_);
        const int64_t now = elapsedMs();
        for (auto entry = PendingEvents.begin(); entry != PendingEvents.end();) {
            const CAlarmInfoAndPic& pending = *entry->second;
            // An event that announces 0 pictures and holds none is complete at the next tick.
            const bool complete = pending.event.pictureCount == pending.pictures.count;
            // After the time limit the event goes out with the pictures it has.
            if (complete || now - pending.arrivalMs >= kTimeoutMs) {
                // The key is copied and the event moved out before the erase destroys the map
                // entry.
                due.emplace_back(entry->first, std::move(entry->second));
                entry = PendingEvents.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    // Delivered without the lock: a slow or re-entering host stalls neither the other events
    // nor the library's picture threads.
    for (auto& entry : due) {
        const CAlarmInfoAndPic& pending = *entry.second;
        const auto number = static_cast<int32_t>(entry.first.second);
        whileListening(pending.login, [&] {
            DeliverEventRecord(pending.login, &entry.second->event, &entry.second->pictures,
                               static_cast<int32_t>(pending.channel), number, pending.eventCode,
                               pending.dateTime);
        });
    }
}

void CAlarmThread::clearPending() {
    // Swapped into a local that outlives the guard, so the picture copies are freed after the
    // unlock.
    std::map<Key, std::shared_ptr<CAlarmInfoAndPic>> dropped;
    std::lock_guard<std::mutex> guard(lock_);
    dropped.swap(PendingEvents);
}

void CAlarmThread::dropPending(int64_t login) {
    std::vector<std::shared_ptr<CAlarmInfoAndPic>> dropped;
    std::lock_guard<std::mutex> guard(lock_);
    for (auto entry = PendingEvents.begin(); entry != PendingEvents.end();) {
        if (entry->first.first == login) {
            dropped.push_back(std::move(entry->second));
            entry = PendingEvents.erase(entry);
        } else {
            ++entry;
        }
    }
}

size_t CAlarmThread::pendingCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return PendingEvents.size();
}

// A stop request cuts the sleep short and ends the loop without another tick, so events still
// pending then are not delivered by it.
void CAlarmThread::loop() {
    platform::Clock& clock = platform::clock();
    while (stop_.load() == 0) {
        AlarmWorkerTick();
        clock.sleepUntil(wake_, clock.steadyNanos() + kPeriodNanos);
    }
}

}  // namespace keldan::events
