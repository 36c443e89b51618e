// Named values that outlive the run, a text or a number under a name: the
// recent files, and whatever else the program keeps between its runs.
//
// The Windows program keeps them in the registry, under
// HKEY_CURRENT_USER\Software\Orlek\Vimo; MemorySettings keeps them for one
// run, for the tests and wherever there is no store of the user's.
#pragma once

#include <cstdint>

struct Settings {
    virtual ~Settings() = default;

    // The text under name into text (capacity bytes with its NUL); false
    // when there is none, it is no text, or it does not fit.
    virtual bool ReadText(const char* name, char* text, std::uint32_t capacity) = 0;
    virtual bool WriteText(const char* name, const char* text) = 0;
    // The number under name; false when there is none or it is no number.
    virtual bool ReadNumber(const char* name, std::uint32_t& number) = 0;
    virtual bool WriteNumber(const char* name, std::uint32_t number) = 0;
    // Removes what is under name; true also when there was nothing.
    virtual bool Erase(const char* name) = 0;
};

constexpr int MemorySettingCount = 32;
constexpr std::uint32_t SettingNameCapacity = 64;
constexpr std::uint32_t SettingTextCapacity = 1024;

struct MemorySettings final : Settings {
    struct Entry {
        char name[SettingNameCapacity];  // empty: a free entry
        bool isNumber;
        std::uint32_t number;
        char text[SettingTextCapacity];
    };
    Entry entries[MemorySettingCount] = {};

    bool ReadText(const char* name, char* text, std::uint32_t capacity) override;
    bool WriteText(const char* name, const char* text) override;  // false when the store is full or it does not fit
    bool ReadNumber(const char* name, std::uint32_t& number) override;
    bool WriteNumber(const char* name, std::uint32_t number) override;
    bool Erase(const char* name) override;
};
