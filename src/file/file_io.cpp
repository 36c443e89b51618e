// Memory files, the record of the last failure, and the test hook over the
// platform's own file calls.
#include "file/file_io.h"

#include <cstring>

#include "base/text.h"
#include "platform/file_backend.h"

namespace {

// The file layer's last error: why the last failed step failed, as the
// system's calls leave theirs, asked for after the step (LastFileError).
FileError lastError = {0, nullptr};

// Records why a step failed: the backend's reason for its last failed call.
bool Failed() {
    lastError = FileError{file_backend::LastError(), nullptr};
    return false;
}

bool FailedWith(std::uint32_t system, const char* reason) {
    lastError = FileError{system, reason};
    return false;
}

// What a replace of the backend's came to, its reason kept when it failed.
ReplaceOutcome Outcome(file_backend::ReplaceOutcome outcome) {
    switch (outcome) {
    case file_backend::ReplaceOutcome::Replaced:
        return ReplaceOutcome::Replaced;
    case file_backend::ReplaceOutcome::TargetGone:
        Failed();
        return ReplaceOutcome::TargetGone;
    case file_backend::ReplaceOutcome::TargetKept:
        break;
    }
    Failed();
    return ReplaceOutcome::TargetKept;
}

}  // namespace

#if defined(VIMO_TEST_HOOKS)
// The faults a test asks for, in the builds that run tests only: every
// file call of the run looks at them, as the system's calls would fail.
// They stand for the system's own failures, which no record of the program
// owns (a file call is handed its File alone), so they live at file scope.
FileFaults fileFaults = {0, false, false, false, false, false, ReplaceOutcome::Replaced, 0, 0, false, 0};

void ClearFileFaults() {
    fileFaults = FileFaults{0, false, false, false, false, false, ReplaceOutcome::Replaced, 0, 0, false, 0};
}

namespace {

bool WriteFaulted() {
    if (fileFaults.failWriteNumber <= 0) {
        return false;
    }
    if (fileFaults.failWriteNumber > 1) {
        fileFaults.failWriteNumber -= 1;
        return false;
    }
    if (!fileFaults.failLaterWrites) {
        fileFaults.failWriteNumber = 0;
    }
    return true;
}

// A fault that strikes once: true the first time it is asked for.
bool OneShot(bool& fault) {
    const bool struck = fault;
    fault = false;
    return struck;
}

// A fault that strikes at the n-th time it is asked for (1: the next), once.
bool Countdown(std::int32_t& number) {
    if (number <= 0) {
        return false;
    }
    number -= 1;
    return number == 0;
}

// How a replace ends by the faults, which strike after the replaces that
// are let through: Replaced when none strikes (the replace is the system's).
ReplaceOutcome FaultedReplace() {
    if (fileFaults.replaceOutcome == ReplaceOutcome::Replaced) {
        return ReplaceOutcome::Replaced;
    }
    if (fileFaults.replacesBeforeFault > 0) {
        fileFaults.replacesBeforeFault -= 1;
        return ReplaceOutcome::Replaced;
    }
    const ReplaceOutcome faulted = fileFaults.replaceOutcome;
    fileFaults.replaceOutcome = ReplaceOutcome::Replaced;
    return faulted;
}

}  // namespace

#define FILE_FAULT(step) (fileFaults.step)
#define FILE_FAULT_ONCE(step) OneShot(fileFaults.step)
#define FAULT_FAILED() FailedWith(fileFaults.error, nullptr)
#else
#define FILE_FAULT(step) false
#define FILE_FAULT_ONCE(step) false
#define FAULT_FAILED() FailedWith(0, nullptr)  // never reached: no fault strikes
#endif

FileError LastFileError() { return lastError; }

void KeepFileError(const FileError& error) { lastError = error; }

void ClearFileError() { lastError = FileError{0, nullptr}; }

FileError TakeFileError() {
    const FileError error = lastError;
    ClearFileError();
    return error;
}

