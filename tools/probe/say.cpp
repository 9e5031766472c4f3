#include "say.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace probe {

namespace {

std::mutex printLock;

void print(const char* format, va_list arguments, const char* end) {
    std::lock_guard<std::mutex> guard(printLock);
    std::vprintf(format, arguments);
    std::fputs(end, stdout);
    std::fflush(stdout);
}

}  // namespace

void say(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    print(format, arguments, "\n");
    va_end(arguments);
}

void sayInPlace(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    print(format, arguments, "");
    va_end(arguments);
}

}  // namespace probe
