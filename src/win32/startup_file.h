// The model file named on the program's command line.
#pragma once

#include <cstdint>

// The full path of the file that the command line's first argument names,
// NUL-closed, into file; false when there is no argument, it is empty, or
// its full path does not fit into capacity bytes.
bool StartupFile(char* file, std::uint32_t capacity);
