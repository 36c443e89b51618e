// What each platform provides underneath the drawing layer: pixel memory,
// window contexts and the copy of an image to a window. Only the layer and
// the backends include this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/handles.h"

namespace gfx_backend {

struct PixelMemory {
    std::uint8_t* bits;  // null when none
    void* native;        // the platform's own bitmap object, or null
};
// Top-down 32-bit pixels, rows of width x 4 bytes, set to 0.
bool AllocatePixels32(std::int32_t width, std::int32_t height, PixelMemory& memory);
// Plain memory of size bytes, set to 0.
bool AllocateBytes(std::size_t size, PixelMemory& memory);
void FreePixels(PixelMemory& memory);

// A window's context: the native one (or null where there is none).
void* GetWindowDc(WindowHandle window);
void ReleaseWindowDc(WindowHandle window, void* nativeDc);

// A clipped rectangle of a 32-bit bitmap to a window at (x, y).
struct SourcePixels {
    const std::uint8_t* bits;  // first pixel of the rectangle
    std::int32_t stride;
    void* native;    // the bitmap's PixelMemory::native
    std::int32_t x;  // the rectangle in the bitmap
    std::int32_t y;
};
void CopyToWindow(WindowHandle window, void* nativeDc, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, const SourcePixels& source);
// Fills a rectangle of a window with a 32-bit pixel value 0x00RRGGBB.
void FillWindowRect(WindowHandle window, void* nativeDc, const gfx::Rect& rect, std::uint32_t pixel);

}  // namespace gfx_backend
