// The command line as the program's ANSI calls see it: every file call of the
// program (CreateFileA, the A file dialogs) takes the active code page, which
// the manifest makes UTF-8, so GetCommandLineA gives the names in the same
// code page as the calls that open them. (A name turned into UTF-8 from
// GetCommandLineW by hand would be misread by those calls wherever the code
// page is not UTF-8.) The logic splits the line; a name relative to the
// working folder becomes a full path here, since the file dialogs may change
// that folder before a later Save.
#include "startup_file.h"

#include <cstring>

#include "app/command_line.h"
#include "platform/path_limits.h"
#include "win32_include.h"

bool StartupFile(char* file, std::uint32_t capacity) {
    char argument[MaxPathBytes];
    if (!FirstCommandLineArgument(GetCommandLineA(), argument, sizeof argument) || argument[0] == '\0') {
        return false;
    }
    const DWORD length = GetFullPathNameA(argument, capacity, file, nullptr);
    if (length != 0 && length < capacity) {
        return true;
    }
    // The ANSI calls take no path beyond their limit, this one neither:
    // silence here would open an empty model without a word.
    const std::size_t size = std::strlen(argument) + 1;
    if (size > capacity) {
        return false;
    }
    std::memcpy(file, argument, size);
    return true;
}
