/*
 * Names the calling thread through SetThreadDescription, which is looked up at run time so that
 * the program still loads where the function doesn't exist.
 */
#include <windows.h>

#include <string>

#include "platform/thread.h"

namespace keldan::platform {

namespace {

using SetThreadDescriptionFunction = HRESULT(WINAPI*)(HANDLE, PCWSTR);

// SetThreadDescription exists from Windows 10 1607 on; older systems keep unnamed threads.
SetThreadDescriptionFunction setThreadDescription() {
    // The lookup runs once, on first use; a null result is remembered too. kernel32 is loaded in
    // the process already, so no reference is taken.
    static const auto function = [] {
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        FARPROC found = kernel ? GetProcAddress(kernel, "SetThreadDescription") : nullptr;
        return reinterpret_cast<SetThreadDescriptionFunction>(reinterpret_cast<void*>(found));
    }();
    return function;
}

}  // namespace

void nameCurrentThread(const char* name) {
    const SetThreadDescriptionFunction describe = setThreadDescription();
    if (!describe) return;
    const std::string narrow(name);
    const std::wstring wide(narrow.begin(), narrow.end());  // thread names are ASCII
    describe(GetCurrentThread(), wide.c_str());
}

}  // namespace keldan::platform
