// The safe save: temporary names beside the target, the write, flush and
// replace, the save in place with the old bytes kept, and what each outcome
// of a replace leaves to do.
#include "file/safe_save.h"

#include <cstdio>
#include <cstring>

#include "base/assert.h"
#include "file/file_messages.h"
#include "file/path_names.h"

namespace {

// The last characters that a temporary file's name tries first.
constexpr char TemporaryMarks[] = "~0123456789";
// Then its last characters give way to "~" and three base-36 digits.
constexpr int CounterDigits = 3;
constexpr int CounterNames = 36 * 36 * 36;

// Where the file-name part of path begins.
std::size_t NameStart(const char* path, std::size_t length) {
    std::size_t start = length;
    while (start > 0 && !IsPathSeparator(path[start - 1])) {
        --start;
    }
    return start;
}

// The target's name with its last character replaced by mark.
TemporaryName MarkName(std::size_t length, char mark) {
    TemporaryName name{static_cast<std::uint32_t>(length - 1), {}};
    name.tail[0] = mark;
    return name;
}

// The k-th name of the counter: the target's name with its last four
// characters (or all of a shorter name) replaced by "~" and k in base 36.
TemporaryName CounterName(const char* target, std::size_t length, int k) {
    const std::size_t nameStart = NameStart(target, length);
    const std::size_t kept = length - nameStart >= CounterDigits + 1 ? length - (CounterDigits + 1) : nameStart;
    TemporaryName name{static_cast<std::uint32_t>(kept), {}};
    name.tail[0] = '~';
    for (int d = CounterDigits; d >= 1; --d) {
        name.tail[d] = "0123456789abcdefghijklmnopqrstuvwxyz"[k % 36];
        k /= 36;
    }
    return name;
}

// Removes the file's temporary file, keeping the error on record.
void RemoveTemporary(SavedFile& saved) {
    if (!saved.temporaryMade) {
        return;
    }
    char name[MaxPathBytes];
    const FileError error = LastFileError();
    if (saved.temporary.Spell(saved.target, name, sizeof name)) {
        RemoveFile(name);
    }
    KeepFileError(error);
    saved.temporaryMade = false;
}

// Creates a new file beside target under a free name of the same length
// (chosen: its name), taking the rights of rightsOf: first the target's
// name with its last character replaced by a mark; when those are taken,
// the counter's names, which are as long as the target's too (at least
// four characters). A file already there is never touched; the next name
// is tried instead. The search stops at the first refusal that is not a
// taken name.
ReplacementOutcome CreateBeside(const char* target, const char* rightsOf, TemporaryName& chosen, File& file,
                                SaveRoom& room) {
    const std::size_t length = std::strlen(target);
    if (length == 0 || IsPathSeparator(target[length - 1])) {
        ClearFileError();
        return ReplacementOutcome::Refused;
    }
    char name[MaxPathBytes];
    for (const char* mark = TemporaryMarks; *mark != '\0'; ++mark) {
        if (*mark == target[length - 1]) {
            continue;
        }
        chosen = MarkName(length, *mark);
        chosen.Spell(target, name, sizeof name);
        const ReplacementOutcome outcome =
            CreateReplacementFile(name, rightsOf != nullptr ? rightsOf : name, file, room.replacement);
        if (outcome != ReplacementOutcome::NameTaken) {
            return outcome;
        }
    }
    for (int k = 0; k < CounterNames; ++k) {
        chosen = CounterName(target, length, k);
        if (!chosen.Spell(target, name, sizeof name)) {
            break;
        }
        if (std::strcmp(name, target) == 0) {
            continue;
        }
        const ReplacementOutcome outcome =
            CreateReplacementFile(name, rightsOf != nullptr ? rightsOf : name, file, room.replacement);
        if (outcome != ReplacementOutcome::NameTaken) {
            return outcome;
        }
    }
    return ReplacementOutcome::Refused;
}

// Creates the file that a save writes before it takes the place of its
// target, in the same folder, with the target's rights.
ReplacementOutcome CreateTemporary(SavedFile& saved, SaveRoom& room) {
    return CreateBeside(saved.target, saved.target, saved.temporary, saved.file, room);
}

// Writes the content into the new temporary file, pushes it onto the disk
// and closes it.
const char* WriteTemporary(SavedFile& saved) {
    const char* failure = saved.content->WriteTo(saved.file);
    // Data that has not reached the disk has not been written.
    if (failure == nullptr && !FlushFile(saved.file)) {
        failure = saved.content->LastWriteFailure();
    }
    const FileError error = LastFileError();
    if (!saved.file.Close() && failure == nullptr) {
        failure = saved.content->LastWriteFailure();
    } else if (failure != nullptr) {
        KeepFileError(error);
    }
    return failure;
}

// Readies one file of a save, its target's name resolved into name (of
// nameBytes): written whole under its temporary name, or opened to be
// written in place, in room. On failure nothing of it is left.
const char* Prepare(SavedFile& saved, const char* path, const FileContent& content, char* name, std::uint32_t nameBytes,
                    SaveRoom& room) {
    saved.content = &content;
    saved.inPlace = false;
    saved.temporaryMade = false;
    saved.oldBytesKept = false;
    saved.keptAt = 0;
    saved.keptSize = 0;
    saved.asideMade = false;
    saved.oldAside = false;
    saved.targetMade = false;
    // Through a symbolic link the file it leads to is replaced, not the link.
    saved.target = name;
    if (path == nullptr || nameBytes == 0 || !ResolveFilePath(path, name, nameBytes)) {
        return CannotCreateForWriting;
    }
    // A folder, a pipe or a device is never replaced by a file, nor written to.
    const PathKind kind = InspectPath(saved.target);
    if (kind == PathKind::Other) {
        return CannotCreateForWriting;
    }
    if (CreateTemporary(saved, room) == ReplacementOutcome::Created) {
        saved.temporaryMade = true;
        const char* failure = WriteTemporary(saved);
        if (failure != nullptr) {
            RemoveTemporary(saved);
        }
        return failure;
    }
    // No file can be made beside the target, or replacing it would lose
    // what it has: an existing target is written in place; where there is
    // none, the refusal to make a file is the answer.
    if (kind == PathKind::Missing) {
        return CannotCreateForWriting;
    }
    std::uint64_t size = 0;
    if (!OpenFileForUpdate(saved.target, saved.file) || !FileSize(saved.file, size) || size > MaxKeptBytes) {
        const FileError error = size > MaxKeptBytes ? FileError{0, nullptr} : LastFileError();
        saved.file.Close();
        KeepFileError(error);
        return CannotCreateForWriting;
    }
    saved.inPlace = true;
    return nullptr;
}

// Writes the content over the target, which keeps its identity (its other
// names, its owner, its rights). Its old bytes go to the kept bytes at
// keptEnd first, so that GiveBack can make it the old file again.
const char* WriteInPlace(SavedFile& saved, std::uint64_t& keptEnd, SaveRoom& room) {
    File& file = saved.file;
    std::uint64_t size = 0;
    if (!FileSize(file, size)) {
        return CannotCreateForWriting;
    }
    if (size > MaxKeptBytes - keptEnd) {
        ClearFileError();
        return CannotCreateForWriting;
    }
    std::uint8_t* kept = room.keptBytes + keptEnd;
    if (!SeekFile(file, 0) || !ReadFileBytes(file, kept, static_cast<std::uint32_t>(size)) || !SeekFile(file, 0)) {
        return CannotCreateForWriting;
    }
    saved.oldBytesKept = true;
    saved.keptAt = keptEnd;
    saved.keptSize = size;
    keptEnd += size;
    const char* failure = saved.content->WriteTo(file);
    if (failure == nullptr && (!TruncateFile(file, file.written) || !FlushFile(file))) {
        failure = saved.content->LastWriteFailure();
    }
    return failure;
}

// Writes a file's old bytes back over it, as whole as the disk lets it be;
// false when it could not be done, so that the file is damaged.
bool GiveBack(SavedFile& saved, const SaveRoom& room) {
    if (!saved.oldBytesKept) {
        return true;
    }
    saved.oldBytesKept = false;
    File& file = saved.file;
    const std::uint8_t* kept = room.keptBytes + saved.keptAt;
    const bool given = SeekFile(file, 0) && WriteFileBytes(file, kept, static_cast<std::uint32_t>(saved.keptSize)) &&
                       TruncateFile(file, saved.keptSize) && FlushFile(file);
    file.Close();
    return given;
}

// After a failure: every file written in place gets its old bytes back,
// every temporary file still this save's is removed. The failure's message,
// or the one that says a file could not be given back.
const char* Undo(SavedFile* const* files, std::int32_t count, const char* failure, const SaveRoom& room) {
    const FileError error = LastFileError();
    bool damaged = false;
    FileError damage{0, nullptr};
    for (std::int32_t k = 0; k < count; ++k) {
        if (!GiveBack(*files[k], room) && !damaged) {
            damaged = true;
            damage = LastFileError();
        }
        files[k]->file.Close();
        RemoveTemporary(*files[k]);
    }
    KeepFileError(damaged ? damage : error);
    return damaged ? SaveLeftFileDamaged : failure;
}

// Puts the one file of a save in its target's place, by the replace that
// keeps the target's identity; when the replace took the target away
// without putting the new file there, the new file is the only copy: it
// takes the place by a plain rename, or it stays where it is.
const char* PutOneInPlace(SavedFile& saved, const char* name) {
    switch (RenameOver(name, saved.target)) {
    case ReplaceOutcome::Replaced:
        saved.temporaryMade = false;
        return nullptr;
    case ReplaceOutcome::TargetKept:
        return CannotCreateForWriting;
    case ReplaceOutcome::TargetGone:
        saved.temporaryMade = false;
        return MoveFileOver(name, saved.target) ? nullptr : SaveLeftNewFileAside;
    }
    return CannotCreateForWriting;
}

// Puts one file of a set in its target's place, keeping the old target
// under a free name beside it (saved.aside) until every file of the set is
// in place. An empty file keeps that name free until the replace moves the
// old target there. A target that is not there yet simply becomes the new
// file.
const char* PutInPlaceKeepingOld(SavedFile& saved, const char* name, SaveRoom& room) {
    if (InspectPath(saved.target) == PathKind::Missing) {
        switch (RenameOver(name, saved.target)) {
        case ReplaceOutcome::Replaced:
            saved.temporaryMade = false;
            saved.targetMade = true;
            return nullptr;
        case ReplaceOutcome::TargetGone:
            // Nothing was there to lose; the new file may still take the place.
            if (MoveFileOver(name, saved.target)) {
                saved.temporaryMade = false;
                saved.targetMade = true;
                return nullptr;
            }
            return CannotCreateForWriting;
        case ReplaceOutcome::TargetKept:
            break;
        }
        return CannotCreateForWriting;
    }
    File keeper;
    if (CreateBeside(saved.target, nullptr, saved.aside, keeper, room) != ReplacementOutcome::Created) {
        return CannotCreateForWriting;
    }
    saved.asideMade = true;
    keeper.Close();
    char aside[MaxPathBytes];
    saved.aside.Spell(saved.target, aside, sizeof aside);
    switch (RenameOverKeepingOld(name, saved.target, aside)) {
    case ReplaceOutcome::Replaced:
        saved.temporaryMade = false;
        saved.oldAside = true;
        return nullptr;
    case ReplaceOutcome::TargetGone:
        // The old target is aside, the new file still under its own name.
        saved.oldAside = true;
        if (MoveFileOver(name, saved.target)) {
            saved.temporaryMade = false;
            return nullptr;
        }
        return CannotCreateForWriting;
    case ReplaceOutcome::TargetKept:
        break;
    }
    // Should the target have gone all the same, what is at the aside name
    // may be all that is left of it: it goes back rather than away.
    saved.oldAside = InspectPath(saved.target) == PathKind::Missing;
    return CannotCreateForWriting;
}

// After a replace of a set failed: every old target that is aside goes
// back to its place (over its new file), every target that the set made
// goes, every empty file that kept an aside name free goes; then the files
// written in place get their old bytes back and the temporary files go
// (Undo). An old target that cannot go back stays where it is, and the
// message names it.
const char* PutBack(SavedFile* const* files, std::int32_t count, const char* failure, SaveRoom& room) {
    const FileError error = LastFileError();
    int stranded = 0;
    FileError strandedError{0, nullptr};
    char* const asideText = room.asideText;
    asideText[0] = '\0';
    for (std::int32_t k = 0; k < count; ++k) {
        SavedFile& saved = *files[k];
        char aside[MaxPathBytes];
        const bool named = saved.asideMade && saved.aside.Spell(saved.target, aside, sizeof aside);
        if (saved.oldAside && named && !MoveFileOver(aside, saved.target)) {
            if (stranded++ == 0) {
                strandedError = LastFileError();
            }
            const std::size_t used = std::strlen(asideText);
            std::snprintf(asideText + used, sizeof room.asideText - used, "%s'%s'", used == 0 ? "" : ", ", aside);
        } else if (!saved.oldAside && named) {
            RemoveFile(aside);
        }
        if (saved.targetMade) {
            RemoveFile(saved.target);
        }
        saved.asideMade = false;
        saved.oldAside = false;
        saved.targetMade = false;
    }
    KeepFileError(error);
    failure = Undo(files, count, failure, room);
    if (stranded == 0) {
        return failure;
    }
    std::snprintf(room.message, sizeof room.message, "%s%s",
                  stranded == 1 ? SaveLeftOldFileAside : SaveLeftOldFilesAside, asideText);
    KeepFileError(strandedError);
    return room.message;
}

// Every target that a set replaces may be replaced, asked of all before
// the first one is.
bool AllReplaceable(const SavedFile* const* files, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        if (!files[k]->inPlace && !CanReplaceFile(files[k]->target)) {
            return false;
        }
    }
    return true;
}

