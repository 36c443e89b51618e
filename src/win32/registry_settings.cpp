// Each setting is one open of the program's key and one value read or
// written; the key is closed again at once.
#include "registry_settings.h"

#include <cstring>

#include "win32_include.h"

namespace {

const char* const SettingsKey = "Software\\Orlek\\Vimo";

enum class KeyUse { Read, Write, Erase };

// The program's key, open for one use, closed when it goes out of scope.
// Only writing makes it when it is missing.
class RegistryKey {
public:
    explicit RegistryKey(KeyUse use) : key_(nullptr), missing_(false) {
        LONG result = ERROR_SUCCESS;
        if (use == KeyUse::Write) {
            result =
                RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr);
        } else {
            result = RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey, 0,
                                   use == KeyUse::Read ? KEY_QUERY_VALUE : KEY_SET_VALUE, &key_);
        }
        if (result != ERROR_SUCCESS) {
            key_ = nullptr;
            missing_ = result == ERROR_FILE_NOT_FOUND;
        }
    }
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY Key() const { return key_; }
    bool Missing() const { return missing_; }

private:
    HKEY key_;
    bool missing_;
};

}  // namespace

bool RegistrySettings::ReadText(const char* name, char* text, std::uint32_t capacity) {
    const RegistryKey key(KeyUse::Read);
    DWORD type = 0;
    DWORD size = capacity;
    if (key.Key() == nullptr || capacity == 0 ||
        RegQueryValueExA(key.Key(), name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    // A value need not end with its NUL.
    if (size > 0 && text[size - 1] == '\0') {
        return true;
    }
    if (size >= capacity) {
        return false;
    }
    text[size] = '\0';
    return true;
}

bool RegistrySettings::WriteText(const char* name, const char* text) {
    const RegistryKey key(KeyUse::Write);
    const auto size = static_cast<DWORD>(std::strlen(text) + 1);
    return key.Key() != nullptr &&
           RegSetValueExA(key.Key(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) == ERROR_SUCCESS;
}

bool RegistrySettings::ReadNumber(const char* name, std::uint32_t& number) {
    const RegistryKey key(KeyUse::Read);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (key.Key() == nullptr ||
        RegQueryValueExA(key.Key(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value) {
        return false;
    }
    number = value;
    return true;
}

bool RegistrySettings::WriteNumber(const char* name, std::uint32_t number) {
    const RegistryKey key(KeyUse::Write);
    const DWORD value = number;
    return key.Key() != nullptr && RegSetValueExA(key.Key(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                                  sizeof value) == ERROR_SUCCESS;
}

bool RegistrySettings::Erase(const char* name) {
    const RegistryKey key(KeyUse::Erase);
    if (key.Key() == nullptr) {
        return key.Missing();
    }
    const LONG result = RegDeleteValueA(key.Key(), name);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}
