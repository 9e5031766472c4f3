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

// File name of a shared library on this platform: "libKeldan.so" / "Keldan.dll".
std::string sharedLibraryFileName(const std::string& base);

// The folder of the running executable, with a trailing separator.
std::string executableDirectory();

}  // namespace keldan::platform
