// The trace tests' own main: as a host's environment would, KELDAN_TRACE names a file of this
// process before anything asks the adapter for the setting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "frame/trace.h"
#include "platform/environment.h"
#include "trace_file.h"

namespace keldan::test {

const std::string& traceFile() {
    static const std::string path = [] {
        std::random_device random;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::string name =
            "keldan-trace-test-" + std::to_string(random()) + "-" + std::to_string(stamp) + ".log";
        return (std::filesystem::temp_directory_path() / name).string();
    }();
    return path;
}

}  // namespace keldan::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    keldan::platform::setEnvironment("KELDAN_TRACE", keldan::test::traceFile().c_str());
    const int result = RUN_ALL_TESTS();
    keldan::frame::trace::configure(nullptr);  // closes the file, which Windows cannot remove open
    std::remove(keldan::test::traceFile().c_str());
    return result;
}
