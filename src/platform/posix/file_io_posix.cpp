// The file calls on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/file_backend.h"
#include "platform/path_limits.h"

namespace {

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
        return -1;
    }
    struct stat status;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

namespace file_backend {

// Only a plain file opens: a folder has no bytes to read, and a named pipe
// or a device could keep the reader waiting for ever (hence no waiting for
// a writer while opening).
std::intptr_t OpenForReading(const char* path) { return OpenPlainFile(path, O_RDONLY); }

std::intptr_t CreateForWriting(const char* path) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? -1 : fd;
}

// A rename needs only the right to write the folder, so a file that its
// user may not write is refused here, as opening it for writing would be.
// A rename also gives the file a new identity: a target with other names
// (hard links) would keep the old model under them, and one whose owner and
// group the new file cannot take would change hands. Such a target is
// written in place instead.
std::intptr_t CreateReplacement(const char* path, const char* target, CreateOutcome& outcome) {
    struct stat status;
    const bool targetExists = ::stat(target, &status) == 0;
    outcome = CreateOutcome::Refused;
    if (targetExists && ::access(target, W_OK) != 0) {
        return -1;
    }
    if (targetExists && S_ISREG(status.st_mode) && status.st_nlink > 1) {
        outcome = CreateOutcome::WriteInPlace;
        return -1;
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        outcome = errno == EEXIST ? CreateOutcome::NameTaken : CreateOutcome::Refused;
        return -1;
    }
    if (targetExists && S_ISREG(status.st_mode)) {
        if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
            // Only root may give a file away, and only to groups of its own
            // may a user pass it: the target keeps its owner when written in place.
            ::close(fd);
            ::unlink(path);
            outcome = CreateOutcome::WriteInPlace;
            return -1;
        }
        ::fchmod(fd, status.st_mode & 07777);  // at worst the file keeps the default rights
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
        return false;
    }
    std::strcpy(found, path);
    for (int hop = 0;; ++hop) {
        struct stat status;
        if (::lstat(found, &status) != 0 || !S_ISLNK(status.st_mode)) {
            break;
        }
        if (hop == 40) {
            return false;  // a loop of links
        }
        char text[MaxPathBytes];
        const ssize_t length = ::readlink(found, text, sizeof text - 1);
        if (length <= 0) {
            return false;
        }
        text[length] = '\0';
        char next[MaxPathBytes];
        const char* slash = std::strrchr(found, '/');
        if (text[0] == '/' || slash == nullptr) {
            std::strcpy(next, text);
        } else {
            const auto folderLength = static_cast<std::size_t>(slash - found) + 1;
            if (folderLength + static_cast<std::size_t>(length) + 1 > sizeof next) {
                return false;
            }
            std::memcpy(next, found, folderLength);
            std::memcpy(next + folderLength, text, static_cast<std::size_t>(length) + 1);
        }
        std::strcpy(found, next);
    }
    const std::size_t length = std::strlen(found);
    if (length + 1 > capacity) {
        return false;
    }
    std::memcpy(resolved, found, length + 1);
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
            return false;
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
            return false;
        }
        done += static_cast<std::uint32_t>(put);
    }
    return true;
}

bool Seek(std::intptr_t native, std::uint32_t offset) {
    off_t reached = ::lseek(Descriptor(native), static_cast<off_t>(offset), SEEK_SET);
    return reached >= 0 && static_cast<std::uint64_t>(reached) == offset;
}

bool Size(std::intptr_t native, std::uint64_t& size) {
    struct stat status;
    if (::fstat(Descriptor(native), &status) != 0 || status.st_size < 0) {
        return false;
    }
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool Truncate(std::intptr_t native, std::uint64_t size) {
    return size <= static_cast<std::uint64_t>(INT64_MAX) &&
           ::ftruncate(Descriptor(native), static_cast<off_t>(size)) == 0;
}

bool Flush(std::intptr_t native) { return ::fsync(Descriptor(native)) == 0; }

bool Close(std::intptr_t native) { return ::close(Descriptor(native)) == 0; }

bool Replace(const char* from, const char* to) {
    if (::rename(from, to) != 0) {
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    char folder[MaxPathBytes];
    if (FolderOf(to, folder, sizeof folder)) {
        int fd = ::open(folder, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return true;
}

bool Remove(const char* path) { return ::unlink(path) == 0; }

}  // namespace file_backend
