// What each platform provides underneath the file layer: plain calls on
// native file descriptors or handles. Only the layer and the backends
// include this header.
#pragma once

#include <cstdint>

namespace file_backend {
std::intptr_t OpenForReading(const char* path);  // -1 on failure
std::intptr_t CreateForWriting(const char* path);
std::intptr_t CreateReplacement(const char* path, const char* target);  // -1 also when path exists
bool Resolve(const char* path, char* resolved, std::uint32_t capacity);
bool Read(std::intptr_t native, void* buffer, std::uint32_t size);
bool Write(std::intptr_t native, const void* buffer, std::uint32_t size);
bool Seek(std::intptr_t native, std::uint32_t offset);
bool Size(std::intptr_t native, std::uint64_t& size);
bool Flush(std::intptr_t native);
bool Close(std::intptr_t native);
bool Replace(const char* from, const char* to);
bool Remove(const char* path);
}  // namespace file_backend
