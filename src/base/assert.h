// VIMO_ASSERT(condition): the check for programmer errors. The one policy
// for checks, which all of the code follows:
//
// - A programmer's error is a value that no caller may pass or an invariant
//   broken: a colour or rotation out of range, an index outside its list, a
//   draw order or a grid cell naming no block of its level, a block of a
//   shape that does not exist. It is checked with VIMO_ASSERT and nothing
//   else: the code after the check relies on it, with no guard for the same
//   condition after the assert and no masking (a remainder or a bit mask)
//   that turns a bad value into some good one.
// - Input from outside (a file, the command line, the user's clicks) is
//   never asserted on. It goes through a checked path that refuses it with
//   a message or a false result: the file reader's messages, the placing
//   rules, a tool's usage text. Past that path it is valid, and a bad value
//   further on is a programmer's error again.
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
