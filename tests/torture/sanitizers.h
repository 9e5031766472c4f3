// Whether the build runs under AddressSanitizer, whose leak checker a torture rerun can call.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KELDAN_TORTURE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDAN_TORTURE_ASAN 1
#endif
#endif

#ifndef KELDAN_TORTURE_ASAN
#define KELDAN_TORTURE_ASAN 0
#endif

#if KELDAN_TORTURE_ASAN
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif
