// Plain byte files: open, create, read, write, seek, flush, and the
// replace-by-rename that a safe save ends with.
//
// A File is either a real file of the operating system or a block of bytes
// in memory opened for reading; both go through the same calls, so a reader
// can be driven from memory (a fuzzer, a test) by exactly the code that reads
// files from disk. Each call says whether it did all that was asked.
//
// For tests the layer can be told to fail one chosen step (the n-th write of
// the run, a create, a seek, the next flush or truncation, a replace) as a
// full disk or a lost volume would;
// that hook exists only in builds with VIMO_TEST_HOOKS.
#pragma once

#include <cstdint>

struct File {
    std::intptr_t native;        // file descriptor or HANDLE; -1 when none is open
    const std::uint8_t* memory;  // bytes of a memory file, null for a real file
    std::uint64_t memorySize;
    std::uint64_t memoryPosition;

    File();
    ~File();  // closes what is still open
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const;
    bool Close();  // false when the system reports an error on closing (data may be lost)
};

// Opens an existing plain file for reading (on Windows without sharing);
// a folder, a pipe or a device does not open.
bool OpenFileForReading(const char* path, File& file);
// Creates a file for writing, replacing any file of that name.
bool CreateFileForWriting(const char* path, File& file);
// What creating a replacement file came to.
enum class ReplacementOutcome {
    Created,      // the file is open for writing
    NameTaken,    // something of that name exists already and was not touched
    Refused,      // the system refused to make it (a folder that takes no new files, say)
    WriteInPlace  // taking target's place would lose what target has (its other names, its owner)
};
// Creates a new file for writing that is to take the place of target later.
// It takes target's access rights and attributes where the system has them
// and target exists.
ReplacementOutcome CreateReplacementFile(const char* path, const char* target, File& file);
// Opens an existing plain file for reading and writing, keeping its bytes.
bool OpenFileForUpdate(const char* path, File& file);
// The file that writing to path reaches: path itself, or where a symbolic
// link at path leads. False when that does not fit in capacity bytes.
bool ResolveFilePath(const char* path, char* resolved, std::uint32_t capacity);
// Opens size bytes at data as a read-only file; the bytes must outlive it.
void OpenMemoryFile(const std::uint8_t* data, std::uint64_t size, File& file);

// True only when exactly size bytes were read or written.
bool ReadFileBytes(File& file, void* buffer, std::uint32_t size);
bool WriteFileBytes(File& file, const void* buffer, std::uint32_t size);
// Moves to offset from the start; true when the position reported is offset.
// Moving past the end is allowed; reading there then fails.
bool SeekFile(File& file, std::uint32_t offset);
// Size of the open file in bytes; false when it cannot be told.
bool FileSize(File& file, std::uint64_t& size);
// Makes the open file exactly size bytes long.
bool TruncateFile(File& file, std::uint64_t size);
// Pushes everything written so far onto the disk.
bool FlushFile(File& file);

// Renames from to to, replacing any file at to, and pushes the change onto the disk.
bool RenameOver(const char* from, const char* to);
bool RemoveFile(const char* path);

#if defined(VIMO_TEST_HOOKS)
// Test hook, compiled only into the native test builds: the steps of the
// layer that are made to fail.
struct FileFaults {
    std::int32_t failWriteNumber;  // the n-th WriteFileBytes from now fails (1 = the next); 0: none
    bool failCreate;               // every create and every open for writing
    bool failSeek;                 // every seek
    bool failFlush;                // the next flush only
    bool failTruncate;             // the next truncation only
    bool failReplace;
};
extern FileFaults fileFaults;
void ClearFileFaults();
#endif
