// Path lengths in UTF-16 units, counted from UTF-8 without converting it.
#include "app/path_length.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether the last part of a path has an extension, as the dialogs judge it.
bool HasExtension(const char* path) {
    bool found = false;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsSeparator(*p) || *p == ' ') {
            found = false;
        } else if (*p == '.') {
            found = true;
        }
    }
    return found;
}

}  // namespace

std::uint32_t Utf16Length(const char* text) {
    std::uint32_t units = 0;
    int following = 0;  // continuation bytes the current character still has
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char c = *p;
        if (following > 0 && (c & 0xC0) == 0x80) {
            --following;
            continue;
        }
        following = 0;
        if ((c & 0xE0) == 0xC0) {
            following = 1;
        } else if ((c & 0xF0) == 0xE0) {
            following = 2;
        } else if ((c & 0xF8) == 0xF0) {
            following = 3;
            ++units;  // a surrogate pair
        }
        ++units;
    }
    return units;
}

std::uint32_t DialogPathUnits(const char* folder, const char* typed, const char* defaultExtension) {
    std::uint32_t units = Utf16Length(typed);
    if (typed[0] != '\0' && typed[1] == ':') {
        // a drive of its own
    } else if (IsSeparator(typed[0])) {
        units += 2;  // the folder's drive, "C:"
    } else {
        units += Utf16Length(folder) + 1;
    }
    if (!HasExtension(typed) && defaultExtension != nullptr && defaultExtension[0] != '\0') {
        units += 1 + Utf16Length(defaultExtension);
    }
    return units;
}
