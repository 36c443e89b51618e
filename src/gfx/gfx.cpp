// The objects of the drawing layer: a fixed pool of pens, brushes, bitmaps
// and device contexts, selection with put-back, and the drawing calls that
// hand a context's surface and mapped colours to the rasteriser.
#include "gfx/gfx.h"

#include <cstring>
#include <functional>

#include "gfx/gfx_test_hooks.h"
#include "gfx/held_drawing.h"
#include "gfx/raster.h"
#include "platform/gfx_backend.h"

namespace gfx {

// The table entries nearest to the colours an 8-bit bitmap was last drawn
// with, so that a change of brush does not search the table every time.
struct EntryCache {
    static constexpr int Size = 64;
    Colour colour[Size];
    std::uint32_t entryPlusOne[Size];  // 0: empty
};

struct Object {
    ObjectKind kind;  // None: a free slot of the pool
    bool stock;
    std::int32_t uses;  // pens, brushes, bitmaps: the contexts holding it
    Object* nextFree;
    // Pens and brushes.
    Colour colour;
    bool draws;  // false for the null pen and brush
    std::uint32_t pixel32;
    // Bitmaps.
    raster::Surface surface;
    const std::uint32_t* table;  // colour table of an 8-bit bitmap
    EntryCache* entries;         // and the entries found for recent colours
    gfx_backend::PixelMemory memory;
    // Contexts.
    Object* bitmap;
    Object* pen;
    Object* brush;
    WindowHandle window;
    void* nativeDc;
    std::uint32_t penPixel;  // the pen and brush colours mapped for the selected bitmap
    std::uint32_t brushPixel;
};

namespace {

constexpr int StockCount = 5;
constexpr std::size_t IndexedHeaderBytes = 256 * 4 + sizeof(EntryCache);

struct ObjectPool {
    Object stock[StockCount];
    Object slots[MaxObjects];
    Object* firstFree;
    int used;      // slots of the pool handed out at least once
    Object* held;  // the context whose drawing is held, or null
#if defined(VIMO_TEST_HOOKS)
    int live;
    Counters counters;
    DrawLogFunction log;
    void* logContext;
#endif
};

// What the test hooks count and log; nothing at all without them.
#if defined(VIMO_TEST_HOOKS)
#define GFX_COUNT(field) (++pool.field)
#define GFX_LOG(...) (pool.log != nullptr ? Log(__VA_ARGS__) : void())
#else
#define GFX_COUNT(field) ((void)0)
#define GFX_LOG(...) ((void)0)
#endif

// The layer's objects and state. Zero-initialised: every slot free, stock
// objects made on first use.
ObjectPool pool;

Object& StockObject(Stock which) {
    Object& o = pool.stock[static_cast<int>(which)];
    if (o.kind != ObjectKind::None) return o;
    o.stock = true;
    switch (which) {
    case Stock::NullPen:
        o.kind = ObjectKind::Pen;
        break;
    case Stock::BlackPen:
        o.kind = ObjectKind::Pen;
        o.draws = true;
        o.colour = 0x00000000;
        o.pixel32 = raster::PixelOfColour(o.colour);
        break;
    case Stock::NullBrush:
        o.kind = ObjectKind::Brush;
        break;
    case Stock::WhiteBrush:
        o.kind = ObjectKind::Brush;
        o.draws = true;
        o.colour = 0x00FFFFFF;
        o.pixel32 = raster::PixelOfColour(o.colour);
        break;
    case Stock::DefaultBitmap:  // 1 x 1 without pixels: nothing is drawn on it
        o.kind = ObjectKind::Bitmap;
        o.surface = raster::Surface{nullptr, 0, 1, 1, 4};
        break;
    }
    return o;
}

bool InRange(const Object* o, const Object* first, int count) {
    const std::less_equal<const Object*> le;
    const std::less<const Object*> lt;
    return le(first, o) && lt(o, first + count);
}

// The object behind a handle, or null when the handle is not one of the layer's live objects.
Object* Lookup(Handle h) {
    if (h == nullptr) return nullptr;
    if (!InRange(h, pool.stock, StockCount) && !InRange(h, pool.slots, MaxObjects)) return nullptr;
    return h->kind == ObjectKind::None ? nullptr : h;
}

Object* Lookup(Handle h, ObjectKind kind) {
    Object* o = Lookup(h);
    return o != nullptr && o->kind == kind ? o : nullptr;
}

Object* LookupDc(Handle h) {
    Object* o = Lookup(h);
    return o != nullptr && (o->kind == ObjectKind::MemoryDc || o->kind == ObjectKind::WindowDc) ? o : nullptr;
}

Object* Allocate(ObjectKind kind) {
    Object* o = pool.firstFree;
    if (o != nullptr) {
        pool.firstFree = o->nextFree;
    } else if (pool.used < MaxObjects) {
        o = &pool.slots[pool.used++];
    } else {
        return nullptr;
    }
    // Cleared from a blank copy: a plain copy of a constant is cheaper than
    // zeroing in place, and brushes come and go at every change of shade.
    static const Object blank{};
    std::memcpy(static_cast<void*>(o), &blank, sizeof blank);
    o->kind = kind;
    GFX_COUNT(live);
    return o;
}

void Free(Object* o) {
    o->kind = ObjectKind::None;  // the rest is cleared when the slot is handed out again
    o->nextFree = pool.firstFree;
    pool.firstFree = o;
#if defined(VIMO_TEST_HOOKS)
    --pool.live;
#endif
}

std::uint32_t PixelFor(const Object* bitmap, const Object* tool) {
    if (bitmap == nullptr || tool == nullptr || bitmap->surface.bytesPerPixel == 4) {
        return tool != nullptr ? tool->pixel32 : 0;
    }
    EntryCache& cache = *bitmap->entries;
    const int slot = static_cast<int>((static_cast<std::uint32_t>(tool->colour) * 2654435761u) >> 26);
    if (cache.entryPlusOne[slot] == 0 || cache.colour[slot] != tool->colour) {
        cache.colour[slot] = tool->colour;
        cache.entryPlusOne[slot] = raster::NearestEntry(bitmap->table, tool->colour) + 1u;
    }
    return cache.entryPlusOne[slot] - 1;
}

void MapTools(Object* dc) {
    dc->penPixel = PixelFor(dc->bitmap, dc->pen);
    dc->brushPixel = PixelFor(dc->bitmap, dc->brush);
}

Handle MakeTool(ObjectKind kind, Colour colour) {
    Object* o = Allocate(kind);
    if (o == nullptr) return nullptr;
    o->colour = colour;
    o->draws = true;
    o->pixel32 = raster::PixelOfColour(colour);
    return o;
}

Object* MakeBitmap(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel) {
    constexpr std::int64_t MaxSide = 1 << 24;
    constexpr std::int64_t MaxBytes = std::int64_t{1} << 29;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        std::int64_t{width} * height * bytesPerPixel > MaxBytes) {
        return nullptr;
    }
    Object* o = Allocate(ObjectKind::Bitmap);
    if (o == nullptr) return nullptr;
    const bool made = bytesPerPixel == 4
                          ? gfx_backend::AllocatePixels32(width, height, o->memory)
                          : gfx_backend::AllocateBytes(IndexedHeaderBytes + std::size_t(width) * height, o->memory);
    if (!made || o->memory.bits == nullptr) {
        Free(o);
        return nullptr;
    }
    GFX_COUNT(counters.bitmapsMade);
    return o;
}

void Deselect(Object* dc) {
    for (Object* held : {dc->bitmap, dc->pen, dc->brush}) {
        if (held != nullptr) --held->uses;
    }
    dc->bitmap = dc->pen = dc->brush = nullptr;
}

// The surface a memory context draws on; null for a window's context.
const raster::Surface* SurfaceOf(const Object* dc) {
    return dc->kind == ObjectKind::MemoryDc && dc->bitmap != nullptr ? &dc->bitmap->surface : nullptr;
}

// True when dc can hold its drawing: a memory context with 32-bit pixels.
bool CanHold(const Object* dc) {
    const raster::Surface* s = SurfaceOf(dc);
    return s != nullptr && s->origin != nullptr && s->bytesPerPixel == 4;
}

// Plays what dc holds, if it holds anything, and goes on holding.
void PlayHeld(const Object* dc) {
    if (dc != nullptr && dc == pool.held) held::Play(dc->bitmap->surface);
}

raster::Paint PaintOf(const Object* dc) {
    return raster::Paint{dc->brush != nullptr && dc->brush->draws, dc->brushPixel, dc->pen != nullptr && dc->pen->draws,
                         dc->penPixel};
}

#if defined(VIMO_TEST_HOOKS)
Colour LoggedColour(const Object* tool) {
    if (tool == nullptr) return NoColour;
    return tool->draws ? tool->colour : NullColour;
}

void Log(DrawOperation operation, const Object* dc, Colour brush, const Point* points, int count, const Rect& rect,
         Handle source = nullptr, Point sourceOrigin = Point{0, 0}) {
    const DrawCall call{operation,   const_cast<Object*>(dc), LoggedColour(dc->pen), brush, points, count, rect, source,
                        sourceOrigin};
    pool.log(pool.logContext, call);
}

#endif

}  // namespace

