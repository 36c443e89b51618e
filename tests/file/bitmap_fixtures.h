// Hand-made bitmap files for the reader: every header field can be set, and
// the pixels can carry a chosen data stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BitmapLayout {
    std::uint16_t signature = 0x4D42;
    std::uint32_t pixelOffset = 854;
    std::uint32_t headerSize = 40;
    std::int32_t width = 64;
    std::int32_t height = 64;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 8;
    std::uint32_t compression = 0;
    std::uint32_t colourTableEntries = 200;
    std::uint8_t pixelFill = 0x10;  // every pixel before the data bits go in
    std::int64_t pixelBytes = -1;   // bytes stored after the offset; -1: width x height
};

inline void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

// The little-endian number of size bytes at offset at.
inline std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// Data bits for the stream: the count, then each number, two bits a pixel.
inline void PutStream(std::vector<std::uint8_t>& pixels, std::int32_t count,
                      const std::vector<std::uint32_t>& numbers) {
    std::size_t p = 0;
    auto put = [&](std::uint32_t value, int bits) {
        for (int i = 0; i < bits && p < pixels.size(); i += 2, ++p) {
            pixels[p] = static_cast<std::uint8_t>((pixels[p] & ~3u) | ((value >> i) & 3u));
        }
    };
    put(static_cast<std::uint32_t>(count), 32);
    for (std::uint32_t number : numbers) {
        put(number, 24);
    }
}

inline std::vector<std::uint8_t> MakeBitmap(const BitmapLayout& layout, std::int32_t count = 0,
                                            const std::vector<std::uint32_t>& numbers = {}) {
    const std::int64_t area = static_cast<std::int64_t>(layout.width) * layout.height;
    const std::int64_t stored = layout.pixelBytes >= 0 ? layout.pixelBytes : (area > 0 ? area : 0);
    const std::size_t start = layout.pixelOffset < 54 ? 54 : layout.pixelOffset;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stored), layout.pixelFill);
    PutStream(pixels, count, numbers);

    std::vector<std::uint8_t> bytes(start, 0);
    PutLittleEndian(bytes, 0, layout.signature, 2);
    PutLittleEndian(bytes, 2, static_cast<std::uint32_t>(start + pixels.size()), 4);
    PutLittleEndian(bytes, 10, layout.pixelOffset, 4);
    PutLittleEndian(bytes, 14, layout.headerSize, 4);
    PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(layout.width), 4);
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(layout.height), 4);
    PutLittleEndian(bytes, 26, layout.planes, 2);
    PutLittleEndian(bytes, 28, layout.bitsPerPixel, 2);
    PutLittleEndian(bytes, 30, layout.compression, 4);
    PutLittleEndian(bytes, 46, layout.colourTableEntries, 4);
    for (std::size_t e = 0; 54 + 4 * e + 3 < start && e < 256; ++e) {
        bytes[54 + 4 * e] = bytes[55 + 4 * e] = bytes[56 + 4 * e] = static_cast<std::uint8_t>(e);
    }
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

inline std::uint32_t BlockNumberOf(int shape, int rotation, int colour, int x, int y, int level) {
    return static_cast<std::uint32_t>(((((shape * 4 + rotation) * 5 + colour) * 32 + x) * 32 + y) * 16 + level);
}
