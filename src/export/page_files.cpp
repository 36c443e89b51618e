// Naming and placing a page's files: the folder named after the page, the
// links to it, and the write of the page and its files as one set.
#include "export/page_files.h"

#include <cstring>

#include "export/export_messages.h"
#include "file/file_io.h"
#include "file/path_names.h"

namespace {

constexpr char FolderEnding[] = "_files";

// Where the page's name ends without its extension: at its last dot, but
// for one that begins the name.
std::size_t StemLength(const char* name) {
    const std::size_t length = std::strlen(name);
    for (std::size_t k = length; k > 1; --k) {
        if (name[k - 1] == '.') return k - 1;
    }
    return length;
}

// The characters that a path segment of a link holds as they are (RFC 3986,
// 2.3: letters, digits, "-", ".", "_", "~"); every other byte, and so every
// byte of a name beyond ASCII, is written as "%" and two hexadecimal digits.
// Thus no name can end the attribute, begin a query or fragment, or read as
// a scheme.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Appends text[0, length) percent-encoded to out at used; false when it
// does not fit.
bool AppendEncoded(char* out, std::size_t& used, std::size_t capacity, const char* text, std::size_t length) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t k = 0; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        const std::size_t size = Unreserved(c) ? 1 : 3;
        if (used + size + 1 > capacity) return false;
        if (size == 1) {
            out[used++] = static_cast<char>(c);
        } else {
            out[used++] = '%';
            out[used++] = hex[c >> 4];
            out[used++] = hex[c & 15];
        }
    }
    out[used] = '\0';
    return true;
}

bool Append(char* out, std::size_t& used, std::size_t capacity, const char* text, std::size_t length) {
    if (used + length + 1 > capacity) return false;
    std::memcpy(out + used, text, length);
    used += length;
    out[used] = '\0';
    return true;
}

// The separator that the page's path uses before its file name, for the
// paths of the folder's files ("/" where it has none).
char SeparatorOf(const char* path, const char* name) {
    if (name > path && (name[-1] == '\\' || name[-1] == '/')) return name[-1];
    return '/';
}

}  // namespace

bool PageFiles::Begin(const char* pagePath, const ExportContent& page) {
    count = 0;
    complete = false;
    folder[0] = '\0';
    link[0] = '\0';
    if (pagePath == nullptr) return false;
    const char* name = FileNameOf(pagePath);
    const std::size_t stem = StemLength(name);
    if (name[0] == '\0' || std::strlen(pagePath) + 1 > MaxPathBytes) return false;
    std::size_t used = 0;
    if (!Append(folder, used, sizeof folder, pagePath, static_cast<std::size_t>(name - pagePath) + stem) ||
        !Append(folder, used, sizeof folder, FolderEnding, sizeof FolderEnding - 1)) {
        return false;
    }
    used = 0;
    if (!AppendEncoded(link, used, sizeof link, name, stem) ||
        !Append(link, used, sizeof link, FolderEnding, sizeof FolderEnding - 1) ||
        !Append(link, used, sizeof link, "/", 1)) {
        return false;
    }
    std::memcpy(pageFile, pagePath, std::strlen(pagePath) + 1);
    contents[0] = &page;
    namesUsed = 0;
    count = 1;
    complete = true;
    return true;
}

void PageFiles::Add(const char* name, const ExportContent& content) {
    const std::size_t length = std::strlen(name);
    // The name, and the whole path that it makes in the folder.
    if (!complete || count >= MaxOutputFiles || length + 1 > NameBytes - namesUsed ||
        std::strlen(folder) + 1 + length + 1 > MaxPathBytes) {
        complete = false;
        return;
    }
    nameAt[count] = namesUsed;
    std::memcpy(names + namesUsed, name, length + 1);
    namesUsed += static_cast<std::uint32_t>(length) + 1;
    contents[count] = &content;
    ++count;
}

bool PageFiles::PathOf(std::int32_t k, char (&path)[MaxPathBytes]) const {
    std::size_t used = 0;
    if (k == 0) return Append(path, used, sizeof path, pageFile, std::strlen(pageFile));
    const char separator = SeparatorOf(pageFile, FileNameOf(pageFile));
    const char* name = names + nameAt[k];
    return Append(path, used, sizeof path, folder, std::strlen(folder)) &&
           Append(path, used, sizeof path, &separator, 1) && Append(path, used, sizeof path, name, std::strlen(name));
}

void PageFiles::PutLink(OutputStream& out, const char* name) const {
    out.PutText(link);
    out.PutText(name);
}

const char* PageFiles::Write(SafeSaveSet& set) {
    if (!complete) return CannotCreateExport;
    ClearFileError();
    bool made = false;
    if (!IsFolder(folder)) {
        if (!MakeFolder(folder)) return CannotCreateExport;
        made = true;
    }
    // The page's files first and the page last, so that what the page
    // says of them can come from writing them.
    const char* failure = nullptr;
    for (std::int32_t k = 1; k <= count && failure == nullptr; ++k) {
        char path[MaxPathBytes];
        const std::int32_t file = k < count ? k : 0;
        failure = PathOf(file, path) ? AddOutputFile(path, *contents[file], set) : CannotCreateExport;
    }
    if (failure == nullptr) {
        failure = CommitOutputSet(set);
    } else {
        set.Abandon();
    }
    if (failure != nullptr && made) {
        const FileError error = LastFileError();
        RemoveEmptyFolder(folder);
        KeepFileError(error);
    }
    return failure;
}
