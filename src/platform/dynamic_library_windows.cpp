#include <windows.h>

#include "platform/dynamic_library.h"

namespace keldan::platform {

namespace {

std::string lastErrorText() {
    const DWORD code = GetLastError();
    char text[256] = {};
    // No insert arguments are passed, so placeholders such as %1 must stay in the text unexpanded.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    // System messages end in a line break, which would split the caller's error line.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

HMODULE module(void* handle) {
    return static_cast<HMODULE>(handle);
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error) {
    HMODULE handle = LoadLibraryA(path.c_str());
    if (!handle) {
        error = "cannot load " + path + ": " + lastErrorText();
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

bool DynamicLibrary::isLoaded(const std::string& path) {
    return GetModuleHandleA(path.c_str()) != nullptr;
}

DynamicLibrary::~DynamicLibrary() {
    FreeLibrary(module(handle_));
}

void* DynamicLibrary::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(module(handle_), name));
}

void pinCurrentModule() {
    static const bool pinned = [] {
        HMODULE self = nullptr;
        return GetModuleHandleExW(
                   GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                   reinterpret_cast<LPCWSTR>(&pinCurrentModule), &self) != 0;
    }();
    (void)pinned;
}

std::string sharedLibraryFileName(const std::string& base) {
    return base + ".dll";
}

std::string executableDirectory() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length equal to the buffer size means the path was cut off, so the current folder is used
    // as after a failure.
    if (length == 0 || length >= MAX_PATH) return ".\\";
    std::string text(path, length);
    // Either kind of slash may come last; it is kept as the trailing separator.
    return text.substr(0, text.find_last_of("\\/") + 1);
}

}  // namespace keldan::platform
