/*
 * Keeps a whole ELF file as bytes and edits it in memory. Loading checks the file header and
 * section bounds; later calls parse the section headers again from the same bytes instead of
 * storing them. A rename overwrites the name in the dynamic string table and then rebuilds the
 * SysV hash table, because the bucket of a symbol depends on its name. The disk is untouched until
 * save writes a neighbouring file and moves it over the target.
 */
#include "elf_image.h"

#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace keldan::elf {

namespace {

// Reads a record at an offset after checking that it lies inside the image.
template <class Record>
bool readAt(const std::vector<uint8_t>& bytes, uint64_t offset, Record& record) {
    // Comparing against the bytes left avoids the wrap-around that offset + size could have. The
    // offset test comes first because the subtraction is unsigned.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Record)) return false;
    // Copied rather than cast, since a file offset need not be aligned for the record.
    std::memcpy(&record, bytes.data() + offset, sizeof(Record));
    return true;
}

// Section headers in file order, so that an sh_link value indexes them directly.
struct Sections {
    std::vector<Elf64_Shdr> headers;

    // Gives the first section of the type, or null. The pointer leads into headers and holds only
    // while that vector is unchanged.
    const Elf64_Shdr* ofType(uint32_t type) const {
        for (const Elf64_Shdr& header : headers) {
            if (header.sh_type == type) return &header;
        }
        return nullptr;
    }
};

// Succeeds only if each section header, and the contents of each section that has bytes in the
// file, lie inside the image. Later code relies on this when it adds to sh_offset.
bool readSections(const std::vector<uint8_t>& bytes, Sections& sections, std::string& error) {
    Elf64_Ehdr header;
    if (!readAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        error = "not an ELF file";
        return false;
    }
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB) {
        error = "not a 64-bit little-endian ELF file";
        return false;
    }
    // The loop below steps by the size of Elf64_Shdr, so any other entry size would misplace the
    // headers after the first.
    if (header.e_shentsize != sizeof(Elf64_Shdr)) {
        error = "unexpected section header size";
        return false;
    }
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!readAt(bytes, header.e_shoff + uint64_t{i} * sizeof section, section)) {
            error = "section header outside the file";
            return false;
        }
        // SHT_NOBITS sections such as .bss take no space in the file, so their size is not checked
        // against it.
        if (section.sh_type != SHT_NOBITS && (section.sh_offset > bytes.size() ||
                                              bytes.size() - section.sh_offset < section.sh_size)) {
            error = "section outside the file";
            return false;
        }
        sections.headers.push_back(section);
    }
    return true;
}

// The dynamic symbol table with its string table.
struct DynamicTable {
    const Elf64_Shdr* symbols = nullptr;
    const Elf64_Shdr* strings = nullptr;

    // Includes the null symbol at index 0, which is why loops over the table start at 1.
    size_t count() const { return symbols->sh_size / sizeof(Elf64_Sym); }
};

// Follows the symbol table's sh_link to its string table. Both pointers lead into sections, which
// must outlive the table.
bool findDynamicTable(const Sections& sections, DynamicTable& table, std::string& error) {
    table.symbols = sections.ofType(SHT_DYNSYM);
    if (!table.symbols || table.symbols->sh_entsize != sizeof(Elf64_Sym) ||
        table.symbols->sh_link >= sections.headers.size()) {
        error = "no dynamic symbol table";
        return false;
    }
    table.strings = &sections.headers[table.symbols->sh_link];
    return true;
}

// Gives a pointer into the image, or null if no terminated string starts there. In a table of 10
// bytes, offset 10 is refused and offset 9 is accepted only if that byte is zero.
const char* stringAt(const std::vector<uint8_t>& bytes, const Elf64_Shdr& strings,
                     uint64_t offset) {
    if (offset >= strings.sh_size) return nullptr;
    const char* begin = reinterpret_cast<const char*>(bytes.data() + strings.sh_offset);
    // A string must end inside its table.
    if (!std::memchr(begin + offset, '\0', strings.sh_size - offset)) return nullptr;
    return begin + offset;
}

