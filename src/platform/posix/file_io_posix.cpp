// The file calls on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/file_io.h"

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

}  // namespace

namespace file_backend {

std::intptr_t OpenForReading(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    return fd < 0 ? -1 : fd;
}

std::intptr_t CreateForWriting(const char* path) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? -1 : fd;
}

std::intptr_t CreateReplacement(const char* path, const char* target) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (::stat(target, &status) == 0) {
        ::fchmod(fd, status.st_mode & 07777);  // at worst the file keeps the default rights
    }
    return fd;
}

bool Resolve(const char* path, char* resolved, std::uint32_t capacity) {
    struct stat status;
    char target[PATH_MAX];
    const char* found = path;
    if (::lstat(path, &status) == 0 && S_ISLNK(status.st_mode) && ::realpath(path, target) != nullptr) {
        found = target;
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

bool Flush(std::intptr_t native) { return ::fsync(Descriptor(native)) == 0; }

bool Close(std::intptr_t native) { return ::close(Descriptor(native)) == 0; }

bool Replace(const char* from, const char* to) {
    if (::rename(from, to) != 0) {
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    char folder[4096];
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