bool DescribeFileError(const FileError& error, char* text, std::uint32_t capacity) {
    if (capacity == 0) {
        return false;
    }
    text[0] = '\0';
    if (error.reason != nullptr) {
        CopyText(text, capacity, error.reason);
    } else if (error.system != 0) {
        file_backend::DescribeError(error.system, text, capacity);
    }
    return text[0] != '\0';
}

File::File() : native(-1), memory(nullptr), memorySize(0), position(0), written(0) {}

// What a file still open at the end of its scope comes to is no longer
// asked: the error of the step that failed before stays the one on record.
File::~File() {
    if (native != -1) {
        file_backend::Close(native);
    }
}

bool File::IsOpen() const { return native != -1 || memory != nullptr; }

bool File::Close() {
    bool closed = true;
    if (native != -1) {
        closed = file_backend::Close(native) || Failed();
    }
    native = -1;
    memory = nullptr;
    memorySize = 0;
    position = 0;
    written = 0;
    return closed;
}

namespace {

bool Opened(File& file, std::intptr_t native) {
    file.native = native;
    if (native != -1) {
        return true;
    }
    // A file that opens but is of a kind refused here comes with no error
    // of the system's.
    const std::uint32_t error = file_backend::LastError();
    return FailedWith(error, error == 0 ? NotARegularFile : nullptr);
}

}  // namespace

bool OpenFileForReading(const char* path, File& file) {
    file.Close();
    return Opened(file, file_backend::OpenForReading(path));
}

ReplacementOutcome CreateReplacementFile(const char* path, const char* target, File& file, ReplacementRoom& room) {
    file.Close();
    if (FILE_FAULT(failCreate)) {
        FAULT_FAILED();
        return ReplacementOutcome::Refused;
    }
    file_backend::CreateOutcome outcome = file_backend::CreateOutcome::Refused;
    const file_backend::AttributeBuffers attributes{room.names, room.value, room.present,
                                                    ReplacementRoom::MaxAttributeBytes};
    file.native = file_backend::CreateReplacement(path, target, outcome, attributes);
    switch (outcome) {
    case file_backend::CreateOutcome::Created:
        if (file.native != -1) {
            return ReplacementOutcome::Created;
        }
        break;
    case file_backend::CreateOutcome::NameTaken:
        Failed();
        return ReplacementOutcome::NameTaken;
    case file_backend::CreateOutcome::WriteInPlace:
        return ReplacementOutcome::WriteInPlace;
    case file_backend::CreateOutcome::Refused:
        break;
    }
    Failed();
    return ReplacementOutcome::Refused;
}

bool OpenFileForUpdate(const char* path, File& file) {
    file.Close();
    if (FILE_FAULT(failCreate)) {
        return FAULT_FAILED();
    }
    return Opened(file, file_backend::OpenForUpdate(path));
}

bool ResolveFilePath(const char* path, char* resolved, std::uint32_t capacity) {
    return file_backend::Resolve(path, resolved, capacity) || Failed();
}

PathKind InspectPath(const char* path) {
    switch (file_backend::Inspect(path)) {
    case file_backend::PathKind::Missing:
        return PathKind::Missing;
    case file_backend::PathKind::PlainFile:
        return PathKind::PlainFile;
    case file_backend::PathKind::Other:
        break;
    }
    FailedWith(0, NotARegularFile);
    return PathKind::Other;
}

bool IsSameFile(const char* first, const char* second) { return file_backend::SameFile(first, second); }

FileState StateOfFile(const char* path) {
    FileState state{false, 0, 0};
    if (path != nullptr && path[0] != '\0' && file_backend::SizeAndTime(path, state.size, state.time)) {
        state.exists = true;
    }
    return state;
}

void OpenMemoryFile(const std::uint8_t* data, std::uint64_t size, File& file) {
    static const std::uint8_t noBytes[1] = {0};
    file.Close();
    file.memory = data != nullptr ? data : noBytes;
    file.memorySize = data != nullptr ? size : 0;
    file.position = 0;
}

