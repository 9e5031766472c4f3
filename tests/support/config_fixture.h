// The common ground of configuration tests: a logged-in camera of the stand-in, and short ways
// to reach its stored configuration.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "qxsim.h"

namespace keldan::test {

QXSIM_CONFIG_KEY configKey(int32_t style, uint32_t number, int32_t channel, int32_t index = 0);
QXSIM_CONFIG_KEY namedKey(const char* name, int32_t channel);
// One numbered sub-record (or a reply headed by its size): size, index, then i32 values from
// offset 8.
std::vector<uint8_t> subRecord(uint32_t size, int32_t index,
                               std::initializer_list<int32_t> values = {});

class ConfigTest : public AdapterTest {
  protected:
    void SetUp() override;

    // The stored bytes of an entry (a text without its NUL); empty when there is none.
    std::vector<uint8_t> entry(const QXSIM_CONFIG_KEY& key) const;
    std::string storedText(const char* name, int32_t channel) const;
    void store(const QXSIM_CONFIG_KEY& key, const void* data, uint32_t size) const;

    static int32_t i32At(const std::vector<uint8_t>& bytes, size_t offset);

    int64_t camera = 0;
    int64_t login = 0;
};

}  // namespace keldan::test
