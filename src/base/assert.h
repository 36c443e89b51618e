// VIMO_ASSERT(condition): a check for programmer errors only (a value that
// no caller may pass, an index outside its list), never for bad input from
// a file or a user, which the code refuses in its own way.
//
// Live in builds with VIMO_ASSERTS (the sanitizer build): a failed check
// names its file, line and condition on the error stream and aborts.
// Compiled out everywhere else, condition and all.
#pragma once

#if defined(VIMO_ASSERTS)

#include <cstdio>
#include <cstdlib>

namespace base {

[[noreturn]] inline void AssertionFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace base

#define VIMO_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::base::AssertionFailed(__FILE__, __LINE__, #condition))

#else

#define VIMO_ASSERT(condition) static_cast<void>(0)

#endif