Handle GetStockObject(Stock which) { return &StockObject(which); }

Handle CreatePen(Colour colour) {
    Handle pen = MakeTool(ObjectKind::Pen, colour);
    if (pen != nullptr) GFX_COUNT(counters.pensMade);
    return pen;
}

Handle CreateSolidBrush(Colour colour) {
    Handle brush = MakeTool(ObjectKind::Brush, colour);
    if (brush != nullptr) GFX_COUNT(counters.brushesMade);
    return brush;
}

Handle CreateCompatibleDC(Handle) {
    Object* dc = Allocate(ObjectKind::MemoryDc);
    if (dc == nullptr) return nullptr;
    dc->bitmap = &StockObject(Stock::DefaultBitmap);
    dc->pen = &StockObject(Stock::BlackPen);
    dc->brush = &StockObject(Stock::WhiteBrush);
    for (Object* held : {dc->bitmap, dc->pen, dc->brush}) ++held->uses;
    MapTools(dc);
    GFX_COUNT(counters.dcsMade);
    return dc;
}

bool DeleteDC(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr) return false;
    DrawHeld(dc);
    Deselect(dc);
    Free(dc);
    GFX_COUNT(counters.dcsDeleted);
    return true;
}

Handle CreateCompatibleBitmap(Handle, std::int32_t width, std::int32_t height) {
    Object* o = MakeBitmap(width, height, 4);
    if (o == nullptr) return nullptr;
    o->surface = raster::Surface{o->memory.bits, std::ptrdiff_t{width} * 4, width, height, 4};
    return o;
}

