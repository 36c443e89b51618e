// The first argument of a command line, by Windows' rules: one pass that
// measures the argument, and a second that writes it once it is known to fit.
#include "app/command_line.h"

#include <cstddef>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* AfterProgramName(const char* p) {
    bool quoted = false;
    while (*p != '\0' && (quoted || !IsBlank(*p))) {
        if (*p == '"') {
            quoted = !quoted;
        }
        ++p;
    }
    return p;
}

// The characters of the argument at p, one at a time to a writer that
// counts them and, given a buffer, also stores them.
struct ArgumentWriter {
    char* buffer;  // null: only count
    std::size_t length;

    void Put(char c) {
        if (buffer != nullptr) {
            buffer[length] = c;
        }
        ++length;
    }
};

void ReadArgument(const char* p, ArgumentWriter& out) {
    bool quoted = false;
    while (*p != '\0' && (quoted || !IsBlank(*p))) {
        if (*p == '\\') {
            std::size_t backslashes = 0;
            while (*p == '\\') {
                ++backslashes;
                ++p;
            }
            if (*p != '"') {
                for (std::size_t i = 0; i < backslashes; ++i) {
                    out.Put('\\');
                }
                continue;
            }
            for (std::size_t i = 0; i < backslashes / 2; ++i) {
                out.Put('\\');
            }
            if (backslashes % 2 == 1) {
                out.Put('"');
                ++p;
            }
            continue;  // an even count leaves the quote to the next turn
        }
        if (*p == '"') {
            if (quoted && p[1] == '"') {
                out.Put('"');
                p += 2;
            } else {
                quoted = !quoted;
                ++p;
            }
            continue;
        }
        out.Put(*p++);
    }
}

}  // namespace

bool FirstCommandLineArgument(const char* commandLine, char* argument, std::uint32_t capacity) {
    if (commandLine == nullptr) {
        return false;
    }
    const char* p = AfterProgramName(commandLine);
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p == '\0') {
        return false;
    }
    ArgumentWriter measure{nullptr, 0};
    ReadArgument(p, measure);
    if (measure.length >= capacity) {
        return false;
    }
    ArgumentWriter write{argument, 0};
    ReadArgument(p, write);
    argument[write.length] = '\0';
    return true;
}
