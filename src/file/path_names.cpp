// The parts of a path.
#include "file/path_names.h"

#include <cstring>

bool IsPathSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsPathSeparator(*p)) name = p + 1;
    }
    return name;
}

bool HasExtension(const char* path, const char* extension) {
    const std::size_t length = std::strlen(path);
    const std::size_t tail = std::strlen(extension);
    if (length <= tail || IsPathSeparator(path[length - tail - 1])) return false;
    for (std::size_t k = 0; k < tail; ++k) {
        char c = path[length - tail + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[k]) return false;
    }
    return true;
}
