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
    // The smallest rectangle that holds both; an empty one adds nothing.
    Rect United(const Rect& other) const {
        if (other.IsEmpty()) return *this;
        if (IsEmpty()) return other;
        return Rect{left < other.left ? left : other.left, top < other.top ? top : other.top,
                    right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom};
    }
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
};

// DcPen and DcBrush draw in the colours that the context holding them gives
// them with SetDcPenColour and SetDcBrushColour (black and white at first).
enum class Stock { NullPen, NullBrush, BlackPen, WhiteBrush, DefaultBitmap, DcPen, DcBrush };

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

// Outlines a set of pixels: the set is the pixels of source's bitmap (a
// memory context with a 32-bit bitmap) inside box whose colour values lie
// from low to high. Each band, in order, fills with its brush every pixel
// of dc's bitmap within the band's reach of the set (its centre no farther
// than reach from the centre of one of the set's, as a round brush of that
// radius drawn along the set's edge would reach) that is not in the set,
// within dc's clip: a wide band given before a narrow one shows beyond it,
// and the set itself is left as it is. What either context holds is played
// first. Reaches are 0 to MaxOutlineReach, at most MaxOutlineBands bands.
// False when the layer has no working memory for it or the arguments are
// not such; nothing is drawn then.
struct OutlineBand {
    std::int32_t reach;
    Handle brush;
};
bool FillAround(Handle dc, Handle source, const Rect& box, Colour low, Colour high, const OutlineBand* bands,
                int count);

// Holds back the drawing of a memory context with a 32-bit bitmap: FillRect,
// Polygon, Polyline and Ellipse on it are logged as ever but kept, with the
// pixels their tools give, rather than drawn. True when this call began
// holding; nothing is held for other contexts. One ordinary context holds at
// a time: holding another plays what the first holds. Band contexts hold
// each on their own.
bool HoldDrawing(Handle dc);
// Plays what dc holds and lets it draw at once again.
void DrawHeld(Handle dc);

// Limits a memory context's FillRect, Polygon, Polyline and Ellipse to the
// pixels of its bitmap inside rect; null lets it draw on the whole bitmap
// again. Shapes keep their coordinates: what lies outside is left alone, and
// what lies inside is drawn as it would be without the clip. What the
// context holds is played first, onto the part it was drawn for.
void SetClipRect(Handle dc, const Rect* rect);
// The part of its bitmap a memory context draws on (empty when none).
Rect GetClipBox(Handle dc);

// The colours of the context's own DcPen and DcBrush, whether selected or
// not; NullColour makes them draw nothing. Each returns the colour before.
Colour SetDcPenColour(Handle dc, Colour colour);
Colour SetDcBrushColour(Handle dc, Colour colour);

// A band context: a memory context that draws on the bitmap of dc (a memory
// context with a 32-bit bitmap), for drawing one picture on several threads
// at once, each band context clipped to its own part of the picture. It
// holds DcPen and DcBrush, keeps its bitmap until it is deleted (DeleteDC),
// and holds its drawing in a store of its own (HoldDrawing), so that band
// contexts hold and play at once without touching what others hold. Null
// when all BandContextCount are in use or memory is short.
constexpr int BandContextCount = 8;
Handle CreateBandDC(Handle dc);

// Measuring what a context's drawing reaches: from BeginMeasuring to
// EndMeasuring, every FillRect, Polygon, Polyline and Ellipse that can write
// pixels adds the box of the pixels it can write (in the coordinates it is
// given, whatever the bitmap or clip) to bounds, and its kind, colours and
// corners to digest. Two runs of the same calls give the same measure; two
// different runs, different digests but by a chance of 2 to the -64.
struct DrawingMeasure {
    Rect bounds;  // empty when nothing was drawn
    std::uint64_t digest;
};
void BeginMeasuring(Handle dc);
DrawingMeasure EndMeasuring(Handle dc);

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
// bitmaps and copied. Nothing is read back from a window. BitBlt copies
// whatever the clip of either context.
//
// Threads: the layer is used from one thread at a time, with one exception.
// While band contexts made from one context draw, each on a thread of its
// own, they may call at once SetClipRect, SetDcPenColour, SetDcBrushColour,
// HoldDrawing, DrawHeld and the four drawing calls (FillRect with a brush
// that nothing changes), as long as nothing else is done with the layer and
// their clips do not meet. The objects they share (the bitmap, stock objects
// and brushes) are only read then.

constexpr int MaxObjects = 1024;
constexpr std::int32_t MaxCoordinate = 1 << 26;
constexpr int MaxPolygonPoints = 1024;  // a larger polygon draws nothing
constexpr int MaxHeldShapes = 1 << 17;
constexpr std::int32_t MaxOutlineReach = 32;
constexpr int MaxOutlineBands = 4;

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

// The same file in pieces, for a writer that streams it: the header, then
// each row from the bottom of the picture up. Bmp24Source is false for a
// bitmap that EncodeBmp24 refuses; a row is Bmp24RowBytes long, its pixels
// in blue, green, red and zero bytes after them to a multiple of four.
constexpr std::size_t Bmp24HeaderBytes = 54;
std::size_t Bmp24RowBytes(std::int32_t width);
bool Bmp24Source(Handle bitmap, BitmapInfo& info, const std::uint32_t*& table);
void EncodeBmp24Header(std::int32_t width, std::int32_t height, std::uint8_t* header);
void EncodeBmp24Row(const BitmapInfo& info, const std::uint32_t* table, std::int32_t k, std::uint8_t* row);

}  // namespace gfx
