// Texts in fixed buffers.
#include "app/text_buffer.h"

void AppendText(char* buffer, std::size_t capacity, const char* text) {
    std::size_t length = 0;
    while (length + 1 < capacity && buffer[length] != '\0') {
        ++length;
    }
    while (length + 1 < capacity && *text != '\0') {
        buffer[length++] = *text++;
    }
    buffer[length] = '\0';
}

void CopyText(char* buffer, std::size_t capacity, const char* text) {
    buffer[0] = '\0';
    AppendText(buffer, capacity, text);
}

std::size_t TextLength(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}
