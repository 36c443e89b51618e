// The project's own drawing layer: pens, brushes, bitmaps and device contexts
// over pixel buffers, following the conventions of the Windows graphics
// interface, with a software rasteriser that writes exact colours.
//
// Every picture of the program is drawn through this layer, on every
// platform; only copying an image to a window goes to the operating system.
#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace gfx {

// 32-bit colour value, red in the low byte, then green, then blue; a flag
// byte of 0x02 asks for the nearest colour of an 8-bit surface's table.
using Colour = std::int32_t;

struct Object;           // a pen, brush, bitmap or device context of the layer
using Handle = Object*;  // null: none

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

enum class Stock { NullPen, NullBrush, BlackPen, WhiteBrush, DefaultBitmap };

Handle GetStockObject(Stock which);
Handle CreatePen(Colour colour);  // solid, one pixel wide
Handle CreateSolidBrush(Colour colour);

// A memory device context; a null referenceDc makes one compatible with the screen.
Handle CreateCompatibleDC(Handle referenceDc);
bool DeleteDC(Handle dc);

// A 32-bit top-down surface.
Handle CreateCompatibleBitmap(Handle dc, std::int32_t width, std::int32_t height);
// An 8-bit bottom-up surface with a colour table of 256 entries (0x00RRGGBB);
// its rows are width bytes long, with no fill bytes at their ends.
Handle CreateIndexedBitmap(std::int32_t width, std::int32_t height, const std::uint32_t* colourTable);

struct BitmapInfo {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;  // 32 or 8
    std::int32_t stride;        // bytes from one stored row to the next
    bool bottomUp;              // stored rows run from the bottom of the picture up
    std::uint8_t* bits;         // first stored row
};
bool GetBitmapInfo(Handle bitmap, BitmapInfo& info);

// Selects a pen, brush or bitmap into dc and returns the object of that kind
// that it displaces.
Handle SelectObject(Handle dc, Handle object);
// Deletes a pen, brush or bitmap; stock objects are left alone.
bool DeleteObject(Handle object);

// The device context of a window, for making compatible objects and copying to it.
Handle GetDC(WindowHandle window);
void ReleaseDC(WindowHandle window, Handle dc);

void FillRect(Handle dc, const Rect& rect, Handle brush);
void Polygon(Handle dc, const Point* points, int count);
void Polyline(Handle dc, const Point* points, int count);
void Ellipse(Handle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void BitBlt(Handle destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            Handle source, std::int32_t sourceX, std::int32_t sourceY);

}  // namespace gfx
