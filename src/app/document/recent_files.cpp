// The recent files kept in order, and taken from and put back into the
// settings under numbered names.
#include "app/document/recent_files.h"

#include <cstdio>
#include <cstring>

#include "file/path_names.h"

namespace {

void SettingName(std::int32_t index, char* name, std::size_t capacity) {
    std::snprintf(name, capacity, "Recent File %d", static_cast<int>(index + 1));
}

// A byte that begins a character of UTF-8 text (not one that goes on with it).
bool BeginsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t CharacterCount(const char* text) {
    std::size_t count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        count += BeginsCharacter(*p) ? 1 : 0;
    }
    return count;
}

// Where character k of text begins, or text's end when it has no more.
const char* CharacterAt(const char* text, std::size_t k) {
    const char* p = text;
    for (std::size_t seen = 0; *p != '\0'; ++p) {
        if (BeginsCharacter(*p) && seen++ == k) break;
    }
    return p;
}

// The menu item's text as it is built: whole characters are added while
// they fit with the closing NUL, each ampersand doubled (a menu's text
// shows "&&" as one "&" and takes "&" alone for the mnemonic).
struct MenuTextBuilder {
    char* text;
    std::size_t capacity;
    std::size_t length;
    bool full;

    void Append(const char* from, const char* to) {
        for (const char* p = from; p < to && !full;) {
            const char* next = p + 1;
            while (next < to && !BeginsCharacter(*next)) ++next;
            const std::size_t needed = *p == '&' ? 2 : static_cast<std::size_t>(next - p);
            if (length + needed + 1 > capacity) {
                full = true;
                break;
            }
            for (; p < next; ++p) text[length++] = *p;
            if (text[length - 1] == '&') text[length++] = '&';
        }
        text[length] = '\0';
    }
};

}  // namespace

void RecentFiles::Load(Settings& store) {
    count = 0;
    for (std::int32_t i = 0; i < RecentFileCapacity; ++i) {
        char name[32];
        SettingName(i, name, sizeof name);
        char path[RecentPathCapacity];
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
    Remove(path);
    const std::int32_t kept = count < RecentFileCapacity ? count : RecentFileCapacity - 1;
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
    if (capacity < 4) {
        if (capacity > 0) {
            text[0] = '\0';
        }
        return;
    }
    const int lead = std::snprintf(text, capacity, "&%d ", static_cast<int>(index + 1));
    MenuTextBuilder built{text, capacity, static_cast<std::size_t>(lead), false};
    const char* name = FileNameOf(paths[index]);
    const char* end = name + std::strlen(name);
    const std::size_t characters = CharacterCount(name);
    if (characters <= MenuNameLength) {
        built.Append(name, end);
        return;
    }
    constexpr char Gap[] = "...";
    built.Append(name, CharacterAt(name, MenuNameHead));
    built.Append(Gap, Gap + sizeof Gap - 1);
    built.Append(CharacterAt(name, characters - MenuNameTail), end);
}
