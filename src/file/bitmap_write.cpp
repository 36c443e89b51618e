// Writing a picture as an 8-bit BMP file: headers, the colour table from the
// colour scheme and the pixel rows, into a temporary file beside the target
// that takes the target's place only once it is whole on the disk; or, where
// no such file can be made or replacing would lose what the target has, over
// the target itself with its old bytes kept until the new ones are whole.
#include <cstring>
#include <memory>
#include <new>

#include "file/bitmap_format.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "platform/path_limits.h"

namespace {

// The last characters that a temporary file's name tries first.
constexpr char TemporaryMarks[] = "~0123456789";
// Then its last characters give way to "~" and three base-36 digits.
constexpr int CounterDigits = 3;
constexpr int CounterNames = 36 * 36 * 36;
// An old file that a save writes over in place is kept in memory until the
// new one is whole; model files are far smaller than this.
constexpr std::uint64_t MaxKeptBytes = 64u << 20;

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// Where the file-name part of path begins.
std::size_t NameStart(const char* path, std::size_t length) {
    std::size_t start = length;
    while (start > 0 && !IsSeparator(path[start - 1])) {
        --start;
    }
    return start;
}

// The k-th name of the counter: the target's name with its last four
// characters (or all of a shorter name) replaced by "~" and k in base 36.
bool CounterName(const char* target, std::size_t length, int k, char* temporary, std::size_t capacity) {
    const std::size_t nameStart = NameStart(target, length);
    const std::size_t kept = length - nameStart >= CounterDigits + 1 ? length - (CounterDigits + 1) : nameStart;
    const std::size_t total = kept + CounterDigits + 1;
    if (total + 1 > capacity) {
        return false;
    }
    std::memcpy(temporary, target, kept);
    temporary[kept] = '~';
    for (int d = CounterDigits; d >= 1; --d) {
        temporary[kept + d] = "0123456789abcdefghijklmnopqrstuvwxyz"[k % 36];
        k /= 36;
    }
    temporary[total] = '\0';
    return true;
}

// Creates the file that a save writes before it takes the place of target,
// in the same folder: first with a name as long as target's, its last
// character replaced by a mark; when those are taken, with the counter's
// names, which are as long as target's too (at least four characters). A
// file already there is never touched; the next name is tried instead. The
// search stops at the first refusal that is not a taken name.
ReplacementOutcome CreateTemporaryFor(const char* target, char* temporary, std::size_t capacity, File& file) {
    const std::size_t length = std::strlen(target);
    if (length == 0 || length + 1 > capacity || IsSeparator(target[length - 1])) {
        return ReplacementOutcome::Refused;
    }
    std::memcpy(temporary, target, length + 1);
    for (const char* mark = TemporaryMarks; *mark != '\0'; ++mark) {
        if (*mark == target[length - 1]) {
            continue;
        }
        temporary[length - 1] = *mark;
        const ReplacementOutcome outcome = CreateReplacementFile(temporary, target, file);
        if (outcome != ReplacementOutcome::NameTaken) {
            return outcome;
        }
    }
    for (int k = 0; k < CounterNames; ++k) {
        if (!CounterName(target, length, k, temporary, capacity)) {
            break;
        }
        if (std::strcmp(temporary, target) == 0) {
            continue;
        }
        const ReplacementOutcome outcome = CreateReplacementFile(temporary, target, file);
        if (outcome != ReplacementOutcome::NameTaken) {
            return outcome;
        }
    }
    return ReplacementOutcome::Refused;
}

const char* WriteBitmapTo(File& file, PictureSize size, const ColourScheme& scheme, const std::uint8_t* pixels) {
    std::uint8_t fileHeader[FileHeaderSize];
    std::uint8_t infoHeader[InfoHeaderSize];
    std::uint8_t colourTable[ColourTableSize];
    BuildFileHeader(size, fileHeader);
    BuildInfoHeader(size, infoHeader);
    BuildColourTable(scheme, colourTable);
    if (!WriteFileBytes(file, fileHeader, FileHeaderSize)) {
        return CannotWriteFileHeader;
    }
    if (!WriteFileBytes(file, infoHeader, InfoHeaderSize)) {
        return CannotWriteFileInformation;
    }
    if (!WriteFileBytes(file, colourTable, ColourTableSize)) {
        return CannotWritePalette;
    }
    const auto pixelCount = static_cast<std::uint32_t>(size.width) * static_cast<std::uint32_t>(size.height);
    if (!WriteFileBytes(file, pixels, pixelCount)) {
        return CannotWritePixelData;
    }
    return nullptr;
}

// Writes the picture over the existing file at target, which keeps its
// identity (its other names, its owner, its rights). The old bytes are held
// in memory meanwhile and written back when any step fails, so the file is
// either the new picture whole or the old file again. A target that does
// not exist or may not be written is refused, as creating it would be.
const char* WriteInPlace(const char* target, PictureSize size, const ColourScheme& scheme, const std::uint8_t* pixels) {
    File file;
    std::uint64_t oldSize = 0;
    if (!OpenFileForUpdate(target, file) || !FileSize(file, oldSize) || oldSize > MaxKeptBytes) {
        return CannotCreateForWriting;
    }
    const auto keptSize = static_cast<std::uint32_t>(oldSize);
    std::unique_ptr<std::uint8_t[]> old(new (std::nothrow) std::uint8_t[keptSize > 0 ? keptSize : 1]);
    if (old == nullptr || !ReadFileBytes(file, old.get(), keptSize) || !SeekFile(file, 0)) {
        return CannotCreateForWriting;
    }
    const std::uint64_t newSize =
        PixelArrayOffset + static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
    const char* failure = WriteBitmapTo(file, size, scheme, pixels);
    if (failure == nullptr && (!TruncateFile(file, newSize) || !FlushFile(file))) {
        failure = CannotWritePixelData;
    }
    if (failure != nullptr) {
        // The old file back, as whole as the disk lets it be.
        if (SeekFile(file, 0) && WriteFileBytes(file, old.get(), keptSize) && TruncateFile(file, oldSize)) {
            FlushFile(file);
        }
        file.Close();
        return failure;
    }
    return file.Close() ? nullptr : CannotWritePixelData;
}

}  // namespace

