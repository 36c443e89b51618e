#include <cstdio>
#include <cstring>

#include "file/bitmap_format.h"
#include "file/file_messages.h"
#include "file/model_file.h"

namespace {

constexpr char TemporarySuffix[] = ".vimo-saving";

// The name of the file that a save writes before it takes the place of path.
bool TemporaryPathFor(const char* path, char* temporary, std::size_t capacity) {
    const int length = std::snprintf(temporary, capacity, "%s%s", path, TemporarySuffix);
    return length > 0 && static_cast<std::size_t>(length) < capacity;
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
    char temporary[2048];
    if (path == nullptr || !TemporaryPathFor(path, temporary, sizeof temporary)) {
        return CannotCreateForWriting;
    }
    File file;
    if (!CreateFileForWriting(temporary, file)) {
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
    if (failure == nullptr && !ReplaceFile(temporary, path)) {
        failure = CannotCreateForWriting;
    }
    if (failure != nullptr) {
        RemoveFile(temporary);
    }
    return failure;
}
