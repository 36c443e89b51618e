// The project's own drawing layer: pens, brushes, bitmaps and device contexts
// over pixel buffers, following the conventions of the Windows graphics
// interface, with a software rasteriser that writes exact colours.
//
// Every picture of the program is drawn through this layer, on every
// platform; only copying an image to a window goes to the operating system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/handles.h"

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

// The pixels left <= x < right, top <= y < bottom.
struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    // Holds no pixel.
    bool IsEmpty() const { return left >= right || top >= bottom; }
    // The pixels in both; empty when the two do not meet.
    Rect Intersected(const Rect& other) const {
        return Rect{left > other.left ? left : other.left, top > other.top ? top : other.top,
                    right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
    }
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
// An 8-bit bottom-up surface with a colour table of 256 entries (0x00RRGGBB;
// null: the grey table, entry i = i, i, i); its rows are width bytes long,
// with no fill bytes at their ends.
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
// The 256 entries (0x00RRGGBB) of an 8-bit bitmap's colour table; null for others.
const std::uint32_t* GetColourTable(Handle bitmap);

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
void BitBlt(Handle destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Handle source,
            std::int32_t sourceX, std::int32_t sourceY);

// Holds back the drawing of a memory context with a 32-bit bitmap: FillRect,
// Polygon, Polyline and Ellipse on it are logged as ever but kept, with the
// pixels their tools give, rather than drawn. True when this call began
// holding; nothing is held for other contexts. One context holds at a time:
// holding another plays what the first holds.
bool HoldDrawing(Handle dc);
// Plays what dc holds and lets it draw at once again.
void DrawHeld(Handle dc);

// Holds a context's drawing while the object lives, when nothing held it before.
class HeldDrawing {
public:
    explicit HeldDrawing(Handle dc) : dc_(dc), began_(HoldDrawing(dc)) {}
    ~HeldDrawing() {
        if (began_) DrawHeld(dc_);
    }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

private:
    Handle dc_;
    bool began_;
};

// ---------------------------------------------------------------------------
// How the drawing calls behave.
//
// Objects come from a fixed pool of MaxObjects besides the stock objects; when
// it is full, making a pen, brush, bitmap or context gives null. Pixel memory
// of bitmaps comes from the platform backend. A new memory context holds the
// stock black pen, white brush and a 1 x 1 default bitmap without pixels, so
// SelectObject always has something to give back.
//
// FillRect fills left <= x < right, top <= y < bottom. Polygon fills by the
// alternate rule, sampling each pixel at its top-left corner with left and
// top edges included and right and bottom edges excluded (faces that share
// an edge tile without gap or overlap), then draws every side with the pen.
// Polyline draws from point to point and leaves out the last point; a line
// takes, for each step along its longer axis, the nearest pixel across it,
// the same both ways. Ellipse stays inside left <= x < right,
// top <= y < bottom and touches all four sides; the pen draws its outermost
// ring of pixels, the brush the rest. Each pixel takes exactly the
// pen or brush colour. A colour draws as its plain colour on a 32-bit surface
// whatever its flag byte; on an 8-bit surface as the nearest colour-table
// entry. Coordinates are held within +-MaxCoordinate before drawing.
//
// A tool selected into a context, and a bitmap selected into one, cannot be
// deleted: DeleteObject refuses and returns false. A bitmap is selected into
// at most one context at a time. DeleteDC first gives back what it holds.
//
// Held shapes are played from the last back to the first, each writing only
// the pixels that no later one has written, and a shape that lies wholly
// under later ones is left out. Since every shape writes fixed pixels
// whatever lies beneath, the picture is exactly that of drawing at once.
// Whatever could see or change the held picture plays what is held first:
// BitBlt from or to the context, selecting a bitmap into it, DeleteDC, and
// GetBitmapInfo or EncodeBmp24 of its bitmap; pixels read through bits that
// GetBitmapInfo gave earlier show held shapes only once they are played.
// When MaxHeldShapes are held, they are played and holding goes on.
//
// A window's context takes FillRect and BitBlt, which reach the window;
// Polygon, Polyline and Ellipse on it draw nothing: pictures are drawn into
// bitmaps and copied. Nothing is read back from a window.

constexpr int MaxObjects = 1024;
constexpr std::int32_t MaxCoordinate = 1 << 26;
constexpr int MaxPolygonPoints = 1024;  // a larger polygon draws nothing
constexpr int MaxHeldShapes = 1 << 17;

enum class ObjectKind { None, Pen, Brush, Bitmap, MemoryDc, WindowDc };

// The object of a kind (Pen, Brush or Bitmap) that dc holds, or null.
Handle GetCurrentObject(Handle dc, ObjectKind kind);
// The colour a pen or brush was made for; NullColour for the null pen and
// brush, NoColour for anything else.
constexpr Colour NoColour = -1;
constexpr Colour NullColour = -2;
Colour GetToolColour(Handle penOrBrush);

// A picture as a 24-bit bottom-up BMP file: the size of the file for a
// bitmap of width x height (0 when it is not a valid size), and the file
// itself written into out. False, with nothing written, when the bitmap is
// not a valid 32-bit or 8-bit bitmap or size is too small.
std::size_t Bmp24FileSize(std::int32_t width, std::int32_t height);
bool EncodeBmp24(Handle bitmap, std::uint8_t* out, std::size_t size);

}  // namespace gfx
