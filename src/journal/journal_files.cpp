// Journal names, held files over the platform's calls, folder listings and
// file stamps.
#include "journal/journal_files.h"

#include <chrono>
#include <cstring>

#include "base/crc32.h"

namespace {

bool StartsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

bool EndsWith(const char* text, const char* end) {
    const std::size_t length = std::strlen(text);
    const std::size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// Writes value as digits hex digits.
char* PutHex(char* at, std::uint64_t value, int digits) {
    for (int d = digits - 1; d >= 0; --d) {
        at[d] = "0123456789abcdef"[value & 0xFu];
        value >>= 4;
    }
    return at + digits;
}

}  // namespace

bool IsJournalName(const char* name) { return StartsWith(name, JournalPrefix) && EndsWith(name, JournalSuffix); }

bool IsDeclinedName(const char* name) { return StartsWith(name, DeclinedPrefix) && EndsWith(name, JournalSuffix); }

bool DeclinedNameOf(const char* journalName, std::int64_t time, char* name, std::uint32_t capacity) {
    const std::size_t length = std::strlen(journalName);
    if (sizeof DeclinedPrefix - 1 + 16 + 1 + length + 1 > capacity) {
        return false;
    }
    char* at = name;
    std::memcpy(at, DeclinedPrefix, sizeof DeclinedPrefix - 1);
    at = PutHex(at + sizeof DeclinedPrefix - 1, static_cast<std::uint64_t>(time), 16);
    *at++ = '-';
    std::memcpy(at, journalName, length + 1);
    return true;
}

const char* NamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

std::int64_t JournalClock() {
    // The last time given, for the whole run: the journals of one run (a
    // journal written anew, a test's several) never share a time, so that
    // the newest of them is known, nor a name made in the same millisecond.
    // So it is the run's, as the system's clock is, and no journal's own.
    static std::int64_t last = 0;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    last = static_cast<std::int64_t>(now) > last ? static_cast<std::int64_t>(now) : last + 1;
    return last;
}

bool JoinPath(const char* folder, const char* name, char* path, std::uint32_t capacity) {
    const std::size_t folderLength = std::strlen(folder);
    const std::size_t nameLength = std::strlen(name);
    if (folderLength + 1 + nameLength + 1 > capacity) {
        return false;
    }
    std::memcpy(path, folder, folderLength);
    path[folderLength] = journal_backend::PathSeparator();
    std::memcpy(path + folderLength + 1, name, nameLength + 1);
    return true;
}

namespace {

// Puts the journal backend's reason for its last failure on the file
// layer's record, where the failure boxes read it.
bool BackendFailed() {
    KeepFileError(FileError{journal_backend::LastError(), nullptr});
    return false;
}

}  // namespace

// A name taken already (a program of the same number a moment ago) moves
// the time on and tries again.
bool CreateJournalFile(const char* folder, char* path, std::uint32_t capacity, File& file) {
    file.Close();
#if defined(VIMO_TEST_HOOKS)
    if (fileFaults.failCreate) {
        KeepFileError(FileError{fileFaults.error, nullptr});
        return false;
    }
#endif
    if (!journal_backend::MakeFolders(folder)) {
        return BackendFailed();
    }
    const std::uint32_t process = journal_backend::ProcessNumber();
    const auto time = static_cast<std::uint64_t>(JournalClock());
    for (std::uint64_t attempt = 0; attempt < 64; ++attempt) {
        char name[64];
        char* at = name;
        std::memcpy(at, JournalPrefix, sizeof JournalPrefix - 1);
        at = PutHex(at + sizeof JournalPrefix - 1, time + attempt, 16);
        *at++ = '-';
        at = PutHex(at, process, 8);
        std::memcpy(at, JournalSuffix, sizeof JournalSuffix);
        if (!JoinPath(folder, name, path, capacity)) {
            KeepFileError(FileError{0, "The recovery folder's name is too long."});
            return false;
        }
        bool taken = false;
        file.native = journal_backend::CreateHeld(path, taken);
        if (file.native != -1) {
            return true;
        }
        if (!taken) {
            return BackendFailed();
        }
    }
    return BackendFailed();
}

bool OpenHeldFile(const char* path, File& file, bool& heldElsewhere) {
    file.Close();
    file.native = journal_backend::OpenHeld(path, heldElsewhere);
    return file.native != -1;
}

bool DefaultRecoveryFolder(char* folder, std::uint32_t capacity) {
    return journal_backend::RecoveryFolder(folder, capacity);
}

FolderNames::FolderNames(const char* folder) : listing_{} {
    listing_.native = -1;
    journal_backend::OpenListing(folder, listing_);
}

FolderNames::~FolderNames() { journal_backend::CloseListing(listing_); }

bool FolderNames::Next(char* name, std::uint32_t capacity) {
    return journal_backend::NextName(listing_, name, capacity);
}

FileStamp StampOfFile(const char* path) {
    FileStamp stamp{false, 0, 0};
    File file;
    if (path == nullptr || path[0] == '\0' || !OpenFileForReading(path, file) || !FileSize(file, stamp.size)) {
        return FileStamp{false, 0, 0};
    }
    std::uint8_t chunk[1 << 13];  // read a piece at a time, in room that each call has
    std::uint64_t left = stamp.size;
    while (left > 0) {
        const auto size = static_cast<std::uint32_t>(left < sizeof chunk ? left : sizeof chunk);
        if (!ReadFileBytes(file, chunk, size)) {
            return FileStamp{false, 0, 0};
        }
        stamp.crc = Crc32(chunk, size, stamp.crc);
        left -= size;
    }
    stamp.known = true;
    return stamp;
}