// Puts every prepared file in place: first, whether every target may be
// replaced; then those written in place, since their old bytes can still
// be given back; then the temporary files over their targets, the one
// file of a save by the replace alone, those of a set with the old
// targets kept aside until all are in place.
const char* CommitFiles(SavedFile* const* files, std::int32_t count, SaveRoom& room) {
    if (!AllReplaceable(files, count)) {
        return Undo(files, count, CannotCreateForWriting, room);
    }
    std::uint64_t keptEnd = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (!files[k]->inPlace) {
            continue;
        }
        const char* failure = WriteInPlace(*files[k], keptEnd, room);
        if (failure != nullptr) {
            return Undo(files, count, failure, room);
        }
    }
    for (std::int32_t k = 0; k < count; ++k) {
        SavedFile& saved = *files[k];
        if (saved.inPlace) {
            continue;
        }
        char name[MaxPathBytes];
        if (!saved.temporary.Spell(saved.target, name, sizeof name)) {
            ClearFileError();
            return PutBack(files, count, CannotCreateForWriting, room);
        }
        const char* failure = count == 1 ? PutOneInPlace(saved, name) : PutInPlaceKeepingOld(saved, name, room);
        if (failure != nullptr) {
            return PutBack(files, count, failure, room);
        }
    }
    const char* failure = nullptr;
    for (std::int32_t k = 0; k < count; ++k) {
        if (files[k]->inPlace && !files[k]->file.Close() && failure == nullptr) {
            failure = files[k]->content->LastWriteFailure();
        }
    }
    // Every new file is in place: the old ones go (one that cannot go is
    // only an old copy left beside its place).
    const FileError error = LastFileError();
    for (std::int32_t k = 0; k < count; ++k) {
        char aside[MaxPathBytes];
        if (files[k]->asideMade && files[k]->aside.Spell(files[k]->target, aside, sizeof aside)) {
            RemoveFile(aside);
        }
        files[k]->asideMade = false;
        files[k]->oldAside = false;
        files[k]->targetMade = false;
    }
    KeepFileError(error);
    return failure;
}

}  // namespace

