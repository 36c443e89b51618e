// The recent files kept in order, and taken from and put back into the
// settings under numbered names.
#include "app/document/recent_files.h"

#include <cstdio>
#include <cstring>

#include "file/path_names.h"

namespace {

// The index counts from 0 and the stored names from 1, so index 0 gives "Recent File 1".
void SettingName(std::int32_t index, char* name, std::size_t capacity) {
    std::snprintf(name, capacity, "Recent File %d", static_cast<int>(index + 1));
}

}  // namespace

void RecentFiles::Load(Settings& store) {
    count = 0;
    for (std::int32_t i = 0; i < RecentFileCapacity; ++i) {
        char name[32];
        SettingName(i, name, sizeof name);
        char path[RecentPathCapacity];
        // The first missing or empty entry ends the list, so entries stored after a gap are not
        // read.
        if (!store.ReadText(name, path, sizeof path) || path[0] == '\0') {
            break;
        }
        std::memcpy(paths[count], path, sizeof path);
        ++count;
    }
}

void RecentFiles::Store(Settings& store) const {
    for (std::int32_t i = 0; i < RecentFileCapacity; ++i) {
        char name[32];
        SettingName(i, name, sizeof name);
        if (i < count) {
            store.WriteText(name, paths[i]);
        } else {
            // Names past the end are erased, or a list that has become shorter would get its old
            // tail back at the next Load.
            store.Erase(name);
        }
    }
}

void RecentFiles::Add(const char* added) {
    const std::size_t length = std::strlen(added);
    if (length == 0 || length + 1 > RecentPathCapacity) {
        return;
    }
    char path[RecentPathCapacity];  // added may be one of the paths that move
    std::memcpy(path, added, length + 1);
    // Taking out an earlier copy first keeps each path in the list once, and lowers count before
    // kept is worked out from it.
    Remove(path);
    // A full list of 8 keeps 7: paths[6] is copied over paths[7], which drops the oldest, and
    // count is 8 again.
    const std::int32_t kept = count < RecentFileCapacity ? count : RecentFileCapacity - 1;
    // Runs from the end down, so that each path is copied on before its place is overwritten.
    for (std::int32_t i = kept; i > 0; --i) {
        std::memcpy(paths[i], paths[i - 1], RecentPathCapacity);
    }
    std::memcpy(paths[0], path, length + 1);
    count = kept + 1;
}

bool RecentFiles::Remove(const char* path) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::strcmp(paths[i], path) != 0) {
            continue;
        }
        for (std::int32_t j = i; j + 1 < count; ++j) {
            std::memcpy(paths[j], paths[j + 1], RecentPathCapacity);
        }
        --count;
        return true;
    }
    return false;
}

void RecentFiles::MenuText(std::int32_t index, char* text, std::uint32_t capacity) const {
    // The shortest text, "&1 " with its closing NUL, takes 4 bytes.
    if (capacity < 4) {
        if (capacity > 0) {
            text[0] = '\0';
        }
        return;
    }
    std::size_t length = static_cast<std::size_t>(std::snprintf(text, capacity, "&%d ", static_cast<int>(index + 1)));
    for (const char* p = FileNameOf(paths[index]); *p != '\0'; ++p) {
        // A doubled ampersand goes in whole or not at all, since half a pair would mark a shortcut
        // key; "a&b" at index 0 gives "&1 a&&b".
        const std::size_t needed = *p == '&' ? 2 : 1;
        if (length + needed + 1 > capacity) {
            break;
        }
        text[length++] = *p;
        if (*p == '&') {
            text[length++] = '&';
        }
    }
    text[length] = '\0';
}
