// The program's settings in the registry, as values of the key
// HKEY_CURRENT_USER\Software\Orlek\Vimo: texts as REG_SZ, numbers as
// REG_DWORD. The key is made with the first value written, so a user who
// never opened or saved a model has none.
#pragma once

#include "app/settings.h"

struct RegistrySettings final : Settings {
    bool ReadText(const char* name, char* text, std::uint32_t capacity) override;
    bool WriteText(const char* name, const char* text) override;
    bool ReadNumber(const char* name, std::uint32_t& number) override;
    bool WriteNumber(const char* name, std::uint32_t number) override;
    bool Erase(const char* name) override;
};
