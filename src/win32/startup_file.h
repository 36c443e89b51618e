// The model file named on the program's command line.
#pragma once

#include <cstdint>

// The full path of the file that the command line's first argument names,
// NUL-closed, into file; false when there is no argument, it is empty, or
// it does not fit into capacity bytes. An argument that the system cannot
// make a full path of (one longer than it takes, for one) comes as it is,
// for the Application to say why it does not open.
bool StartupFile(char* file, std::uint32_t capacity);