bool TemporaryName::Spell(const char* target, char* name, std::uint32_t capacity) const {
    const std::size_t tailLength = std::strlen(tail);
    if (kept + tailLength + 1 > capacity || std::strlen(target) < kept) {
        return false;
    }
    std::memcpy(name, target, kept);
    std::memcpy(name + kept, tail, tailLength + 1);
    return true;
}

ByteContent::ByteContent(const void* bytes_, std::uint32_t size_, const char* failure_)
    : bytes(bytes_), size(size_), failure(failure_) {}

const char* ByteContent::WriteTo(File& file) const {
    return size == 0 || WriteFileBytes(file, bytes, size) ? nullptr : failure;
}

const char* ByteContent::LastWriteFailure() const { return failure; }

const char* SaveFileSafely(const char* path, const FileContent& content, SaveRoom& room) {
    ClearFileError();
    SavedFile saved;
    char target[MaxPathBytes];
    const char* failure = Prepare(saved, path, content, target, sizeof target, room);
    if (failure == nullptr) {
        SavedFile* const one[1] = {&saved};
        failure = CommitFiles(one, 1, room);
    }
    if (failure == nullptr) {
        ClearFileError();
    }
    return failure;
}

namespace {

// FNV-1a of a name, for the slots of a set's files.
std::uint32_t NameHash(const char* name) {
    std::uint32_t hash = 2166136261u;
    for (; *name != '\0'; ++name) hash = (hash ^ static_cast<unsigned char>(*name)) * 16777619u;
    return hash;
}

}  // namespace

