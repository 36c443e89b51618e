// What each platform provides underneath the file layer: plain calls on
// native file descriptors or handles. Only the layer and the backends
// include this header.
#pragma once

#include <cstdint>

namespace file_backend {
std::intptr_t OpenForReading(const char* path);  // -1 on failure
std::intptr_t CreateForWriting(const char* path);
// What creating a replacement file came to.
enum class CreateOutcome {
    Created,      // the file is open
    NameTaken,    // a file (or anything else) of that name exists; nothing was touched
    Refused,      // the system refused (a folder that takes no new files, a target that may not be written)
    WriteInPlace  // a replacement would lose what the target has (its other names, its owner)
};
std::intptr_t CreateReplacement(const char* path, const char* target, CreateOutcome& outcome);
// Opens an existing plain file for reading and writing, without truncating it.
std::intptr_t OpenForUpdate(const char* path);
bool Resolve(const char* path, char* resolved, std::uint32_t capacity);
bool Read(std::intptr_t native, void* buffer, std::uint32_t size);
bool Write(std::intptr_t native, const void* buffer, std::uint32_t size);
bool Seek(std::intptr_t native, std::uint32_t offset);
bool Size(std::intptr_t native, std::uint64_t& size);
bool Truncate(std::intptr_t native, std::uint64_t size);  // cuts or extends the open file to size bytes
bool Flush(std::intptr_t native);
bool Close(std::intptr_t native);
bool Replace(const char* from, const char* to);
bool Remove(const char* path);
}  // namespace file_backend
