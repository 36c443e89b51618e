// The byte layout of a Vimo bitmap: file header, information header, colour
// table of 200 entries (each scheme colour four times), then the pixels.
#pragma once

#include <cstdint>

#include "render/colour_scheme.h"

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t ColourTableEntries = 200;
constexpr std::uint32_t ColourTableSize = ColourTableEntries * 4;
constexpr std::uint32_t PixelArrayOffset = FileHeaderSize + InfoHeaderSize + ColourTableSize;  // 854
constexpr std::uint16_t BitmapSignature = 0x4D42;                                              // "BM"

// Pixels are stored as 4 x scheme colour + two data bits.
constexpr std::int32_t MinPictureSide = 64;

struct PictureSize {
    std::int32_t width;
    std::int32_t height;
};

// The smallest picture whose pixels hold the data stream of blockCount blocks.
PictureSize PictureSizeFor(std::int32_t blockCount);

void BuildFileHeader(PictureSize size, std::uint8_t* bytes);             // FileHeaderSize bytes
void BuildInfoHeader(PictureSize size, std::uint8_t* bytes);             // InfoHeaderSize bytes
void BuildColourTable(const ColourScheme& scheme, std::uint8_t* bytes);  // ColourTableSize bytes

// The fields that a reader looks at.
struct BitmapHeader {
    std::uint16_t signature;
    std::uint32_t pixelOffset;
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

void ParseFileHeader(const std::uint8_t* bytes, BitmapHeader& header);
void ParseInfoHeader(const std::uint8_t* bytes, BitmapHeader& header);
bool IsVimoInfoHeader(const BitmapHeader& header);
// The headers that Vimo writes, whose colour table of ColourTableSize bytes
// follows them: pixels at PixelArrayOffset, 200 colours used.
bool HasVimoTableFields(const BitmapHeader& header);
// A colour table as Vimo writes it: each colour four times, with a zero fourth byte.
bool IsVimoColourTable(const std::uint8_t* table);

// The number of pixels of a width x height picture, or -1 when either side is
// not positive or the product does not fit in a signed 32-bit number.
std::int64_t PicturePixelCount(std::int32_t width, std::int32_t height);

std::uint16_t ReadUint16(const std::uint8_t* bytes);
std::uint32_t ReadUint32(const std::uint8_t* bytes);
void WriteUint16(std::uint8_t* bytes, std::uint16_t value);
void WriteUint32(std::uint8_t* bytes, std::uint32_t value);
