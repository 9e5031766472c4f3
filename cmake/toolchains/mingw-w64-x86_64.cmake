# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (posix threads). Everything
# links the runtime statically, so the DLLs and programs import only system DLLs and the
# device library. Tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELDAN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELDAN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELDAN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KELDAN_MINGW}-windres)
set(CMAKE_OBJDUMP ${KELDAN_MINGW}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${KELDAN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(keldan_static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${keldan_static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${keldan_static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${keldan_static_runtime}")

# Windows 10 APIs (WSAPoll, inet_pton, SetThreadDescription).
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