bool ReadFileBytes(File& file, void* buffer, std::uint32_t size) {
    if (file.memory != nullptr) {
        if (file.position > file.memorySize || file.memorySize - file.position < size) {
            return FailedWith(0, nullptr);
        }
        if (size > 0) {
            std::memcpy(buffer, file.memory + file.position, size);
        }
        file.position += size;
        return true;
    }
    if (file.native == -1 || !file_backend::Read(file.native, buffer, size)) {
        return Failed();
    }
    file.position += size;
    return true;
}

bool WriteFileBytes(File& file, const void* buffer, std::uint32_t size) {
#if defined(VIMO_TEST_HOOKS)
    if (WriteFaulted()) {
        return FAULT_FAILED();
    }
#endif
    if (file.native == -1 || !file_backend::Write(file.native, buffer, size)) {
        return Failed();
    }
    file.position += size;
    if (file.position > file.written) {
        file.written = file.position;
    }
    return true;
}

bool SeekFile(File& file, std::uint32_t offset) {
    if (FILE_FAULT(failSeek)) {
        return FAULT_FAILED();
    }
    if (file.memory == nullptr && (file.native == -1 || !file_backend::Seek(file.native, offset))) {
        return Failed();
    }
    file.position = offset;
    return true;
}

bool FileSize(File& file, std::uint64_t& size) {
    if (file.memory != nullptr) {
        size = file.memorySize;
        return true;
    }
    return (file.native != -1 && file_backend::Size(file.native, size)) || Failed();
}

bool TruncateFile(File& file, std::uint64_t size) {
    if (FILE_FAULT_ONCE(failTruncate)) {
        return FAULT_FAILED();
    }
    return (file.native != -1 && file_backend::Truncate(file.native, size)) || Failed();
}

bool FlushFile(File& file) {
    if (FILE_FAULT_ONCE(failFlush)) {
        return FAULT_FAILED();
    }
    return (file.native != -1 && file_backend::Flush(file.native)) || Failed();
}

ReplaceOutcome RenameOver(const char* from, const char* to) {
#if defined(VIMO_TEST_HOOKS)
    // The faults strike where the system's replace does: after the new file
    // is whole, with what each outcome leaves on the disk.
    const ReplaceOutcome faulted = FaultedReplace();
    if (faulted != ReplaceOutcome::Replaced) {
        if (faulted == ReplaceOutcome::TargetGone) file_backend::Remove(to);
        FAULT_FAILED();
        return faulted;
    }
#endif
    return Outcome(file_backend::Replace(from, to));
}

bool CanReplaceFile(const char* target) {
#if defined(VIMO_TEST_HOOKS)
    if (Countdown(fileFaults.failCheckNumber)) {
        return FAULT_FAILED();
    }
#endif
    return file_backend::CanReplace(target) || Failed();
}

ReplaceOutcome RenameOverKeepingOld(const char* from, const char* to, const char* aside) {
#if defined(VIMO_TEST_HOOKS)
    const ReplaceOutcome faulted = FaultedReplace();
    if (faulted != ReplaceOutcome::Replaced) {
        if (faulted == ReplaceOutcome::TargetGone) file_backend::MoveOver(to, aside);
        FAULT_FAILED();
        return faulted;
    }
#endif
    return Outcome(file_backend::ReplaceKeepingOld(from, to, aside));
}

bool MoveFileOver(const char* from, const char* to) {
    if (FILE_FAULT(failMove)) {
        return FAULT_FAILED();
    }
    return file_backend::MoveOver(from, to) || Failed();
}

bool RemoveFile(const char* path) { return file_backend::Remove(path) || Failed(); }

bool IsFolder(const char* path) { return file_backend::IsFolder(path); }

bool MakeFolder(const char* path) { return file_backend::MakeFolder(path) || Failed(); }

bool RemoveEmptyFolder(const char* path) { return file_backend::RemoveFolder(path) || Failed(); }
