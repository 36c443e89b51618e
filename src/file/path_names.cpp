// The parts of a path.
#include "file/path_names.h"

bool IsPathSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsPathSeparator(*p)) name = p + 1;
    }
    return name;
}
