/*
 * Formats a message, ends the line and flushes while holding one mutex, so that concurrent callers
 * cannot interleave their output.
 */
#include "say.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace probe {

namespace {
std::mutex printLock;
}  // namespace

void say(const char* format, ...) {
    std::lock_guard<std::mutex> guard(printLock);
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace probe
