// A 64-bit little-endian ELF shared object held in memory: read its dynamic symbols, rename
// one in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keldan::elf {

struct DynamicSymbol {
    std::string name;
    bool defined = false;  // false for symbols the object imports
    bool global = false;   // global or weak binding
};

class ElfImage {
  public:
    static std::optional<ElfImage> load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;

    std::vector<DynamicSymbol> dynamicSymbols() const;

    // Gives the dynamic symbol `from` the name `to` of the same length, in the dynamic string
    // table, and rebuilds the SysV symbol hash table so that lookups find the new name. Refuses
    // objects with a GNU hash table, and names whose bytes other entries share.
    bool renameDynamicSymbol(const std::string& from, const std::string& to, std::string& error);

  private:
    explicit ElfImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<uint8_t> bytes_;
};

// The SysV ELF hash of a symbol name.
uint32_t sysvHash(const char* name);

}  // namespace keldan::elf
