// A bitmap of the layer as a 24-bit BMP file image, for tools and tests
// that write pictures.
#include <cstring>

#include "gfx/gfx.h"

namespace gfx {
namespace {

constexpr std::size_t HeaderBytes = 54;

std::size_t RowBytes(std::int32_t width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

void Put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    Put16(at, v & 0xFFFFu);
    Put16(at + 2, v >> 16);
}

}  // namespace

std::size_t Bmp24FileSize(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0 || width > (1 << 24) || height > (1 << 24)) return 0;
    const std::uint64_t size = HeaderBytes + std::uint64_t{RowBytes(width)} * static_cast<std::uint64_t>(height);
    return size <= 0xFFFFFFFFu ? static_cast<std::size_t>(size) : 0;
}

bool EncodeBmp24(Handle bitmap, std::uint8_t* out, std::size_t size) {
    BitmapInfo info{};
    if (out == nullptr || !GetBitmapInfo(bitmap, info)) return false;
    const std::size_t fileSize = Bmp24FileSize(info.width, info.height);
    const std::uint32_t* table = GetColourTable(bitmap);
    if (fileSize == 0 || size < fileSize || (info.bitsPerPixel == 8 && table == nullptr)) return false;
    const std::size_t rowBytes = RowBytes(info.width);
    std::memset(out, 0, fileSize);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out + 2, static_cast<std::uint32_t>(fileSize));
    Put32(out + 10, HeaderBytes);
    Put32(out + 14, 40);
    Put32(out + 18, static_cast<std::uint32_t>(info.width));
    Put32(out + 22, static_cast<std::uint32_t>(info.height));  // positive: rows from the bottom up
    Put16(out + 26, 1);
    Put16(out + 28, 24);
    Put32(out + 34, static_cast<std::uint32_t>(fileSize - HeaderBytes));
    Put32(out + 38, 2835);  // 72 dots per inch
    Put32(out + 42, 2835);
    for (std::int32_t k = 0; k < info.height; ++k) {  // k counts rows from the bottom of the picture
        const std::int32_t stored = info.bottomUp ? k : info.height - 1 - k;
        const std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(stored) * info.stride;
        std::uint8_t* to = out + HeaderBytes + static_cast<std::size_t>(k) * rowBytes;
        for (std::int32_t x = 0; x < info.width; ++x) {
            std::uint32_t pixel;
            if (info.bitsPerPixel == 32) {
                std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
            } else {
                pixel = table[row[x]];
            }
            to[3 * x] = static_cast<std::uint8_t>(pixel);
            to[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            to[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    return true;
}

}  // namespace gfx
