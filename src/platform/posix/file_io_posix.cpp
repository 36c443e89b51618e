// The file calls on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/file_backend.h"
#include "platform/path_limits.h"
#include "platform/posix/failure_record.h"

namespace {

// The reason of the backend's last failed call: the file layer's last error takes it.
FailureRecord failures;

int Descriptor(std::intptr_t native) { return static_cast<int>(native); }

// The folder part of path ("." when it has none), for flushing a rename.
bool FolderOf(const char* path, char* folder, std::size_t capacity) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::snprintf(folder, capacity, ".");
        return true;
    }
    std::size_t length = static_cast<std::size_t>(slash - path);
    if (length == 0) {
        length = 1;  // the root folder
    }
    if (length + 1 > capacity) {
        return false;
    }
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    return true;
}

// Opens path with the access mode given when it is a plain file.
std::intptr_t OpenPlainFile(const char* path, int access) {
    int fd = ::open(path, access | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return failures.FailOpen(errno);
    }
    struct stat status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return failures.FailOpen(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return failures.FailOpen(S_ISDIR(status.st_mode) ? EISDIR : 0);
    }
    return fd;
}

// Pushes a change of a folder's entries (a rename) onto the disk.
void SyncFolderOf(const char* path) {
    char folder[MaxPathBytes];
    if (FolderOf(path, folder, sizeof folder)) {
        int fd = ::open(folder, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

#if defined(__linux__)
// Gives the new file every extended attribute of target (access control
// lists among them, which Linux keeps as such attributes); false when one
// cannot be read or set. An attribute that the new file has already with
// the same value (a label that the folder gives) is left as it is.
bool CopyExtendedAttributes(const char* target, int fd, const file_backend::AttributeBuffers& room) {
    char* const names = room.names;
    char* const value = room.value;
    char* const present = room.present;
    const ssize_t length = ::listxattr(target, names, room.capacity);
    if (length < 0) {
        return errno == ENOTSUP || failures.Fail(errno);  // a file system without them has none to copy
    }
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        const char* name = names + at;
        const ssize_t size = ::getxattr(target, name, value, room.capacity);
        if (size < 0) {
            return failures.Fail(errno);
        }
        const ssize_t has = ::fgetxattr(fd, name, present, room.capacity);
        if (has == size && std::memcmp(present, value, static_cast<std::size_t>(size)) == 0) {
            continue;
        }
        if (::fsetxattr(fd, name, value, static_cast<std::size_t>(size), 0) != 0) {
            return failures.Fail(errno);
        }
    }
    return true;
}
#else
bool CopyExtendedAttributes(const char*, int, const file_backend::AttributeBuffers&) { return true; }
#endif

}  // namespace

namespace file_backend {

std::uint32_t LastError() { return failures.lastError; }

void DescribeError(std::uint32_t error, char* text, std::uint32_t capacity) {
    if (capacity == 0) {
        return;
    }
    text[0] = '\0';
    if (error != 0) {
        std::snprintf(text, capacity, "%s", std::strerror(static_cast<int>(error)));
    }
}

// Only a plain file opens: a folder has no bytes to read, and a named pipe
// or a device could keep the reader waiting for ever (hence no waiting for
// a writer while opening).
std::intptr_t OpenForReading(const char* path) { return OpenPlainFile(path, O_RDONLY); }

// A rename needs only the right to write the folder, so a file that its
// user may not write is refused here, as opening it for writing would be.
// A rename also gives the file a new identity: a target with other names
// (hard links) would keep the old model under them, one whose owner and
// group the new file cannot take would change hands, and one whose extended
// attributes (and access control lists) the new file cannot take would lose
// them. Such a target is written in place instead.
std::intptr_t CreateReplacement(const char* path, const char* target, CreateOutcome& outcome,
                                const AttributeBuffers& attributes) {
    struct stat status;
    const bool targetExists = ::stat(target, &status) == 0;
    outcome = CreateOutcome::Refused;
    if (targetExists && ::access(target, W_OK) != 0) {
        return failures.FailOpen(errno);
    }
    if (targetExists && S_ISREG(status.st_mode) && status.st_nlink > 1) {
        outcome = CreateOutcome::WriteInPlace;
        return failures.FailOpen(0);
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        outcome = errno == EEXIST ? CreateOutcome::NameTaken : CreateOutcome::Refused;
        return failures.FailOpen(errno);
    }
    if (targetExists && S_ISREG(status.st_mode)) {
        // Only root may give a file away, and only to groups of its own may
        // a user pass it: the target keeps its owner when written in place.
        bool kept = ::fchown(fd, status.st_uid, status.st_gid) == 0 || failures.Fail(errno);
        if (kept) {
            ::fchmod(fd, status.st_mode & 07777);  // at worst the file keeps the default rights
            kept = CopyExtendedAttributes(target, fd, attributes);
        }
        if (!kept) {
            ::close(fd);
            ::unlink(path);
            outcome = CreateOutcome::WriteInPlace;
            return -1;
        }
    }
    outcome = CreateOutcome::Created;
    return fd;
}

std::intptr_t OpenForUpdate(const char* path) { return OpenPlainFile(path, O_RDWR); }

// Follows a chain of links by their texts, so that a link to a file not
// made yet leads to that file's name. A relative link text is taken from
// the link's own folder.
bool Resolve(const char* path, char* resolved, std::uint32_t capacity) {
    char found[MaxPathBytes];
    if (std::strlen(path) + 1 > sizeof found) {
        return failures.Fail(ENAMETOOLONG);
    }
    std::strcpy(found, path);
    for (int hop = 0;; ++hop) {
        struct stat status;
        if (::lstat(found, &status) != 0 || !S_ISLNK(status.st_mode)) {
            break;
        }
        if (hop == 40) {
            return failures.Fail(ELOOP);
        }
        char text[MaxPathBytes];
        const ssize_t length = ::readlink(found, text, sizeof text - 1);
        if (length <= 0) {
            return failures.Fail(length < 0 ? errno : ENOENT);
        }
        text[length] = '\0';
        char next[MaxPathBytes];
        const char* slash = std::strrchr(found, '/');
        if (text[0] == '/' || slash == nullptr) {
            std::strcpy(next, text);
        } else {
            const auto folderLength = static_cast<std::size_t>(slash - found) + 1;
            if (folderLength + static_cast<std::size_t>(length) + 1 > sizeof next) {
                return failures.Fail(ENAMETOOLONG);
            }
            std::memcpy(next, found, folderLength);
            std::memcpy(next + folderLength, text, static_cast<std::size_t>(length) + 1);
        }
        std::strcpy(found, next);
    }
    const std::size_t length = std::strlen(found);
    if (length + 1 > capacity) {
        return failures.Fail(ENAMETOOLONG);
    }
    std::memcpy(resolved, found, length + 1);
    return true;
}

PathKind Inspect(const char* path) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return PathKind::Missing;  // or out of reach: the steps that follow say why
    }
    return S_ISREG(status.st_mode) ? PathKind::PlainFile : PathKind::Other;
}

