// Loading a shared library at run time and finding its functions by name, as a host does.
#pragma once

#include <memory>
#include <string>

namespace keldan::platform {

class DynamicLibrary {
  public:
    // Null with `error` set when the library cannot be loaded.
    static std::unique_ptr<DynamicLibrary> open(const std::string& path, std::string& error);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Whether the library at `path` is mapped in this process (it is not loaded by asking).
    static bool isLoaded(const std::string& path);

    // The exported symbol of that exact name, or null.
    void* symbol(const char* name) const;

    template <class Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

  private:
    explicit DynamicLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

// Keeps the module that holds this code mapped until the process ends, however often the host
// unloads it: adapter threads may still run in it. On Linux the adapter is linked with
// -z nodelete, which does the same at load time, so this does nothing there.
void pinCurrentModule();

// File name of a shared library on this platform: "libKeldan.so" / "Keldan.dll".
std::string sharedLibraryFileName(const std::string& base);

// The folder of the running executable, with a trailing separator.
std::string executableDirectory();

}  // namespace keldan::platform
