#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/dynamic_library.h"

namespace keldan::platform {

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error) {
    // RTLD_NOW resolves undefined functions during the load, so a missing one fails here and not
    // at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        error = message ? message : "cannot load " + path;
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

bool DynamicLibrary::isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

DynamicLibrary::~DynamicLibrary() {
    // Pointers obtained from symbol() may dangle once the library is closed, so the object must
    // outlive their use.
    dlclose(handle_);
}

void* DynamicLibrary::symbol(const char* name) const {
    return dlsym(handle_, name);
}

void pinCurrentModule() {}

std::string sharedLibraryFileName(const std::string& base) {
    return "lib" + base + ".so";
}

std::string executableDirectory() {
    char path[PATH_MAX];
    // readlink writes no terminating zero; the length it returns marks the end of the text.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "./";
    std::string text(path, static_cast<size_t>(length));
    // Keeps the last slash: in "/opt/app/run" it is at index 8, so nine characters remain,
    // "/opt/app/".
    return text.substr(0, text.rfind('/') + 1);
}

}  // namespace keldan::platform
