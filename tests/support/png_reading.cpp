// The tests' PNG reader.
#include "support/png_reading.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

std::uint32_t BigEndian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

ReadPng Failed(const std::string& why) {
    ReadPng read;
    read.failure = why;
    return read;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

ReadPng DecodePng(const std::vector<std::uint8_t>& file) {
    static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return Failed("no PNG signature");
    ReadPng read;
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> palette;
    int depth = 0;
    std::size_t at = 8;
    bool ended = false;
    while (!ended) {
        if (file.size() - at < 12) return Failed("a chunk runs past the end");
        const std::uint32_t length = BigEndian(&file[at]);
        if (length > file.size() - at - 12) return Failed("a chunk's length runs past the end");
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* body = &file[at + 8];
        const auto crc = static_cast<std::uint32_t>(crc32(0, &file[at + 4], 4 + length));
        if (crc != BigEndian(body + length)) return Failed("the CRC of " + type + " is wrong");
        if (read.chunks.empty() && type != "IHDR") return Failed("the first chunk is " + type);
        read.chunks.push_back(type);
        if (type == "IHDR") {
            if (length != 13) return Failed("IHDR is not 13 bytes");
            read.width = static_cast<std::int32_t>(BigEndian(body));
            read.height = static_cast<std::int32_t>(BigEndian(body + 4));
            depth = body[8];
            read.colourType = body[9];
            if (body[10] != 0 || body[11] != 0 || body[12] != 0)
                return Failed("unknown compression, filter or interlace");
        } else if (type == "PLTE") {
            if (length % 3 != 0 || length == 0 || length > 768) return Failed("PLTE of a wrong length");
            for (std::uint32_t k = 0; k < length; k += 3) {
                palette.push_back(std::uint32_t{body[k]} << 16 | std::uint32_t{body[k + 1]} << 8 | body[k + 2]);
            }
        } else if (type == "IDAT") {
            data.insert(data.end(), body, body + length);
        } else if (type == "IEND") {
            if (length != 0) return Failed("IEND with data");
            ended = true;
        }
        at += 12 + length;
    }
    if (at != file.size()) return Failed("bytes after IEND");
    if (depth != 8 || (read.colourType != 2 && read.colourType != 3)) return Failed("not 8-bit RGB or palette");
    if (read.colourType == 3 && palette.empty()) return Failed("a palette picture without PLTE");
    if (read.width < 1 || read.height < 1 || read.width > 1 << 16 || read.height > 1 << 16) return Failed("bad size");
    const std::size_t pixelBytes = read.colourType == 2 ? 3 : 1;
    const std::size_t rowSize = 1 + pixelBytes * static_cast<std::size_t>(read.width);
    std::vector<std::uint8_t> rows(rowSize * static_cast<std::size_t>(read.height) + 1);
    uLongf inflated = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &inflated, data.data(), static_cast<uLong>(data.size())) != Z_OK) {
        return Failed("the image data does not inflate");
    }
    if (inflated != rowSize * static_cast<std::size_t>(read.height)) return Failed("the image data is not the rows");
    std::vector<std::uint8_t> previous(rowSize, 0);
    read.pixels.reserve(static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height));
    for (std::int32_t y = 0; y < read.height; ++y) {
        std::uint8_t* row = &rows[rowSize * static_cast<std::size_t>(y)];
        const int filter = row[0];
        if (filter > 4) return Failed("an unknown filter");
        for (std::size_t i = 1; i < rowSize; ++i) {
            const int a = i > pixelBytes ? row[i - pixelBytes] : 0;
            const int b = previous[i];
            const int c = i > pixelBytes ? previous[i - pixelBytes] : 0;
            const int predictor = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : Paeth(a, b, c);
            row[i] = static_cast<std::uint8_t>(row[i] + predictor);
        }
        for (std::int32_t x = 0; x < read.width; ++x) {
            if (read.colourType == 2) {
                const std::uint8_t* p = row + 1 + 3 * x;
                read.pixels.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
            } else {
                if (row[1 + x] >= palette.size()) return Failed("an index past the palette");
                read.pixels.push_back(palette[row[1 + x]]);
            }
        }
        previous.assign(row, row + rowSize);
    }
    read.ok = true;
    return read;
}

ReadPng ReadPngFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return Failed("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return DecodePng(bytes);
}

std::vector<std::uint32_t> Bmp24Pixels(const std::vector<std::uint8_t>& file, std::int32_t& width,
                                       std::int32_t& height) {
    std::vector<std::uint32_t> pixels;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 24) return pixels;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 | std::uint32_t{file[at + 2]} << 16 |
               std::uint32_t{file[at + 3]} << 24;
    };
    width = static_cast<std::int32_t>(u32(18));
    height = static_cast<std::int32_t>(u32(22));
    const std::size_t offset = u32(10);
    if (width < 1 || height < 1) return pixels;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (file.size() < offset + rowBytes * static_cast<std::size_t>(height)) return pixels;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &file[offset + rowBytes * static_cast<std::size_t>(height - 1 - y)];
        for (std::int32_t x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                std::uint32_t{row[3 * x + 2]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
        }
    }
    return pixels;
}
