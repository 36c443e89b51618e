// Saving files so that a failure never costs the file that was there.
//
// A file's new content goes into a temporary file beside its target (a free
// name of the same length; files already there are never touched), is
// flushed to the disk, and only then takes the target's place, keeping what
// the system lets a replacement keep (rights, attributes, owner). Where no
// such file can be made, or a replacement would lose what the target has
// (its other names, an owner the saver cannot give, attributes it cannot
// copy), the target is written in place instead: its old bytes are kept in
// memory and written back when any step fails. A target that is not a
// regular file (a folder, a pipe, a device) is refused, and so is one that
// does not exist in a place where no file can be made.
//
// Several files can be saved as one (a page and its pictures): each is
// written whole under its temporary name first, and none takes its place
// until all are whole; a failure before that leaves every target as it was
// and no temporary file behind. Then every target is asked whether it can
// be replaced, before the first is; each old target is moved aside under a
// free name of the same kind as it takes its new file, and put back should
// a later one fail; the old files go once all the new ones are in place.
// Should one not go back, it stays under its aside name, never removed,
// and the message names where it is.
//
// Every operation returns null on success or one fixed message (or, where
// an old file could not be put back, a text naming it, kept until the next
// save); the step's reason, where the system gave one, is LastFileError.
#pragma once

#include <cstdint>

#include "base/record_slots.h"
#include "file/file_io.h"
#include "platform/path_limits.h"

// What a safe save writes into a file.
class FileContent {
public:
    // Writes the whole content into the open file from its start, in order;
    // null, or the message of the write that failed.
    virtual const char* WriteTo(File& file) const = 0;
    // The message when a step after the last write fails (cutting the file
    // to length, flushing it to the disk, closing it): the content is then
    // as lost as when its last write fails.
    virtual const char* LastWriteFailure() const = 0;

protected:
    ~FileContent() = default;
};

// A block of bytes in memory as a file's whole content.
class ByteContent : public FileContent {
public:
    // failure: the message when the bytes cannot be written.
    ByteContent(const void* bytes, std::uint32_t size, const char* failure);
    const char* WriteTo(File& file) const override;
    const char* LastWriteFailure() const override;

private:
    const void* bytes;
    std::uint32_t size;
    const char* failure;
};

// Old bytes of files written in place are kept in memory up to this many in
// all; a larger file written in place is refused as one that cannot be made.
constexpr std::uint64_t MaxKeptBytes = 32u << 20;

// The name of a temporary file as what it changes of its target's: the
// first `kept` characters of the target, then `tail`.
struct TemporaryName {
    std::uint32_t kept;
    char tail[8];

    // The whole name; false when it does not fit in capacity bytes.
    bool Spell(const char* target, char* name, std::uint32_t capacity) const;
};

// One file of a set: where it goes, what goes there, and how.
struct SavedFile {
    const char* target;       // links followed: in room that the file's owner keeps for it
    TemporaryName temporary;  // when written beside the target
    const FileContent* content;
    bool inPlace;          // written over the target itself, at Commit
    bool temporaryMade;    // the temporary file exists and is this set's to remove
    File file;             // the target, held open, when written in place
    bool oldBytesKept;     // written in place: its old bytes are kept, it may have new ones
    std::uint64_t keptAt;  // where in the kept bytes
    std::uint64_t keptSize;
    TemporaryName aside;  // where the old target goes while the set takes its places
    bool asideMade;       // a file of that name is this set's: an empty one that keeps the name free
    bool oldAside;        // the old target is at the aside name, and its new file (or nothing) at the target
    bool targetMade;      // there was no target, and the new file is there now
};

struct SafeSaveSet;

// The records of a set's files while it runs (SafeSaveSet): each file's,
// the names of their targets one after another, and the slots that find a
// target by its name's hash, to refuse a set that names one file twice.
// Sized for a page of building steps of one part each (up to 16,384 steps)
// with its cover and the pictures of its parts: about 5.5 MiB, touched only
// as far as a set fills it.
struct SaveSetRoom {
    static constexpr std::int32_t MaxFiles = 16 * 1024 + 128;
    // 254 bytes a name on average when the set is full, all of a path's
    // 4 KiB for fewer files.
    static constexpr std::uint32_t NameBytes = 4u << 20;
    static constexpr std::int32_t HashSlots = 32 * 1024;

    RecordSlots<SavedFile, MaxFiles> files;  // made as the set takes them
    char names[NameBytes];
    std::int32_t byHash[HashSlots];       // 1 + the place of a file in files, 0: free
    const SafeSaveSet* holder = nullptr;  // the set whose files these are, null: none
};

// What a save keeps while it runs: the old bytes of the files it writes in
// place, until every file of the save is whole; the room in which a new
// file takes its target's extended attributes; and the message that names
// the old files a failed set left aside, which lasts until the next save;
// and the records of a set's files. About 38.4 MiB: one lives in static
// storage for each writer of files (the Application's document, vimo-tool,
// a test) and serves one save at a time.
struct SaveRoom {
    std::uint8_t keptBytes[MaxKeptBytes];
    ReplacementRoom replacement;
    char asideText[4 * MaxPathBytes];  // each old file left aside, by name
    char message[4 * MaxPathBytes + 128];
    SaveSetRoom set;
};

// Saves content as the file at path (through a symbolic link, the file it
// leads to), in room; the old file stays whole when anything fails.
const char* SaveFileSafely(const char* path, const FileContent& content, SaveRoom& room);

// A set of files saved as one. Add writes each one whole under its
// temporary name (or, where it is to be written in place, opens it and
// holds it open); Commit puts them all in place; a set that is not
// committed removes its temporary files when it ends or on Abandon. A
// failed Add or Commit leaves every target as it was and the set empty.
// The set keeps its files' records in the room it saves in
// (SaveRoom::set), and one set at a time uses a room.
struct SafeSaveSet {
    static constexpr std::int32_t MaxFiles = SaveSetRoom::MaxFiles;

    std::int32_t count;
    std::uint32_t namesUsed;  // of the room's names
    SaveRoom& room;

    explicit SafeSaveSet(SaveRoom& saveRoom);
    ~SafeSaveSet();  // abandons what was not committed
    SafeSaveSet(const SafeSaveSet&) = delete;
    SafeSaveSet& operator=(const SafeSaveSet&) = delete;

    // content must live until Commit: a file written in place is written then.
    const char* Add(const char* path, const FileContent& content);
    const char* Commit();
    void Abandon();

private:
    // Empties the set's records, once its files are done with.
    void Forget();
};
