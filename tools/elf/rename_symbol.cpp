// keldan-rename-symbol FILE FROM TO: renames a dynamic symbol of a shared object in place.
// The build uses it to give one exported function a name the linker cannot produce.
#include <cstdio>

#include "elf_image.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE FROM TO\n", argv[0]);
        return 2;
    }
    std::string error;
    auto image = keldan::elf::ElfImage::load(argv[1], error);
    if (!image || !image->renameDynamicSymbol(argv[2], argv[3], error) ||
        !image->save(argv[1], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
