// The records of all threads alive, for code that must look at every thread's marks.
#pragma once

#include <mutex>
#include <set>

#include "frame/thread_slot.h"

namespace keldan::frame {

struct ThreadRecords {
    std::mutex lock;  // held while a record is looked at: a thread frees its own only under it
    std::set<ThreadRecord*> alive;
};

ThreadRecords& threadRecords();

}  // namespace keldan::frame
