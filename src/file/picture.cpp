// The 8-bit picture that a model file is drawn into and read back from.
#include <cstdint>

#include "file/bitmap_format.h"
#include "file/model_file.h"
#include "gfx/gfx.h"

std::uint8_t* CreatePicture(OffscreenBitmap& picture, std::int32_t width, std::int32_t height) {
    picture.Release();
    if (PicturePixelCount(width, height) < 0) {
        return nullptr;
    }
    std::uint32_t greys[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        greys[i] = i << 16 | i << 8 | i;
    }
    picture.bitmap = gfx::CreateIndexedBitmap(width, height, greys);
    picture.width = width;
    picture.height = height;
    gfx::BitmapInfo info{};
    if (picture.bitmap == nullptr || !gfx::GetBitmapInfo(picture.bitmap, info) || info.bits == nullptr ||
        info.bitsPerPixel != 8 || info.stride != width || !info.bottomUp) {
        return nullptr;
    }
    return info.bits;
}