bool SameFile(const char* first, const char* second) {
    struct stat one;
    struct stat other;
    return ::stat(first, &one) == 0 && ::stat(second, &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

bool SizeAndTime(const char* path, std::uint64_t& size, std::int64_t& time) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return failures.Fail(errno);
    }
    size = static_cast<std::uint64_t>(status.st_size);
    time = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

bool Read(std::intptr_t native, void* buffer, std::uint32_t size) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::uint32_t done = 0;
    while (done < size) {
        ssize_t got = ::read(Descriptor(native), bytes + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return failures.Fail(got < 0 ? errno : 0);  // 0: the end of the file
        }
        done += static_cast<std::uint32_t>(got);
    }
    return true;
}

bool Write(std::intptr_t native, const void* buffer, std::uint32_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t done = 0;
    while (done < size) {
        ssize_t put = ::write(Descriptor(native), bytes + done, size - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return failures.Fail(put < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::uint32_t>(put);
    }
    return true;
}

bool Seek(std::intptr_t native, std::uint32_t offset) {
    off_t reached = ::lseek(Descriptor(native), static_cast<off_t>(offset), SEEK_SET);
    if (reached < 0) {
        return failures.Fail(errno);
    }
    return static_cast<std::uint64_t>(reached) == offset || failures.Fail(0);
}

bool Size(std::intptr_t native, std::uint64_t& size) {
    struct stat status;
    if (::fstat(Descriptor(native), &status) != 0) {
        return failures.Fail(errno);
    }
    if (status.st_size < 0) {
        return failures.Fail(0);
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool Truncate(std::intptr_t native, std::uint64_t size) {
    if (size > static_cast<std::uint64_t>(INT64_MAX)) {
        return failures.Fail(EFBIG);
    }
    return ::ftruncate(Descriptor(native), static_cast<off_t>(size)) == 0 || failures.Fail(errno);
}

bool Flush(std::intptr_t native) { return ::fsync(Descriptor(native)) == 0 || failures.Fail(errno); }

bool Close(std::intptr_t native) { return ::close(Descriptor(native)) == 0 || failures.Fail(errno); }

// A rename either happens whole or not at all: the target is never lost.
ReplaceOutcome Replace(const char* from, const char* to) {
    return MoveOver(from, to) ? ReplaceOutcome::Replaced : ReplaceOutcome::TargetKept;
}

// A rename needs only the right to write the folder, which the new file
// beside the target has shown; the target itself must be one that its user
// may write and that may be changed at all (not an immutable file), as a
// save by opening it would need.
bool CanReplace(const char* to) {
    struct stat status;
    if (::stat(to, &status) != 0) {
        return errno == ENOENT || failures.Fail(errno);
    }
    return ::access(to, W_OK) == 0 || failures.Fail(errno);
}

// Two renames: the old file to the aside name (over the caller's empty
// file there), then the new one into its place. Between them both files
// are on the disk under names of their own.
ReplaceOutcome ReplaceKeepingOld(const char* from, const char* to, const char* aside) {
    if (::rename(to, aside) != 0) {
        failures.Fail(errno);
        return ReplaceOutcome::TargetKept;
    }
    const bool moved = ::rename(from, to) == 0 || failures.Fail(errno);
    SyncFolderOf(to);
    return moved ? ReplaceOutcome::Replaced : ReplaceOutcome::TargetGone;
}

bool MoveOver(const char* from, const char* to) {
    if (::rename(from, to) != 0) {
        return failures.Fail(errno);
    }
    // The rename itself reaches the disk only with its folder.
    SyncFolderOf(to);
    return true;
}

bool Remove(const char* path) { return ::unlink(path) == 0 || failures.Fail(errno); }

bool IsFolder(const char* path) {
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool MakeFolder(const char* path) {
    if (::mkdir(path, 0777) != 0) {
        return failures.Fail(errno);
    }
    SyncFolderOf(path);
    return true;
}

bool RemoveFolder(const char* path) {
    if (::rmdir(path) != 0) {
        return failures.Fail(errno);
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace file_backend