Handle CreateIndexedBitmap(std::int32_t width, std::int32_t height, const std::uint32_t* colourTable) {
    Object* o = MakeBitmap(width, height, 1);
    if (o == nullptr) return nullptr;
    std::uint32_t* table = reinterpret_cast<std::uint32_t*>(o->memory.bits);
    for (int i = 0; i < 256; ++i) {
        table[i] = (colourTable != nullptr ? colourTable[i] : 0x010101u * static_cast<std::uint32_t>(i)) & 0xFFFFFFu;
    }
    o->table = table;
    o->entries = reinterpret_cast<EntryCache*>(o->memory.bits + 256 * 4);  // zeroed: empty
    std::uint8_t* pixels = o->memory.bits + IndexedHeaderBytes;
    // Stored bottom-up: the top row of the picture is the last stored row.
    o->surface =
        raster::Surface{pixels + std::ptrdiff_t{width} * (height - 1), -std::ptrdiff_t{width}, width, height, 1};
    return o;
}

bool GetBitmapInfo(Handle bitmap, BitmapInfo& info) {
    const Object* o = Lookup(bitmap, ObjectKind::Bitmap);
    if (o == nullptr || o->surface.origin == nullptr) return false;
    if (pool.held != nullptr && pool.held->bitmap == o) PlayHeld(pool.held);
    const raster::Surface& s = o->surface;
    const bool bottomUp = s.step < 0;
    info.width = s.width;
    info.height = s.height;
    info.bitsPerPixel = s.bytesPerPixel * 8;
    info.stride = static_cast<std::int32_t>(bottomUp ? -s.step : s.step);
    info.bottomUp = bottomUp;
    info.bits = bottomUp ? s.origin + s.step * (s.height - 1) : s.origin;
    return true;
}

const std::uint32_t* GetColourTable(Handle bitmap) {
    const Object* o = Lookup(bitmap, ObjectKind::Bitmap);
    return o != nullptr ? o->table : nullptr;
}