void BuildColourTable(const ColourScheme& scheme, std::uint8_t* bytes) {
    for (int s = 0; s < SchemeSlotCount; ++s) {
        const auto colour = static_cast<std::uint32_t>(scheme.SlotColour(s));
        for (int copy = 0; copy < 4; ++copy) {
            std::uint8_t* entry = bytes + 4 * (4 * s + copy);
            entry[0] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
            entry[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
            entry[2] = static_cast<std::uint8_t>(colour & 0xFF);
            entry[3] = 0;
        }
    }
}

const char* WriteBitmapFile(const char* path, const OffscreenBitmap& picture, const ColourScheme& scheme,
                            const std::uint8_t* pixels) {
    if (pixels == nullptr || PicturePixelCount(picture.width, picture.height) < 0) {
        return CannotWritePixelData;
    }
    // Through a symbolic link the file it leads to is replaced, not the link.
    char target[MaxPathBytes];
    char temporary[MaxPathBytes];
    File file;
    if (path == nullptr || !ResolveFilePath(path, target, sizeof target)) {
        return CannotCreateForWriting;
    }
    const PictureSize size{picture.width, picture.height};
    if (CreateTemporaryFor(target, temporary, sizeof temporary, file) != ReplacementOutcome::Created) {
        // No file can be made beside the target, or replacing it would lose
        // what it has: an existing target is written in place.
        return WriteInPlace(target, size, scheme, pixels);
    }
    const char* failure = WriteBitmapTo(file, size, scheme, pixels);
    // Data that has not reached the disk has not been written.
    if (failure == nullptr && !FlushFile(file)) {
        failure = CannotWritePixelData;
    }
    if (!file.Close() && failure == nullptr) {
        failure = CannotWritePixelData;
    }
    if (failure == nullptr && !RenameOver(temporary, target)) {
        failure = CannotCreateForWriting;
    }
    if (failure != nullptr) {
        RemoveFile(temporary);
    }
    return failure;
}
