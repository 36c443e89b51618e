// A plain PNG reader for the tests: it checks the signature, the chunks'
// order and every CRC (by zlib's own crc32, not the writer's), inflates
// the image data with zlib and undoes the five filters, for 8-bit RGB and
// 8-bit palette pictures without interlace, and gives the pixels back as
// 0x00RRGGBB from the top row down. Anything else is a failure with a
// reason, so that a test shows what was wrong with a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReadPng {
    bool ok = false;
    std::string failure;  // why not, when not ok
    std::int32_t width = 0;
    std::int32_t height = 0;
    int colourType = 0;
    std::vector<std::string> chunks;  // the chunk types in file order
    std::vector<std::uint32_t> pixels;
};

ReadPng DecodePng(const std::vector<std::uint8_t>& file);
ReadPng ReadPngFile(const std::string& path);

// The pixels of a 24-bit BMP file (as gfx::EncodeBmp24 and the BMP exports
// write them), in the same order; empty when it is none.
std::vector<std::uint32_t> Bmp24Pixels(const std::vector<std::uint8_t>& file, std::int32_t& width,
                                       std::int32_t& height);