// Offsets into the dynamic string table used by entries other than symbol names.
std::vector<uint64_t> otherStringReferences(const std::vector<uint8_t>& bytes,
                                            const Sections& sections) {
    std::vector<uint64_t> references;
    if (const Elf64_Shdr* dynamic = sections.ofType(SHT_DYNAMIC)) {
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic->sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            readAt(bytes, dynamic->sh_offset + at, entry);
            // For these tags d_val is an offset into the string table.
            switch (entry.d_tag) {
                case DT_NEEDED:
                case DT_SONAME:
                case DT_RPATH:
                case DT_RUNPATH:
                    references.push_back(entry.d_un.d_val);
                    break;
                default:
                    break;
            }
        }
    }
    if (const Elf64_Shdr* needed = sections.ofType(SHT_GNU_verneed)) {
        // Version records form linked lists: vn_aux and vn_next are byte distances from the
        // current record, as vna_next is from its own. sh_info holds the number of top-level
        // records, which bounds the walk even if a distance is zero.
        uint64_t at = needed->sh_offset;
        for (uint64_t i = 0; i < needed->sh_info; ++i) {
            Elf64_Verneed entry;
            if (!readAt(bytes, at, entry)) break;
            references.push_back(entry.vn_file);
            uint64_t auxAt = at + entry.vn_aux;
            for (uint16_t j = 0; j < entry.vn_cnt; ++j) {
                Elf64_Vernaux aux;
                if (!readAt(bytes, auxAt, aux)) break;
                references.push_back(aux.vna_name);
                auxAt += aux.vna_next;
            }
            at += entry.vn_next;
        }
    }
    if (const Elf64_Shdr* defined = sections.ofType(SHT_GNU_verdef)) {
        uint64_t at = defined->sh_offset;
        for (uint64_t i = 0; i < defined->sh_info; ++i) {
            Elf64_Verdef entry;
            if (!readAt(bytes, at, entry)) break;
            uint64_t auxAt = at + entry.vd_aux;
            for (uint16_t j = 0; j < entry.vd_cnt; ++j) {
                Elf64_Verdaux aux;
                if (!readAt(bytes, auxAt, aux)) break;
                references.push_back(aux.vda_name);
                auxAt += aux.vda_next;
            }
            at += entry.vd_next;
        }
    }
    return references;
}

}  // namespace

// Each byte shifts the hash up by four bits. Whatever reaches the top four bits is folded into
// bits 4 to 7 and then cleared, so the result fits in 28 bits. For "ab", 'a' gives 97 and 'b'
// makes it 97 * 16 + 98 = 1650.
uint32_t sysvHash(const char* name) {
    uint32_t hash = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        hash = (hash << 4) + *p;
        const uint32_t high = hash & 0xF0000000u;
        if (high) hash ^= high >> 24;
        hash &= ~high;
    }
    return hash;
}

std::optional<ElfImage> ElfImage::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    // Parsed only to reject unsuitable files early; the result is dropped.
    Sections sections;
    if (!readSections(bytes, sections, error)) return std::nullopt;
    return ElfImage(std::move(bytes));
}

bool ElfImage::save(const std::string& path, std::string& error) const {
    // Written beside the target because rename cannot move a file between filesystems. The target
    // keeps its old contents until the rename.
    const std::string temporary = path + ".renaming";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes_.data()),
                   static_cast<std::streamsize>(bytes_.size()));
        if (!file) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

std::vector<DynamicSymbol> ElfImage::dynamicSymbols() const {
    std::vector<DynamicSymbol> result;
    Sections sections;
    DynamicTable table;
    std::string error;
    // A missing or unreadable table gives an empty list, with no error passed to the caller.
    if (!readSections(bytes_, sections, error) || !findDynamicTable(sections, table, error))
        return result;
    for (size_t i = 1; i < table.count(); ++i) {
        Elf64_Sym symbol;
        if (!readAt(bytes_, table.symbols->sh_offset + i * sizeof symbol, symbol)) break;
        const char* name = stringAt(bytes_, *table.strings, symbol.st_name);
        const unsigned binding = ELF64_ST_BIND(symbol.st_info);
        // A symbol whose name cannot be read stays in the list with an empty name, so entry 0
        // remains symbol 1, entry 1 symbol 2, and so on.
        result.push_back(DynamicSymbol{name ? name : "", symbol.st_shndx != SHN_UNDEF,
                                       binding == STB_GLOBAL || binding == STB_WEAK});
    }
    return result;
}

