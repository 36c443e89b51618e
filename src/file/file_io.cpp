// Memory files and the test hook over the platform's own file calls.
#include "file/file_io.h"

#include <cstring>

#include "platform/file_backend.h"

#if defined(VIMO_TEST_HOOKS)
FileFaults fileFaults = {0, false, false, false, false, false};

void ClearFileFaults() { fileFaults = FileFaults{0, false, false, false, false, false}; }

namespace {

bool WriteFaulted() {
    if (fileFaults.failWriteNumber <= 0) {
        return false;
    }
    fileFaults.failWriteNumber -= 1;
    return fileFaults.failWriteNumber == 0;
}

// A fault that strikes once: true the first time it is asked for.
bool OneShot(bool& fault) {
    const bool struck = fault;
    fault = false;
    return struck;
}

}  // namespace

#define FILE_FAULT(step) (fileFaults.step)
#define FILE_FAULT_ONCE(step) OneShot(fileFaults.step)
#else
#define FILE_FAULT(step) false
#define FILE_FAULT_ONCE(step) false
#endif

File::File() : native(-1), memory(nullptr), memorySize(0), memoryPosition(0) {}

File::~File() { Close(); }

bool File::IsOpen() const { return native != -1 || memory != nullptr; }

bool File::Close() {
    bool closed = true;
    if (native != -1) {
        closed = file_backend::Close(native);
    }
    native = -1;
    memory = nullptr;
    memorySize = 0;
    memoryPosition = 0;
    return closed;
}

bool OpenFileForReading(const char* path, File& file) {
    file.Close();
    file.native = file_backend::OpenForReading(path);
    return file.native != -1;
}

bool CreateFileForWriting(const char* path, File& file) {
    file.Close();
    if (FILE_FAULT(failCreate)) {
        return false;
    }
    file.native = file_backend::CreateForWriting(path);
    return file.native != -1;
}

ReplacementOutcome CreateReplacementFile(const char* path, const char* target, File& file) {
    file.Close();
    if (FILE_FAULT(failCreate)) {
        return ReplacementOutcome::Refused;
    }
    file_backend::CreateOutcome outcome = file_backend::CreateOutcome::Refused;
    file.native = file_backend::CreateReplacement(path, target, outcome);
    switch (outcome) {
    case file_backend::CreateOutcome::Created:
        return file.native != -1 ? ReplacementOutcome::Created : ReplacementOutcome::Refused;
    case file_backend::CreateOutcome::NameTaken:
        return ReplacementOutcome::NameTaken;
    case file_backend::CreateOutcome::WriteInPlace:
        return ReplacementOutcome::WriteInPlace;
    case file_backend::CreateOutcome::Refused:
        break;
    }
    return ReplacementOutcome::Refused;
}

bool OpenFileForUpdate(const char* path, File& file) {
    file.Close();
    if (FILE_FAULT(failCreate)) {
        return false;
    }
    file.native = file_backend::OpenForUpdate(path);
    return file.native != -1;
}

bool ResolveFilePath(const char* path, char* resolved, std::uint32_t capacity) {
    return file_backend::Resolve(path, resolved, capacity);
}

void OpenMemoryFile(const std::uint8_t* data, std::uint64_t size, File& file) {
    static const std::uint8_t noBytes[1] = {0};
    file.Close();
    file.memory = data != nullptr ? data : noBytes;
    file.memorySize = data != nullptr ? size : 0;
    file.memoryPosition = 0;
}

bool ReadFileBytes(File& file, void* buffer, std::uint32_t size) {
    if (file.memory != nullptr) {
        if (file.memoryPosition > file.memorySize || file.memorySize - file.memoryPosition < size) {
            return false;
        }
        if (size > 0) {
            std::memcpy(buffer, file.memory + file.memoryPosition, size);
        }
        file.memoryPosition += size;
        return true;
    }
    return file.native != -1 && file_backend::Read(file.native, buffer, size);
}

bool WriteFileBytes(File& file, const void* buffer, std::uint32_t size) {
#if defined(VIMO_TEST_HOOKS)
    if (WriteFaulted()) {
        return false;
    }
#endif
    return file.native != -1 && file_backend::Write(file.native, buffer, size);
}

bool SeekFile(File& file, std::uint32_t offset) {
    if (FILE_FAULT(failSeek)) {
        return false;
    }
    if (file.memory != nullptr) {
        file.memoryPosition = offset;
        return true;
    }
    return file.native != -1 && file_backend::Seek(file.native, offset);
}

bool FileSize(File& file, std::uint64_t& size) {
    if (file.memory != nullptr) {
        size = file.memorySize;
        return true;
    }
    return file.native != -1 && file_backend::Size(file.native, size);
}

bool TruncateFile(File& file, std::uint64_t size) {
    if (FILE_FAULT_ONCE(failTruncate)) {
        return false;
    }
    return file.native != -1 && file_backend::Truncate(file.native, size);
}

bool FlushFile(File& file) {
    if (FILE_FAULT_ONCE(failFlush)) {
        return false;
    }
    return file.native != -1 && file_backend::Flush(file.native);
}

bool RenameOver(const char* from, const char* to) {
    if (FILE_FAULT(failReplace)) {
        return false;
    }
    return file_backend::Replace(from, to);
}

bool RemoveFile(const char* path) { return file_backend::Remove(path); }
