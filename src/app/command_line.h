// The program's command line read by Windows' own rules: the program's name
// first, then arguments parted by spaces and tabs, where quotes group and
// backslashes count only before a quote.
#pragma once

#include <cstdint>

// Writes the first argument after the program's name, NUL-closed, into
// argument and returns true. Returns false, leaving argument as it was,
// when the line has no argument or the argument and its NUL do not fit
// into capacity bytes. Within an argument:
//   - a quote starts or ends a quoted part, in which spaces and tabs stay;
//     two quotes in a row inside a quoted part are one literal quote;
//   - 2n backslashes before a quote are n backslashes, and the quote starts
//     or ends a quoted part; 2n + 1 backslashes before a quote are n
//     backslashes and a literal quote;
//   - backslashes not before a quote are themselves;
//   - a line that ends inside a quoted part ends the argument.
// The program's name runs to the first space or tab outside quotes; its
// quotes are dropped and its backslashes are plain characters. Bytes beyond
// ASCII (UTF-8) pass through as they are.
bool FirstCommandLineArgument(const char* commandLine, char* argument, std::uint32_t capacity);
