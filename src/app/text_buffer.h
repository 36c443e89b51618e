// Texts in fixed buffers: copying and appending that cut off at the
// buffer's capacity and always leave it NUL-terminated.
#pragma once

#include <cstddef>

void AppendText(char* buffer, std::size_t capacity, const char* text);
void CopyText(char* buffer, std::size_t capacity, const char* text);
std::size_t TextLength(const char* text);
