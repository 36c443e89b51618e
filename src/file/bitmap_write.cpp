// Writing a picture as an 8-bit BMP file: headers, the colour table from the
// colour scheme and the pixel rows, into a temporary file beside the target
// that takes the target's place only once it is whole on the disk.
#include <cstdio>
#include <cstring>

#include "file/bitmap_format.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "platform/path_limits.h"

namespace {

// The last characters that a temporary file's name tries in turn.
constexpr char TemporaryMarks[] = "~0123456789";

// Creates the file that a save writes before it takes the place of target:
// in the same folder, with a name as long as target's (so that a path that
// can be saved in place can be saved this way too), its last character
// replaced by a mark. A file already there is never touched; the next mark
// is tried instead.
bool CreateTemporaryFor(const char* target, char* temporary, std::size_t capacity, File& file) {
    const std::size_t length = std::strlen(target);
    if (length == 0 || length + 1 > capacity || target[length - 1] == '/' || target[length - 1] == '\\') {
        return false;
    }
    std::memcpy(temporary, target, length + 1);
    for (const char* mark = TemporaryMarks; *mark != '\0'; ++mark) {
        if (*mark == target[length - 1]) {
            continue;
        }
        temporary[length - 1] = *mark;
        if (CreateReplacementFile(temporary, target, file)) {
            return true;
        }
    }
    return false;
}

const char* WriteBitmapTo(File& file, PictureSize size, const ColourScheme& scheme,
                          const std::uint8_t* pixels) {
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
    if (path == nullptr || !ResolveFilePath(path, target, sizeof target) ||
        !CreateTemporaryFor(target, temporary, sizeof temporary, file)) {
        return CannotCreateForWriting;
    }
    const char* failure = WriteBitmapTo(file, PictureSize{picture.width, picture.height}, scheme, pixels);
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
