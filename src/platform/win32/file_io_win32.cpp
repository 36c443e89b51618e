// The file calls on Windows.
#include <windows.h>

#include <cstring>

#include "platform/file_backend.h"

namespace {

// The attributes that a saved file keeps from the file it replaces.
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE Native(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

std::intptr_t FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

namespace file_backend {

// A folder does not open without backup semantics; a pipe or a device,
// which opens, is refused here.
std::intptr_t OpenForReading(const char* path) {
    HANDLE handle = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return -1;
    }
    return FromHandle(handle);
}

std::intptr_t CreateForWriting(const char* path) {
    return FromHandle(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The replacement starts with the target's attributes (hidden, archive, ...);
// its access rights and creation time it takes when it replaces the target.
std::intptr_t CreateReplacement(const char* path, const char* target, CreateOutcome& outcome) {
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    const DWORD targetAttributes = GetFileAttributesA(target);
    if (targetAttributes != INVALID_FILE_ATTRIBUTES && (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const DWORD kept = targetAttributes & KeptAttributes;
        if (kept != 0) {
            attributes = kept;
        }
    }
    HANDLE handle = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        outcome = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateOutcome::NameTaken
                                                                              : CreateOutcome::Refused;
        return -1;
    }
    outcome = CreateOutcome::Created;
    return FromHandle(handle);
}

std::intptr_t OpenForUpdate(const char* path) {
    HANDLE handle =
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return -1;
    }
    return FromHandle(handle);
}

bool Resolve(const char* path, char* resolved, std::uint32_t capacity) {
    const std::size_t length = std::strlen(path);
    if (length + 1 > capacity) {
        return false;
    }
    std::memcpy(resolved, path, length + 1);
    return true;
}

bool Read(std::intptr_t native, void* buffer, std::uint32_t size) {
    DWORD done = 0;
    return ReadFile(Native(native), buffer, size, &done, nullptr) != 0 && done == size;
}

bool Write(std::intptr_t native, const void* buffer, std::uint32_t size) {
    DWORD done = 0;
    return WriteFile(Native(native), buffer, size, &done, nullptr) != 0 && done == size;
}

bool Seek(std::intptr_t native, std::uint32_t offset) {
    LONG high = 0;
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(Native(native), static_cast<LONG>(offset), &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return false;
    }
    return high == 0 && low == offset;
}

bool Size(std::intptr_t native, std::uint64_t& size) {
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(Native(native), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        return false;
    }
    size = static_cast<std::uint64_t>(high) << 32 | low;
    return true;
}

bool Truncate(std::intptr_t native, std::uint64_t size) {
    LONG high = static_cast<LONG>(size >> 32);
    SetLastError(NO_ERROR);
    const DWORD low = SetFilePointer(Native(native), static_cast<LONG>(size & 0xFFFFFFFFu), &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return false;
    }
    return SetEndOfFile(Native(native)) != 0;
}

bool Flush(std::intptr_t native) { return FlushFileBuffers(Native(native)) != 0; }

bool Close(std::intptr_t native) { return CloseHandle(Native(native)) != 0; }

// An existing file is replaced in a way that keeps its identity: its access
// rights, attributes and creation time. Only a new file is moved into place.
// When the replace fails, the target is still the old file whole.
bool Replace(const char* from, const char* to) {
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (ReplaceFileA(to, from, nullptr, 0, nullptr, nullptr) == 0) {
        return false;
    }
    // Not every implementation carries the attributes over.
    const DWORD kept = attributes & KeptAttributes;
    const DWORD now = GetFileAttributesA(to);
    if (now != INVALID_FILE_ATTRIBUTES && (now & KeptAttributes) != kept) {
        SetFileAttributesA(to, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    }
    return true;
}

bool Remove(const char* path) { return DeleteFileA(path) != 0; }

}  // namespace file_backend
