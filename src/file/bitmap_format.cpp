// The byte layout of a Vimo bitmap: little-endian fields, the picture size a
// block count asks for, and building and reading the two BMP headers.
#include "file/bitmap_format.h"

#include <cmath>
#include <cstring>

#include "file/data_stream.h"

std::uint16_t ReadUint16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

std::uint32_t ReadUint32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteUint16(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteUint32(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

PictureSize PictureSizeFor(std::int32_t blockCount) {
    const std::int64_t pixels = DataStreamPixels(blockCount);
    if (pixels <= static_cast<std::int64_t>(MinPictureSide) * MinPictureSide) {
        return PictureSize{MinPictureSide, MinPictureSide};
    }
    const auto t = static_cast<std::int32_t>(std::sqrt(static_cast<double>(pixels)));
    std::int32_t width = ((t - 1) / 4) * 4 + 4;
    if (width < MinPictureSide) {
        width = MinPictureSide;
    }
    const auto height = static_cast<std::int32_t>((width + pixels - 1) / width);
    return PictureSize{width, height};
}

void BuildFileHeader(PictureSize size, std::uint8_t* bytes) {
    std::memset(bytes, 0, FileHeaderSize);
    const auto pixels = static_cast<std::uint32_t>(size.width) * static_cast<std::uint32_t>(size.height);
    WriteUint16(bytes + 0, BitmapSignature);
    WriteUint32(bytes + 2, pixels + PixelArrayOffset);
    WriteUint32(bytes + 10, PixelArrayOffset);
}

void BuildInfoHeader(PictureSize size, std::uint8_t* bytes) {
    std::memset(bytes, 0, InfoHeaderSize);
    WriteUint32(bytes + 0, InfoHeaderSize);
    WriteUint32(bytes + 4, static_cast<std::uint32_t>(size.width));
    WriteUint32(bytes + 8, static_cast<std::uint32_t>(size.height));
    WriteUint16(bytes + 12, 1);
    WriteUint16(bytes + 14, 8);
    WriteUint32(bytes + 32, ColourTableEntries);
}

void ParseFileHeader(const std::uint8_t* bytes, BitmapHeader& header) {
    header.signature = ReadUint16(bytes + 0);
    header.pixelOffset = ReadUint32(bytes + 10);
}

void ParseInfoHeader(const std::uint8_t* bytes, BitmapHeader& header) {
    header.headerSize = ReadUint32(bytes + 0);
    header.width = static_cast<std::int32_t>(ReadUint32(bytes + 4));
    header.height = static_cast<std::int32_t>(ReadUint32(bytes + 8));
    header.planes = ReadUint16(bytes + 12);
    header.bitsPerPixel = ReadUint16(bytes + 14);
    header.compression = ReadUint32(bytes + 16);
    header.coloursUsed = ReadUint32(bytes + 32);
}

bool IsVimoInfoHeader(const BitmapHeader& header) {
    return header.headerSize == InfoHeaderSize && header.planes == 1 && header.bitsPerPixel == 8 &&
           header.compression == 0;
}

bool HasVimoTableFields(const BitmapHeader& header) {
    return header.pixelOffset == PixelArrayOffset && header.coloursUsed == ColourTableEntries;
}

bool IsVimoColourTable(const std::uint8_t* table) {
    for (std::uint32_t entry = 0; entry < ColourTableEntries; ++entry) {
        const std::uint8_t* bytes = table + 4 * entry;
        const std::uint8_t* first = table + 4 * (entry & ~3u);
        if (bytes[3] != 0 || bytes[0] != first[0] || bytes[1] != first[1] || bytes[2] != first[2]) {
            return false;
        }
    }
    return true;
}

std::int64_t PicturePixelCount(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return -1;
    }
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    return pixels > INT32_MAX ? -1 : pixels;
}