SafeSaveSet::SafeSaveSet(SaveRoom& saveRoom) : count(0), namesUsed(0), room(saveRoom) {}

SafeSaveSet::~SafeSaveSet() { Abandon(); }

const char* SafeSaveSet::Add(const char* path, const FileContent& content) {
    ClearFileError();
    SaveSetRoom& records = room.set;
    // One set at a time keeps its files in a room.
    VIMO_ASSERT(records.holder == nullptr || records.holder == this);
    if (count == MaxFiles) {
        Abandon();
        return CannotCreateForWriting;
    }
    records.holder = this;
    SavedFile& saved = *records.files.Take();
    char* name = records.names + namesUsed;
    const std::uint32_t left = SaveSetRoom::NameBytes - namesUsed;
    const char* failure = Prepare(saved, path, content, name, left < MaxPathBytes ? left : MaxPathBytes, room);
    std::uint32_t slot = 0;
    if (failure == nullptr) {
        for (slot = NameHash(saved.target) % SaveSetRoom::HashSlots; records.byHash[slot] != 0;
             slot = (slot + 1) % SaveSetRoom::HashSlots) {
            if (std::strcmp(records.files[records.byHash[slot] - 1].target, saved.target) != 0) continue;
            // Two files of one save cannot both be the same file.
            ClearFileError();
            failure = CannotCreateForWriting;
            saved.file.Close();
            RemoveTemporary(saved);
            break;
        }
    }
    if (failure != nullptr) {
        Abandon();
        return failure;
    }
    records.byHash[slot] = count + 1;
    namesUsed += static_cast<std::uint32_t>(std::strlen(saved.target)) + 1;
    ++count;
    ClearFileError();
    return nullptr;
}

const char* SafeSaveSet::Commit() {
    ClearFileError();
    const char* failure = CommitFiles(room.set.files.Records(), count, room);
    Forget();
    if (failure == nullptr) {
        ClearFileError();
    }
    return failure;
}

void SafeSaveSet::Abandon() {
    const FileError error = LastFileError();
    Undo(room.set.files.Records(), count, nullptr, room);
    Forget();
    KeepFileError(error);
}

void SafeSaveSet::Forget() {
    if (count > 0) std::memset(room.set.byHash, 0, sizeof room.set.byHash);
    if (room.set.holder == this) {
        room.set.files.Clear();
        room.set.holder = nullptr;
    }
    count = 0;
    namesUsed = 0;
}
