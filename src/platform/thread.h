// Starting named threads. A thread that cannot be started raises std::system_error with
// std::errc::resource_unavailable_try_again, as std::thread does.
#pragma once

#include <functional>
#include <thread>

namespace keldan::platform {

std::thread startThread(const char* name, std::function<void()> body);

// Names the calling thread (shown by debuggers and profilers); names are cut to what the
// system keeps.
void nameCurrentThread(const char* name);

// Test seam: the next `count` calls of startThread fail as if the system had no thread left.
void failNextThreadStarts(int count);

}  // namespace keldan::platform
