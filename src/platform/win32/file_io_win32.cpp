// The file calls on Windows.
#include <windows.h>

#include <cstring>

#include "platform/file_backend.h"

namespace {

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
    return FromHandle(
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::intptr_t CreateReplacement(const char* path, const char*) {
    return FromHandle(
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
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

bool Flush(std::intptr_t native) { return FlushFileBuffers(Native(native)) != 0; }

bool Close(std::intptr_t native) { return CloseHandle(Native(native)) != 0; }

bool Replace(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Remove(const char* path) { return DeleteFileA(path) != 0; }

}  // namespace file_backend
