// The file calls on Windows.
#include <windows.h>

#include <cstring>

#include "platform/file_backend.h"
#include "platform/path_limits.h"
#include "platform/win32/failure_record.h"

namespace {

// The attributes that a saved file keeps from the file it replaces.
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The reason of the backend's last failed call: the file layer's last error takes it.
FailureRecord failures;

HANDLE Native(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

std::intptr_t FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? failures.FailOpen() : reinterpret_cast<std::intptr_t>(handle);
}

// A handle that is only a file on a disk: a pipe or a device, which opens
// as a file does, is refused.
std::intptr_t DiskFileOnly(HANDLE handle) {
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return failures.FailOpen(NO_ERROR);
    }
    return FromHandle(handle);
}

// A handle to what is at path that reads nothing and so is shared with
// every other: only for asking what the file is.
HANDLE OpenToInspect(const char* path) {
    return CreateFileA(path, 0, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What a replace needs of its target, asked before the replace is: a
// target that is not read-only and that opens with the access and sharing
// the replace opens it with (reading, removal, every sharing), so that one
// another program holds open without sharing, or one that may not be
// changed, is refused with the system's reason and nothing else done.
bool TargetFreeToReplace(const char* target, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return failures.Fail(ERROR_ACCESS_DENIED);
    }
    HANDLE probe =
        CreateFileA(target, GENERIC_READ | DELETE | SYNCHRONIZE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        return failures.Fail();
    }
    CloseHandle(probe);
    return true;
}

// Some implementations of the replace (Wine's, seen with 8.0) first make an
// empty file beside the target with GetTempFileName ("rf" and up to four
// hexadecimal digits, ".tmp") to move the target into, and leave it there
// when that move fails: for a target held open without sharing, which
// TargetFreeToReplace refuses before, and for one that the system will not
// let be renamed although it opens (an immutable file), which only the
// replace finds. The names of such files that were there before a replace
// are kept here, so that the empty ones it leaves can be told apart and
// removed after it fails.
struct ReplaceLeftovers {
    static constexpr int Capacity = 64;
    char pattern[MaxPathBytes];  // the target's folder and "rf*.tmp"
    std::size_t folderLength;
    char names[Capacity][16];
    int count;
    bool known;  // every name was kept, so that the new ones can be told

    explicit ReplaceLeftovers(const char* target) : folderLength(0), count(0), known(false) {
        const std::size_t length = std::strlen(target);
        std::size_t folder = length;
        while (folder > 0 && target[folder - 1] != '\\' && target[folder - 1] != '/' && target[folder - 1] != ':') {
            --folder;
        }
        if (folder + sizeof "rf*.tmp" > sizeof pattern) {
            return;
        }
        std::memcpy(pattern, target, folder);
        std::memcpy(pattern + folder, "rf*.tmp", sizeof "rf*.tmp");
        folderLength = folder;
        known = true;
        ForEach([this](const char* name, bool) {
            if (count == Capacity) {
                known = false;
                return;
            }
            std::memcpy(names[count++], name, std::strlen(name) + 1);
        });
    }

    // Removes the empty files of such names that were not there before.
    void RemoveNew() {
        if (!known) {
            return;
        }
        ForEach([this](const char* name, bool empty) {
            for (int k = 0; k < count; ++k) {
                if (std::strcmp(names[k], name) == 0) {
                    return;
                }
            }
            char path[MaxPathBytes];
            if (empty && folderLength + std::strlen(name) + 1 <= sizeof path) {
                std::memcpy(path, pattern, folderLength);
                std::memcpy(path + folderLength, name, std::strlen(name) + 1);
                DeleteFileA(path);
            }
        });
    }

    // Calls visit(name, empty) for each file of the folder named as the
    // replace names them.
    template <typename Visit>
    void ForEach(Visit visit) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(pattern, &found);
        if (search == INVALID_HANDLE_VALUE) {
            return;
        }
        do {
            if (IsLeftoverName(found.cFileName) && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                visit(found.cFileName, found.nFileSizeHigh == 0 && found.nFileSizeLow == 0);
            }
        } while (FindNextFileA(search, &found) != 0);
        FindClose(search);
    }

    // "rf", one to four hexadecimal digits, ".tmp".
    static bool IsLeftoverName(const char* name) {
        const std::size_t length = std::strlen(name);
        if (length < 7 || length > 10 || (name[0] != 'r' && name[0] != 'R') || (name[1] != 'f' && name[1] != 'F')) {
            return false;
        }
        for (std::size_t k = 2; k < length - 4; ++k) {
            const char c = name[k];
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
                return false;
            }
        }
        return lstrcmpiA(name + length - 4, ".tmp") == 0;
    }
};

