#include "watchdog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sanitizers.h"

namespace keldan::test::torture {

namespace {

// The rerun under way, for the last words of a process that dies in it.
char currentRerun[512] = "";

void sayWhichRerun() {
    if (currentRerun[0] != '\0') std::fprintf(stderr, "\ntorture: died in %s\n", currentRerun);
}

extern "C" void onFatalSignal(int signal) {
    sayWhichRerun();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit) {
#if KELDAN_TORTURE_ASAN
    __sanitizer_set_death_callback(&sayWhichRerun);
#endif
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, &onFatalSignal);
    thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        changed_.notify_all();
    }
    thread_.join();
    currentRerun[0] = '\0';
}

void Watchdog::arm(const std::string& rerun) {
    std::lock_guard<std::mutex> guard(lock_);
    rerun_ = rerun;
    std::snprintf(currentRerun, sizeof currentRerun, "%s", rerun.c_str());
    deadline_ = std::chrono::steady_clock::now() + limit_;
    armed_ = true;
    changed_.notify_all();
}

void Watchdog::disarm() {
    std::lock_guard<std::mutex> guard(lock_);
    armed_ = false;
    changed_.notify_all();
}

void Watchdog::watch() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!stopping_) {
        if (!armed_) {
            changed_.wait(guard);
            continue;
        }
        const auto deadline = deadline_;
        if (changed_.wait_until(guard, deadline) == std::cv_status::timeout && armed_ &&
            deadline_ == deadline) {
            std::fprintf(stderr, "\ntorture: %s did not end within %lld s\n", rerun_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

}  // namespace keldan::test::torture
