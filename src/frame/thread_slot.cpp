#include "frame/thread_slot.h"

#include <mutex>

#include "frame/thread_records.h"
#include "platform/thread_exit.h"

namespace keldan::frame {

namespace {

// Process-lifetime objects are never destroyed: threads may still end (and give back their
// records) while the process exits and runs static destructors.
SlotOwners& owners() {
    static SlotOwners* const instance = new SlotOwners;
    return *instance;
}

void forgetThreadRecord(uintptr_t address) {
    auto* record = reinterpret_cast<ThreadRecord*>(address);
    ThreadRecords& records = threadRecords();
    {
        std::lock_guard<std::mutex> guard(records.lock);
        records.alive.erase(record);
    }
    owners().release(record->slot);
    delete record;
}

}  // namespace

ThreadRecords& threadRecords() {
    static ThreadRecords* const instance = new ThreadRecords;
    return *instance;
}

ThreadRecord* makeThreadRecord() {
    static platform::ThreadExitHook forgetAtExit(&forgetThreadRecord);
    auto* record = new ThreadRecord;
    record->slot = owners().claim();
    {
        ThreadRecords& records = threadRecords();
        std::lock_guard<std::mutex> guard(records.lock);
        records.alive.insert(record);
    }
    forgetAtExit.arm(reinterpret_cast<uintptr_t>(record));
    platform::setThreadPointer(record);
    return record;
}

}  // namespace keldan::frame
