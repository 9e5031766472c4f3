// The adapter as a host sees it: loaded by path, every function found by its exported name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "keldan.h"
#include "platform/dynamic_library.h"

namespace {

using keldan::platform::DynamicLibrary;

const std::vector<std::string> kExportedNames = {
#include "keldan_export_names.inc"
};

// Microsoft C++ decoration of a free __cdecl function that returns a signed 64-bit integer and
// takes a signed 64-bit integer, a const char* and an unsigned 64-bit integer. The SendTalkData
// pointer type further down has to match this signature.
constexpr char kDecoratedSendTalkData[] = "?SDK_SendTalkData@@YA_J_JPEBD_K@Z";

class ExportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        adapter = DynamicLibrary::open(
            keldan::platform::executableDirectory() + KELDAN_ADAPTER_FILE, error);
        ASSERT_TRUE(adapter) << error;
    }

    std::unique_ptr<DynamicLibrary> adapter;
};

TEST_F(ExportsTest, EveryListedNameResolves) {
    // A fixed count keeps the loop from passing on an empty or shortened list. A vector also
    // counts a name listed twice, which a set would hide.
    ASSERT_EQ(kExportedNames.size(), 115u);
    for (const std::string& name : kExportedNames) {
        EXPECT_NE(adapter->symbol(name.c_str()), nullptr) << name;
    }
}

TEST_F(ExportsTest, SendTalkDataResolvesOnlyByItsDecoratedName) {
    EXPECT_NE(adapter->symbol(kDecoratedSendTalkData), nullptr);
    // Neither the plain name nor the placeholder spelling may be exported; a lookup that succeeds
    // here means an extra symbol has leaked out.
    EXPECT_EQ(adapter->symbol("SDK_SendTalkData"), nullptr);
    EXPECT_EQ(adapter->symbol("SDK_SendTalkData__decorated__name"), nullptr);
}

TEST_F(ExportsTest, StubEntriesFailWhateverTheArguments) {
    using Stub = int64_t (*)(int64_t, int64_t, int64_t, int64_t);
    // One four-integer signature serves all three names, because the result must not depend on
    // what is passed: all zeros first, then negative and large values.
    for (const char* name : {"SDK_IO_Disarm", "SDK_IO_Disarm_GetCap", "SDK_SnapFromRecord"}) {
        const Stub stub = adapter->function<Stub>(name);
        ASSERT_NE(stub, nullptr) << name;
        EXPECT_EQ(stub(0, 0, 0, 0), SDK_FAILED) << name;
        EXPECT_EQ(stub(-5, 1, 1 << 20, -1), SDK_FAILED) << name;
    }
    using SendTalkData = int64_t (*)(int64_t, const char*, uint64_t);
    const auto sendTalkData = adapter->function<SendTalkData>(kDecoratedSendTalkData);
    ASSERT_NE(sendTalkData, nullptr);
    EXPECT_EQ(sendTalkData(1, "audio", 5), SDK_FAILED);
    EXPECT_EQ(sendTalkData(0, nullptr, 0), SDK_FAILED);
}

TEST_F(ExportsTest, PauseDownloadSucceedsWithoutEffect) {
    using Pause = int64_t (*)(int64_t);
    const auto pause = adapter->function<Pause>("SDK_PauseDownload");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause(0), SDK_OK);
    EXPECT_EQ(pause(12345), SDK_OK);
}

}  // namespace