// Not every implementation of the replace carries the attributes over
// (hidden, archive, ...): the new file gets those that the old one had.
void KeepAttributes(const char* to, DWORD attributes) {
    const DWORD kept = attributes & KeptAttributes;
    const DWORD now = GetFileAttributesA(to);
    if (now != INVALID_FILE_ATTRIBUTES && (now & KeptAttributes) != kept) {
        SetFileAttributesA(to, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace

namespace file_backend {

std::uint32_t LastError() { return failures.lastError; }

// In the system's words, in the language of the user's settings; the line
// end and the spaces that close the text are cut.
void DescribeError(std::uint32_t error, char* text, std::uint32_t capacity) {
    if (capacity == 0) {
        return;
    }
    text[0] = '\0';
    if (error == 0) {
        return;
    }
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  capacity, nullptr);
    if (length >= capacity) {
        length = capacity - 1;
    }
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ')) {
        --length;
    }
    text[length] = '\0';
}

// A folder does not open without backup semantics; a pipe or a device,
// which opens, is refused here.
std::intptr_t OpenForReading(const char* path) {
    return DiskFileOnly(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The replacement starts with the target's attributes (hidden, archive, ...);
// its access rights and creation time it takes when it replaces the target.
// Windows keeps no extended attributes that a replace would lose: the
// buffers are not used.
std::intptr_t CreateReplacement(const char* path, const char* target, CreateOutcome& outcome, const AttributeBuffers&) {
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
        return failures.FailOpen(error);
    }
    outcome = CreateOutcome::Created;
    return FromHandle(handle);
}

std::intptr_t OpenForUpdate(const char* path) {
    return DiskFileOnly(
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool Resolve(const char* path, char* resolved, std::uint32_t capacity) {
    const std::size_t length = std::strlen(path);
    if (length + 1 > capacity) {
        return failures.Fail(ERROR_FILENAME_EXCED_RANGE);
    }
    std::memcpy(resolved, path, length + 1);
    return true;
}

PathKind Inspect(const char* path) {
    HANDLE handle = OpenToInspect(path);
    if (handle == INVALID_HANDLE_VALUE) {
        // Out of reach to open even so: what its attributes tell.
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return PathKind::Missing;
        }
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Other : PathKind::PlainFile;
    }
    BY_HANDLE_FILE_INFORMATION information;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    const bool folder = GetFileInformationByHandle(handle, &information) != 0 &&
                        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(handle);
    return disk && !folder ? PathKind::PlainFile : PathKind::Other;
}

bool SizeAndTime(const char* path, std::uint64_t& size, std::int64_t& time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &data) == 0) {
        return failures.Fail();
    }
    size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    time = static_cast<std::int64_t>(static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                                     data.ftLastWriteTime.dwLowDateTime);
    return true;
}

bool SameFile(const char* first, const char* second) {
    BY_HANDLE_FILE_INFORMATION one;
    BY_HANDLE_FILE_INFORMATION other;
    HANDLE a = OpenToInspect(first);
    if (a == INVALID_HANDLE_VALUE) {
        return false;
    }
    HANDLE b = OpenToInspect(second);
    const bool known = b != INVALID_HANDLE_VALUE && GetFileInformationByHandle(a, &one) != 0 &&
                       GetFileInformationByHandle(b, &other) != 0;
    CloseHandle(a);
    if (b != INVALID_HANDLE_VALUE) {
        CloseHandle(b);
    }
    return known && one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

bool Read(std::intptr_t native, void* buffer, std::uint32_t size) {
    DWORD done = 0;
    if (ReadFile(Native(native), buffer, size, &done, nullptr) == 0) {
        return failures.Fail();
    }
    return done == size || failures.Fail(NO_ERROR);  // the end of the file
}

bool Write(std::intptr_t native, const void* buffer, std::uint32_t size) {
    DWORD done = 0;
    if (WriteFile(Native(native), buffer, size, &done, nullptr) == 0) {
        return failures.Fail();
    }
    return done == size || failures.Fail(ERROR_DISK_FULL);
}

bool Seek(std::intptr_t native, std::uint32_t offset) {
    LONG high = 0;
    SetLastError(NO_ERROR);
    DWORD low = SetFilePointer(Native(native), static_cast<LONG>(offset), &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return failures.Fail();
    }
    return (high == 0 && low == offset) || failures.Fail(NO_ERROR);
}

bool Size(std::intptr_t native, std::uint64_t& size) {
    DWORD high = 0;
    SetLastError(NO_ERROR);
    DWORD low = GetFileSize(Native(native), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        return failures.Fail();
    }
    size = static_cast<std::uint64_t>(high) << 32 | low;
    return true;
}

bool Truncate(std::intptr_t native, std::uint64_t size) {
    LONG high = static_cast<LONG>(size >> 32);
    SetLastError(NO_ERROR);
    const DWORD low = SetFilePointer(Native(native), static_cast<LONG>(size & 0xFFFFFFFFu), &high, FILE_BEGIN);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return failures.Fail();
    }
    return SetEndOfFile(Native(native)) != 0 || failures.Fail();
}

bool Flush(std::intptr_t native) { return FlushFileBuffers(Native(native)) != 0 || failures.Fail(); }

bool Close(std::intptr_t native) { return CloseHandle(Native(native)) != 0 || failures.Fail(); }

// An existing file is replaced in a way that keeps its identity: its access
// rights, attributes and creation time; only a new file is moved into
// place. The replace asks the system to push the rename onto the disk (not
// every version does; the new file's bytes were flushed before). Without a
// backup name it ends in one of three ways: done; failed with the target
// as it was; or failed after the target was taken away
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT), when the new file is the only copy
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 comes only with a backup name).
ReplaceOutcome Replace(const char* from, const char* to) {
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return MoveFileExA(from, to, MOVEFILE_WRITE_THROUGH) != 0 || failures.Fail() ? ReplaceOutcome::Replaced
                                                                                     : ReplaceOutcome::TargetKept;
    }
    if (!TargetFreeToReplace(to, attributes)) {
        return ReplaceOutcome::TargetKept;
    }
    ReplaceLeftovers leftovers(to);
    if (ReplaceFileA(to, from, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr) == 0) {
        const DWORD error = GetLastError();
        leftovers.RemoveNew();
        failures.Fail(error);
        return error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ? ReplaceOutcome::TargetGone : ReplaceOutcome::TargetKept;
    }
    KeepAttributes(to, attributes);
    return ReplaceOutcome::Replaced;
}

