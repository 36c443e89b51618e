// The in-memory store of settings: a fixed table of named entries.
#include "app/settings.h"

#include <cstring>

namespace {

MemorySettings::Entry* Find(MemorySettings& store, const char* name) {
    for (MemorySettings::Entry& entry : store.entries) {
        if (entry.name[0] != '\0' && std::strcmp(entry.name, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// The entry under name, or a free one given that name; null when the name
// is empty or too long, or the table is full.
MemorySettings::Entry* Place(MemorySettings& store, const char* name) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || length + 1 > SettingNameCapacity) {
        return nullptr;
    }
    if (MemorySettings::Entry* found = Find(store, name)) {
        return found;
    }
    for (MemorySettings::Entry& entry : store.entries) {
        if (entry.name[0] == '\0') {
            std::memcpy(entry.name, name, length + 1);
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

bool MemorySettings::ReadText(const char* name, char* text, std::uint32_t capacity) {
    const Entry* entry = Find(*this, name);
    if (entry == nullptr || entry->isNumber) {
        return false;
    }
    const std::size_t length = std::strlen(entry->text);
    if (length + 1 > capacity) {
        return false;
    }
    std::memcpy(text, entry->text, length + 1);
    return true;
}

bool MemorySettings::WriteText(const char* name, const char* text) {
    const std::size_t length = std::strlen(text);
    Entry* entry = length + 1 <= SettingTextCapacity ? Place(*this, name) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    entry->isNumber = false;
    std::memcpy(entry->text, text, length + 1);
    return true;
}

bool MemorySettings::ReadNumber(const char* name, std::uint32_t& number) {
    const Entry* entry = Find(*this, name);
    if (entry == nullptr || !entry->isNumber) {
        return false;
    }
    number = entry->number;
    return true;
}

bool MemorySettings::WriteNumber(const char* name, std::uint32_t number) {
    Entry* entry = Place(*this, name);
    if (entry == nullptr) {
        return false;
    }
    entry->isNumber = true;
    entry->number = number;
    entry->text[0] = '\0';
    return true;
}

bool MemorySettings::Erase(const char* name) {
    if (Entry* entry = Find(*this, name)) {
        entry->name[0] = '\0';
    }
    return true;
}
