// Reading a BMP file into a picture: each header field checked, with its own
// message, before any buffer is made for the pixels; and whether the fields
// that Vimo writes say that Vimo wrote it.
#include "file/bitmap_format.h"
#include "file/file_messages.h"
#include "file/model_file.h"

const char* ReadBitmapFrom(File& file, OffscreenBitmap& picture, std::uint8_t*& pixels, bool& writtenByVimo) {
    pixels = nullptr;
    writtenByVimo = false;
    BitmapHeader header{};
    std::uint8_t fileHeader[FileHeaderSize];
    if (!ReadFileBytes(file, fileHeader, FileHeaderSize)) {
        return CannotReadFileHeader;
    }
    ParseFileHeader(fileHeader, header);
    if (header.signature != BitmapSignature) {
        return NotABitmapFile;
    }
    std::uint8_t infoHeader[InfoHeaderSize];
    if (!ReadFileBytes(file, infoHeader, InfoHeaderSize)) {
        return CannotReadInformationHeader;
    }
    ParseInfoHeader(infoHeader, header);
    if (!IsVimoInfoHeader(header)) {
        return NotAVimoBitmap;
    }
    // Only telling which kind of file it is: a table that cannot be read
    // leaves the messages to the checks below.
    if (HasVimoTableFields(header)) {
        std::uint8_t colourTable[ColourTableSize];
        writtenByVimo = ReadFileBytes(file, colourTable, ColourTableSize) && IsVimoColourTable(colourTable);
    }
    if (!SeekFile(file, header.pixelOffset)) {
        return CannotFindPixelData;
    }
    // The header alone must not decide how much is allocated: the picture
    // is made only for pixels that the file really holds.
    const std::int64_t pixelCount = PicturePixelCount(header.width, header.height);
    if (pixelCount < 0) {
        return CannotCreatePixelBuffer;
    }
    std::uint64_t fileSize = 0;
    if (!FileSize(file, fileSize) || header.pixelOffset > fileSize ||
        fileSize - header.pixelOffset < static_cast<std::uint64_t>(pixelCount)) {
        return CannotReadPixelData;
    }
    pixels = CreatePicture(picture, header.width, header.height);
    if (pixels == nullptr) {
        return CannotCreatePixelBuffer;
    }
    if (!ReadFileBytes(file, pixels, static_cast<std::uint32_t>(pixelCount))) {
        return CannotReadPixelData;
    }
    return nullptr;
}