bool CanReplace(const char* to) {
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || failures.Fail(error);
    }
    return TargetFreeToReplace(to, attributes);
}

// The same replace with a backup name: the old file goes there, and with
// a backup the replace ends in one more way, after it moved the old file
// aside but could not move the new one in (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
// ERROR_UNABLE_TO_MOVE_REPLACEMENT then leaves both files as they were.
ReplaceOutcome ReplaceKeepingOld(const char* from, const char* to, const char* aside) {
    const DWORD attributes = GetFileAttributesA(to);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failures.Fail();
        return ReplaceOutcome::TargetKept;
    }
    if (!TargetFreeToReplace(to, attributes)) {
        return ReplaceOutcome::TargetKept;
    }
    ReplaceLeftovers leftovers(to);
    BOOL replaced = ReplaceFileA(to, from, aside, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
    DWORD error = replaced != 0 ? NO_ERROR : GetLastError();
    if (replaced == 0 && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
        // A replace that does not write over a backup file: the caller's
        // empty file, which only kept the name free, gives way to it.
        DeleteFileA(aside);
        replaced = ReplaceFileA(to, from, aside, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
        error = replaced != 0 ? NO_ERROR : GetLastError();
    }
    if (replaced == 0) {
        leftovers.RemoveNew();
        failures.Fail(error);
        return error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ? ReplaceOutcome::TargetGone : ReplaceOutcome::TargetKept;
    }
    KeepAttributes(to, attributes);
    return ReplaceOutcome::Replaced;
}

bool MoveOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 || failures.Fail();
}

bool Remove(const char* path) { return DeleteFileA(path) != 0 || failures.Fail(); }

bool IsFolder(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MakeFolder(const char* path) { return CreateDirectoryA(path, nullptr) != 0 || failures.Fail(); }

bool RemoveFolder(const char* path) { return RemoveDirectoryA(path) != 0 || failures.Fail(); }

}  // namespace file_backend