Handle SelectObject(Handle h, Handle object) {
    GFX_COUNT(counters.selections);
    Object* dc = LookupDc(h);
    Object* o = Lookup(object);
    if (dc == nullptr || o == nullptr) return nullptr;
    Object** place = nullptr;
    switch (o->kind) {
    case ObjectKind::Pen:
        place = &dc->pen;
        break;
    case ObjectKind::Brush:
        place = &dc->brush;
        break;
    case ObjectKind::Bitmap:
        if (dc->kind != ObjectKind::MemoryDc) return nullptr;
        if (o == dc->bitmap) return o;
        if (!o->stock && o->uses > 0) return nullptr;  // held by another context
        PlayHeld(dc);                                  // onto the bitmap it was drawn for
        place = &dc->bitmap;
        break;
    default:
        return nullptr;
    }
    Object* previous = *place;
    if (previous != nullptr) --previous->uses;
    *place = o;
    ++o->uses;
    if (o->kind == ObjectKind::Pen) {
        dc->penPixel = PixelFor(dc->bitmap, o);
    } else if (o->kind == ObjectKind::Brush) {
        dc->brushPixel = PixelFor(dc->bitmap, o);
    } else {
        MapTools(dc);
        if (dc == pool.held && !CanHold(dc)) pool.held = nullptr;
    }
    return previous;
}

bool DeleteObject(Handle h) {
    Object* o = Lookup(h);
    if (o == nullptr || o->stock || o->uses > 0) return false;
    switch (o->kind) {
    case ObjectKind::Pen:
        GFX_COUNT(counters.pensDeleted);
        break;
    case ObjectKind::Brush:
        GFX_COUNT(counters.brushesDeleted);
        break;
    case ObjectKind::Bitmap:
        gfx_backend::FreePixels(o->memory);
        GFX_COUNT(counters.bitmapsDeleted);
        break;
    default:
        return false;
    }
    Free(o);
    return true;
}

namespace {

Handle MakeWindowDc(WindowHandle window, void* nativeDc) {
    Object* dc = Allocate(ObjectKind::WindowDc);
    if (dc == nullptr) return nullptr;
    dc->window = window;
    dc->nativeDc = nativeDc;
    dc->pen = &StockObject(Stock::BlackPen);
    dc->brush = &StockObject(Stock::WhiteBrush);
    for (Object* held : {dc->pen, dc->brush}) ++held->uses;
    MapTools(dc);
    GFX_COUNT(counters.windowDcsTaken);
    return dc;
}

void FreeWindowDc(Object* dc) {
    Deselect(dc);
    Free(dc);
    GFX_COUNT(counters.windowDcsReleased);
}

}  // namespace

Handle GetDC(WindowHandle window) {
    void* native = gfx_backend::GetWindowDc(window);
    Handle dc = MakeWindowDc(window, native);
    if (dc == nullptr) gfx_backend::ReleaseWindowDc(window, native);
    return dc;
}

void ReleaseDC(WindowHandle window, Handle h) {
    Object* dc = Lookup(h, ObjectKind::WindowDc);
    if (dc == nullptr || dc->window != window) return;
    gfx_backend::ReleaseWindowDc(window, dc->nativeDc);
    FreeWindowDc(dc);
}

#if defined(_WIN32)
Handle WrapNativeDc(void* hdc) { return MakeWindowDc(nullptr, hdc); }

void UnwrapNativeDc(Handle h) {
    Object* dc = Lookup(h, ObjectKind::WindowDc);
    if (dc != nullptr) FreeWindowDc(dc);
}
#endif

void FillRect(Handle h, const Rect& rect, Handle brushHandle) {
    const Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    const Object* brush = Lookup(brushHandle, ObjectKind::Brush);
    GFX_LOG(DrawOperation::FillRect, dc, LoggedColour(brush), nullptr, 0, rect);
    if (brush == nullptr || !brush->draws) return;
    if (dc->kind == ObjectKind::WindowDc) {
        gfx_backend::FillWindowRect(dc->window, dc->nativeDc, rect, brush->pixel32);
    } else if (const raster::Surface* s = SurfaceOf(dc)) {
        const std::uint32_t pixel = PixelFor(dc->bitmap, brush);
        if (dc == pool.held) {
            held::FillRect(*s, rect, pixel);
        } else {
            raster::FillRect(*s, rect, pixel);
        }
    }
}

void Polygon(Handle h, const Point* points, int count) {
    const Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    GFX_LOG(DrawOperation::Polygon, dc, LoggedColour(dc->brush), points, count, Rect{0, 0, 0, 0});
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr || points == nullptr) return;
    if (dc == pool.held) {
        held::Polygon(*s, points, count, PaintOf(dc));
    } else {
        raster::DrawPolygon(*s, points, count, PaintOf(dc));
    }
}

