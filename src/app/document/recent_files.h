// The models last opened or saved, newest first, as the File menu lists
// them between its last commands and Exit. The list lives in the settings
// as "Recent File 1" to "Recent File 8", so that it is the same in every
// run, and in two runs at once: each change reads it afresh first.
#pragma once

#include <cstdint>

#include "app/path_length.h"
#include "app/settings.h"

constexpr int RecentFileCapacity = 8;
constexpr std::uint32_t RecentPathCapacity = PathCapacity;  // a document's path

struct RecentFiles {
    char paths[RecentFileCapacity][RecentPathCapacity] = {};
    std::int32_t count = 0;

    void Load(Settings& store);
    void Store(Settings& store) const;
    // Puts path first, once; the oldest drops out of a full list.
    void Add(const char* added);
    // False when path was not in the list.
    bool Remove(const char* path);
    // The menu item's text: "&1 " and the file name, its ampersands doubled.
    void MenuText(std::int32_t index, char* text, std::uint32_t capacity) const;
};
