// The edit journal's calls on Windows. A file is held by opening it without
// sharing for writing: no other open for writing succeeds while the handle
// lives, and the system closes it, however the program ends.
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/journal_backend.h"
#include "platform/path_limits.h"
#include "platform/win32/failure_record.h"

namespace {

// The reason of the backend's last failed call: the file layer's last error takes it.
FailureRecord failures;

std::intptr_t FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

bool IsFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void KeepName(journal_backend::Listing& listing, const WIN32_FIND_DATAA& found) {
    std::memcpy(listing.pendingName, found.cFileName, sizeof listing.pendingName);
    listing.pendingName[sizeof listing.pendingName - 1] = '\0';
    listing.pending = true;
}

}  // namespace

namespace journal_backend {

// Others may read the file (to look into it), never write it. The sharing
// holds from the moment the file is made.
std::intptr_t CreateHeld(const char* path, bool& nameTaken) {
    nameTaken = false;
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        failures.Fail(error);
    }
    return FromHandle(handle);
}

// Opened without any sharing, the file is refused while any other handle to
// it is open, the holder's above all.
std::intptr_t OpenHeld(const char* path, bool& heldElsewhere) {
    heldElsewhere = false;
    HANDLE handle =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        heldElsewhere = GetLastError() == ERROR_SHARING_VIOLATION;
        return -1;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return -1;
    }
    return FromHandle(handle);
}

// Every folder on the way is made when missing; the parts that cannot be
// made (a drive, a server's share) are there already or the last test fails.
bool MakeFolders(const char* path) {
    char partial[MaxPathBytes];
    const std::size_t length = std::strlen(path);
    if (length == 0 || length + 1 > sizeof partial) {
        return failures.Fail(length == 0 ? ERROR_PATH_NOT_FOUND : ERROR_FILENAME_EXCED_RANGE);
    }
    std::memcpy(partial, path, length + 1);
    DWORD error = ERROR_PATH_NOT_FOUND;
    for (std::size_t i = 1; i <= length; ++i) {
        if (!IsSeparator(partial[i]) && partial[i] != '\0') {
            continue;
        }
        const char kept = partial[i];
        partial[i] = '\0';
        if (!IsFolder(partial) && CreateDirectoryA(partial, nullptr) == 0) {
            error = GetLastError();
        }
        partial[i] = kept;
    }
    if (IsFolder(path)) {
        return true;
    }
    // Something other than a folder stands where the folder should be.
    return failures.Fail(GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? ERROR_DIRECTORY : error);
}

std::uint32_t LastError() { return failures.lastError; }

bool RecoveryFolder(char* folder, std::uint32_t capacity) {
    const DWORD chosen = GetEnvironmentVariableA("VIMO_RECOVERY_FOLDER", folder, capacity);
    if (chosen > 0 && chosen < capacity) {
        return true;
    }
    char local[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK) {
        return false;
    }
    const int written = std::snprintf(folder, capacity, "%s\\Vimo\\Recovery", local);
    return written > 0 && static_cast<std::uint32_t>(written) < capacity;
}

char PathSeparator() { return '\\'; }

bool OpenListing(const char* folder, Listing& listing) {
    listing.native = -1;
    listing.pending = false;
    char pattern[MaxPathBytes];
    const int written = std::snprintf(pattern, sizeof pattern, "%s\\*", folder);
    if (written <= 0 || static_cast<std::size_t>(written) >= sizeof pattern) {
        return false;
    }
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    listing.native = reinterpret_cast<std::intptr_t>(search);
    KeepName(listing, found);
    return true;
}

bool NextName(Listing& listing, char* name, std::uint32_t capacity) {
    while (listing.native != -1) {
        if (!listing.pending) {
            WIN32_FIND_DATAA found{};
            if (FindNextFileA(reinterpret_cast<HANDLE>(listing.native), &found) == 0) {
                return false;
            }
            KeepName(listing, found);
        }
        listing.pending = false;
        const std::size_t length = std::strlen(listing.pendingName);
        if (std::strcmp(listing.pendingName, ".") == 0 || std::strcmp(listing.pendingName, "..") == 0 ||
            length + 1 > capacity) {
            continue;
        }
        std::memcpy(name, listing.pendingName, length + 1);
        return true;
    }
    return false;
}

void CloseListing(Listing& listing) {
    if (listing.native != -1) {
        FindClose(reinterpret_cast<HANDLE>(listing.native));
    }
    listing.native = -1;
    listing.pending = false;
}

std::uint32_t ProcessNumber() { return static_cast<std::uint32_t>(GetCurrentProcessId()); }

}  // namespace journal_backend