void Polyline(Handle h, const Point* points, int count) {
    const Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    GFX_LOG(DrawOperation::Polyline, dc, LoggedColour(dc->brush), points, count, Rect{0, 0, 0, 0});
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr || points == nullptr || !dc->pen->draws) return;
    if (dc == pool.held) {
        held::Polyline(*s, points, count, dc->penPixel);
    } else {
        raster::DrawPolyline(*s, points, count, dc->penPixel);
    }
}

void Ellipse(Handle h, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    const Rect box{left, top, right, bottom};
    GFX_LOG(DrawOperation::Ellipse, dc, LoggedColour(dc->brush), nullptr, 0, box);
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr) return;
    if (dc == pool.held) {
        held::Ellipse(*s, box, PaintOf(dc));
    } else {
        raster::DrawEllipse(*s, box, PaintOf(dc));
    }
}

void BitBlt(Handle destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Handle source,
            std::int32_t sourceX, std::int32_t sourceY) {
    GFX_COUNT(counters.bitBlts);
    const Object* to = LookupDc(destination);
    const Object* from = LookupDc(source);
    if (to == nullptr || from == nullptr) return;
    PlayHeld(from);
    PlayHeld(to);
#if defined(VIMO_TEST_HOOKS)
    if (pool.log != nullptr) {
        const Rect rect{x, y, static_cast<std::int32_t>(std::int64_t{x} + width),
                        static_cast<std::int32_t>(std::int64_t{y} + height)};
        Log(DrawOperation::BitBlt, to, LoggedColour(to->brush), nullptr, 0, rect, const_cast<Object*>(from),
            Point{sourceX, sourceY});
    }
#endif
    const raster::Surface* s = SurfaceOf(from);
    if (s == nullptr || s->origin == nullptr || width <= 0 || height <= 0) return;
    const Object* image = from->bitmap;
    if (to->kind == ObjectKind::MemoryDc) {
        const Object* target = to->bitmap;
        raster::CopyPixels(target->surface, target->table, x, y, width, height, *s, image->table, sourceX, sourceY);
        return;
    }
    if (s->bytesPerPixel != 4) return;  // only 32-bit images are shown in windows
    // Clip to the image; the window clips the rest.
    std::int64_t dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, hh = height;
    if (sx < 0) dx -= sx, w += sx, sx = 0;
    if (sy < 0) dy -= sy, hh += sy, sy = 0;
    if (w > s->width - sx) w = s->width - sx;
    if (hh > s->height - sy) hh = s->height - sy;
    if (w <= 0 || hh <= 0) return;
    const gfx_backend::SourcePixels pixels{s->origin + sy * s->step + sx * 4, static_cast<std::int32_t>(s->step),
                                           image->memory.native, static_cast<std::int32_t>(sx),
                                           static_cast<std::int32_t>(sy)};
    gfx_backend::CopyToWindow(to->window, to->nativeDc, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy),
                              static_cast<std::int32_t>(w), static_cast<std::int32_t>(hh), pixels);
}

bool HoldDrawing(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr || dc == pool.held || !CanHold(dc) || !held::Reserve()) return false;
    DrawHeld(pool.held);
    pool.held = dc;
    return true;
}

void DrawHeld(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr || dc != pool.held) return;
    held::Play(dc->bitmap->surface);
    pool.held = nullptr;
}

Handle GetCurrentObject(Handle h, ObjectKind kind) {
    const Object* dc = LookupDc(h);
    if (dc == nullptr) return nullptr;
    switch (kind) {
    case ObjectKind::Pen:
        return dc->pen;
    case ObjectKind::Brush:
        return dc->brush;
    case ObjectKind::Bitmap:
        return dc->bitmap;
    default:
        return nullptr;
    }
}

Colour GetToolColour(Handle penOrBrush) {
    const Object* o = Lookup(penOrBrush);
    if (o == nullptr || (o->kind != ObjectKind::Pen && o->kind != ObjectKind::Brush)) return NoColour;
    return o->draws ? o->colour : NullColour;
}

#if defined(VIMO_TEST_HOOKS)
Counters GetCounters() { return pool.counters; }

void ResetCounters() { pool.counters = Counters{}; }

int LiveObjectCount() { return pool.live; }

std::size_t HeldCoverageBytes() { return held::CoverageBytes(); }

void SetDrawLog(DrawLogFunction fn, void* context) {
    pool.log = fn;
    pool.logContext = context;
}
#endif

}  // namespace gfx