bool ElfImage::renameDynamicSymbol(const std::string& from, const std::string& to,
                                   std::string& error) {
    // With equal lengths the new name overwrites the old bytes and no other string has to move.
    if (from.size() != to.size() || from.empty()) {
        error = "the new name must be as long as the old one";
        return false;
    }
    Sections sections;
    DynamicTable table;
    if (!readSections(bytes_, sections, error) || !findDynamicTable(sections, table, error))
        return false;
    // A GNU hash table needs the symbols grouped by bucket, so a new hash could force a reordering
    // of the symbol table itself.
    if (sections.ofType(SHT_GNU_HASH)) {
        error = "the object has a GNU hash table; link it with --hash-style=sysv";
        return false;
    }
    const Elf64_Shdr* hash = sections.ofType(SHT_HASH);
    if (!hash) {
        error = "the object has no symbol hash table";
        return false;
    }

    // The one symbol named `from`, and no other entry sharing its bytes.
    std::optional<uint64_t> nameOffset;
    std::vector<uint64_t> references = otherStringReferences(bytes_, sections);
    for (size_t i = 1; i < table.count(); ++i) {
        Elf64_Sym symbol;
        // The result needs no check: i stays below count(), and readSections has checked the
        // extent of the section.
        readAt(bytes_, table.symbols->sh_offset + i * sizeof symbol, symbol);
        const char* name = stringAt(bytes_, *table.strings, symbol.st_name);
        if (name && from == name) {
            // Several symbols may use the name through one string offset and are then renamed
            // together. A second copy at another offset would keep the old name, so it is refused.
            if (nameOffset && *nameOffset != symbol.st_name) {
                error = "more than one symbol is named " + from;
                return false;
            }
            nameOffset = symbol.st_name;
        } else {
            references.push_back(symbol.st_name);
        }
    }
    if (!nameOffset) {
        error = "no dynamic symbol is named " + from;
        return false;
    }
    for (uint64_t reference : references) {
        if (reference >= *nameOffset && reference <= *nameOffset + from.size()) {
            error = "another entry shares the bytes of " + from;
            return false;
        }
    }
    std::memcpy(bytes_.data() + table.strings->sh_offset + *nameOffset, to.data(), to.size());

    // Rebuild the hash chains with the same bucket count.
    uint32_t counts[2];
    // The table is a run of 32-bit words: the bucket count, the chain count, the buckets, then the
    // chains.
    if (!readAt(bytes_, hash->sh_offset, counts)) {
        error = "hash table outside the file";
        return false;
    }
    const uint32_t buckets = counts[0];
    const uint32_t chains = counts[1];
    // The chain array runs parallel to the symbol table, hence equal counts. 3 buckets and 10
    // symbols need 2 + 3 + 10 = 15 words, or 60 bytes; 2ull makes the sum 64-bit so large counts
    // cannot wrap.
    if (buckets == 0 || chains != table.count() ||
        hash->sh_size < (2ull + buckets + chains) * sizeof(uint32_t)) {
        error = "hash table does not match the symbol table";
        return false;
    }
    std::vector<uint32_t> bucket(buckets, 0);
    std::vector<uint32_t> chain(chains, 0);
    // Puts each symbol at the head of its bucket's list, where index 0 marks the end. If symbols 1
    // and 4 fall into bucket 2, bucket[2] ends as 4, chain[4] as 1 and chain[1] as 0.
    for (uint32_t i = 1; i < chains; ++i) {
        Elf64_Sym symbol;
        readAt(bytes_, table.symbols->sh_offset + uint64_t{i} * sizeof symbol, symbol);
        const char* name = stringAt(bytes_, *table.strings, symbol.st_name);
        const uint32_t slot = sysvHash(name ? name : "") % buckets;
        chain[i] = bucket[slot];
        bucket[slot] = i;
    }
    // Skips the two counts, which the rename leaves as they were.
    uint8_t* words = bytes_.data() + hash->sh_offset + 2 * sizeof(uint32_t);
    std::memcpy(words, bucket.data(), bucket.size() * sizeof(uint32_t));
    std::memcpy(words + bucket.size() * sizeof(uint32_t), chain.data(),
                chain.size() * sizeof(uint32_t));
    return true;
}

}  // namespace keldan::elf
