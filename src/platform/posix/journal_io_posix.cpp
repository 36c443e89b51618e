// The edit journal's calls on POSIX systems. A file is held with an
// exclusive flock: flock belongs to the open file, so a second open of the
// same file, in this process or another, cannot take it, and the lock goes
// with the process, however it ends. A new file is made and locked under a
// name of its own first and only then linked under the name asked for, so
// that no other program ever finds it there unlocked.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/journal_backend.h"
#include "platform/path_limits.h"
#include "platform/posix/failure_record.h"

namespace {

// The reason of the backend's last failed call: the file layer's last error takes it.
FailureRecord failures;

bool IsFolder(const char* path) {
    struct stat status;
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Something is at path, a link among them.
bool Exists(const char* path) {
    struct stat status;
    return ::lstat(path, &status) == 0;
}

// Puts the file at from under the name to, where nothing of that name is:
// a hard link, or on a file system without them a rename after a look.
bool LinkNew(const char* from, const char* to) {
    if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    const int error = errno;
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP) {
        return failures.Fail(error);
    }
    if (Exists(to)) {
        return failures.Fail(EEXIST);
    }
    return ::rename(from, to) == 0 || failures.Fail(errno);
}

DIR* Folder(std::intptr_t native) { return reinterpret_cast<DIR*>(native); }

}  // namespace

namespace journal_backend {

std::intptr_t CreateHeld(const char* path, bool& nameTaken) {
    nameTaken = false;
    char unseen[MaxPathBytes];
    const int written = std::snprintf(unseen, sizeof unseen, "%s.new", path);
    if (written <= 0 || static_cast<std::size_t>(written) >= sizeof unseen) {
        return failures.FailOpen(ENAMETOOLONG);
    }
    const int fd = ::open(unseen, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        nameTaken = errno == EEXIST;
        return failures.FailOpen(errno);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(unseen);
        return failures.FailOpen(error);
    }
    if (!LinkNew(unseen, path)) {
        ::close(fd);
        ::unlink(unseen);
        nameTaken = failures.lastError == EEXIST;
        return -1;
    }
    return fd;
}

std::intptr_t OpenHeld(const char* path, bool& heldElsewhere) {
    heldElsewhere = false;
    const int fd = ::open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = errno == EWOULDBLOCK || errno == EAGAIN;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool MakeFolders(const char* path) {
    char partial[MaxPathBytes];
    const std::size_t length = std::strlen(path);
    if (length == 0 || length + 1 > sizeof partial) {
        return failures.Fail(length == 0 ? ENOENT : ENAMETOOLONG);
    }
    std::memcpy(partial, path, length + 1);
    for (std::size_t i = 1; i <= length; ++i) {
        if (partial[i] != '/' && partial[i] != '\0') {
            continue;
        }
        const char kept = partial[i];
        partial[i] = '\0';
        if (::mkdir(partial, 0700) != 0 && errno != EEXIST) {
            return failures.Fail(errno);
        }
        partial[i] = kept;
    }
    // Something other than a folder stands where the folder should be.
    return IsFolder(path) || failures.Fail(ENOTDIR);
}

std::uint32_t LastError() { return failures.lastError; }

bool RecoveryFolder(char* folder, std::uint32_t capacity) {
    int written = -1;
    const char* chosen = std::getenv("VIMO_RECOVERY_FOLDER");
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (chosen != nullptr && chosen[0] != '\0') {
        written = std::snprintf(folder, capacity, "%s", chosen);
    } else if (state != nullptr && state[0] == '/') {
        written = std::snprintf(folder, capacity, "%s/vimo", state);
    } else if (home != nullptr && home[0] == '/') {
        written = std::snprintf(folder, capacity, "%s/.local/state/vimo", home);
    }
    return written > 0 && static_cast<std::uint32_t>(written) < capacity;
}

char PathSeparator() { return '/'; }

bool OpenListing(const char* folder, Listing& listing) {
    DIR* opened = ::opendir(folder);
    listing.native = opened != nullptr ? reinterpret_cast<std::intptr_t>(opened) : -1;
    listing.pending = false;
    return opened != nullptr;
}

bool NextName(Listing& listing, char* name, std::uint32_t capacity) {
    if (listing.native == -1) {
        return false;
    }
    while (const dirent* entry = ::readdir(Folder(listing.native))) {
        const std::size_t length = std::strlen(entry->d_name);
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0 || length + 1 > capacity) {
            continue;
        }
        std::memcpy(name, entry->d_name, length + 1);
        return true;
    }
    return false;
}

void CloseListing(Listing& listing) {
    if (listing.native != -1) {
        ::closedir(Folder(listing.native));
    }
    listing.native = -1;
}

std::uint32_t ProcessNumber() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace journal_backend
