// The adapter's dynamic symbol table defines exactly the listed names and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "elf_image.h"
#include "platform/dynamic_library.h"

namespace {

const std::set<std::string> kExportedNames = {
#include "keldan_export_names.inc"
};

TEST(ElfExportsTest, DynamicSymbolTableDefinesExactlyTheExportList) {
    std::string error;
    const auto image = keldan::elf::ElfImage::load(
        keldan::platform::executableDirectory() + KELDAN_ADAPTER_FILE, error);
    ASSERT_TRUE(image) << error;
    std::set<std::string> defined;
    for (const auto& symbol : image->dynamicSymbols()) {
        if (symbol.defined && symbol.global) defined.insert(symbol.name);
    }
    EXPECT_EQ(defined, kExportedNames);
}

TEST(ElfExportsTest, HashOfKnownNames) {
    // Reference values of the SysV ELF hash.
    EXPECT_EQ(keldan::elf::sysvHash(""), 0u);
    EXPECT_EQ(keldan::elf::sysvHash("printf"), 0x077905a6u);
    EXPECT_EQ(keldan::elf::sysvHash("exit"), 0x0006cf04u);
}

}  // namespace
