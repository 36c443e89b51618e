// A small surface in a memory context for drawing-layer tests, with its
// pixels read back as a picture of characters.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/gfx.h"
#include "gfx/gfx_native.h"

namespace gfx_test {

constexpr gfx::Colour PenColour = 0x000000FF;    // red
constexpr gfx::Colour BrushColour = 0x0000FF00;  // green
constexpr std::uint32_t PenPixel = 0x00FF0000;
constexpr std::uint32_t BrushPixel = 0x0000FF00;

class Canvas {
public:
    // A 32-bit surface, or an 8-bit one when table is given.
    Canvas(std::int32_t width, std::int32_t height, const std::uint32_t* table = nullptr)
        : dc(gfx::CreateCompatibleDC(nullptr)),
          bitmap(table == nullptr ? gfx::CreateCompatibleBitmap(dc, width, height)
                                  : gfx::CreateIndexedBitmap(width, height, table)),
          oldBitmap(gfx::SelectObject(dc, bitmap)),
          oldPen(gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::NullPen))),
          oldBrush(gfx::SelectObject(dc, gfx::GetStockObject(gfx::Stock::NullBrush))) {
        gfx::GetBitmapInfo(bitmap, info);
    }
    ~Canvas() {
        Use(gfx::NullColour, gfx::NullColour);
        gfx::SelectObject(dc, oldPen);
        gfx::SelectObject(dc, oldBrush);
        gfx::SelectObject(dc, oldBitmap);
        gfx::DeleteObject(bitmap);
        gfx::DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Selects a pen and a brush of these colours; NullColour for the null ones.
    void Use(gfx::Colour penColour, gfx::Colour brushColour) {
        gfx::Handle newPen =
            penColour == gfx::NullColour ? gfx::GetStockObject(gfx::Stock::NullPen) : gfx::CreatePen(penColour);
        gfx::Handle newBrush = brushColour == gfx::NullColour ? gfx::GetStockObject(gfx::Stock::NullBrush)
                                                              : gfx::CreateSolidBrush(brushColour);
        gfx::SelectObject(dc, newPen);
        gfx::SelectObject(dc, newBrush);
        gfx::DeleteObject(pen);  // stock objects are left alone
        gfx::DeleteObject(brush);
        pen = newPen;
        brush = newBrush;
    }

    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        const std::int32_t stored = info.bottomUp ? info.height - 1 - y : y;
        const std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(stored) * info.stride;
        if (info.bitsPerPixel == 8) return row[x];
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    // One character per pixel, rows separated by '|': '.' for 0, 'P' for the
    // pen's pixel, 'B' for the brush's, '?' for anything else.
    std::string Picture() const {
        std::string s;
        for (std::int32_t y = 0; y < info.height; ++y) {
            if (y > 0) s += '|';
            for (std::int32_t x = 0; x < info.width; ++x) {
                const std::uint32_t p = At(x, y);
                s += p == 0 ? '.' : p == PenPixel ? 'P' : p == BrushPixel ? 'B' : '?';
            }
        }
        return s;
    }

    int Count(std::uint32_t pixel) const {
        int n = 0;
        for (std::int32_t y = 0; y < info.height; ++y) {
            for (std::int32_t x = 0; x < info.width; ++x) n += At(x, y) == pixel;
        }
        return n;
    }

    gfx::Handle dc;
    gfx::Handle bitmap;
    gfx::BitmapInfo info{};

private:
    gfx::Handle oldBitmap;
    gfx::Handle oldPen;
    gfx::Handle oldBrush;
    gfx::Handle pen = nullptr;
    gfx::Handle brush = nullptr;
};

}  // namespace gfx_test
