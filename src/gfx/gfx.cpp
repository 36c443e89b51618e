// The objects of the drawing layer: a fixed pool of pens, brushes, bitmaps
// and device contexts, selection with put-back, and the drawing calls that
// hand a context's surface and mapped colours to the rasteriser.
#include "gfx/gfx.h"

#include <algorithm>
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
    bool penDraws;  // the pen and brush draw, in these colours mapped for the selected bitmap
    bool brushDraws;
    std::uint32_t penPixel;
    std::uint32_t brushPixel;
    Colour dcPenColour;  // of the stock DcPen and DcBrush while this context holds them
    Colour dcBrushColour;
    bool clipped;  // drawing goes only into clip
    Rect clip;
    raster::Surface drawn;  // what a memory context draws on: its bitmap, or the part within clip
    held::Store* store;     // where its drawing is held, or null
    held::Store* ownStore;  // a band context's own store
    bool measuring;
    DrawingMeasure measure;
};

namespace {

constexpr int StockCount = 7;
constexpr std::size_t IndexedHeaderBytes = 256 * 4 + sizeof(EntryCache);

struct ObjectPool {
    Object stock[StockCount];
    Object slots[MaxObjects];
    Object* firstFree;
    int used;      // slots of the pool handed out at least once
    Object* held;  // the ordinary context whose drawing the shared store holds, or null
    held::Stores stores;
    raster::EllipseCache ellipsesAtOnce;  // the rows of the last ellipse an ordinary context drew at once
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

// The layer's objects and state, the one mutable record of the layer. The
// layer's calls name their objects by handle alone, as the platform's
// graphics calls do, and a handle is good wherever it is passed: so the
// objects live where every call finds them, for the whole run, as the
// system's own table of handles does, which no record of the program owns.
// Zero-initialised: every slot free, stock objects and stores made on first
// use. Only band contexts' own stores are used by several threads at once.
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
        o.surface = raster::WholeSurface(nullptr, 0, 1, 1, 4);
        break;
    case Stock::DcPen:  // each context gives it a colour of its own
        o.kind = ObjectKind::Pen;
        o.draws = true;
        break;
    case Stock::DcBrush:
        o.kind = ObjectKind::Brush;
        o.draws = true;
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

std::uint32_t PixelForColour(const Object* bitmap, Colour colour) {
    if (bitmap == nullptr || bitmap->surface.bytesPerPixel == 4) return raster::PixelOfColour(colour);
    EntryCache& cache = *bitmap->entries;
    const int slot = static_cast<int>((static_cast<std::uint32_t>(colour) * 2654435761u) >> 26);
    if (cache.entryPlusOne[slot] == 0 || cache.colour[slot] != colour) {
        cache.colour[slot] = colour;
        cache.entryPlusOne[slot] = raster::NearestEntry(bitmap->table, colour) + 1u;
    }
    return cache.entryPlusOne[slot] - 1;
}

std::uint32_t PixelFor(const Object* bitmap, const Object* tool) {
    if (tool == nullptr) return 0;
    if (bitmap == nullptr || bitmap->surface.bytesPerPixel == 4) return tool->pixel32;
    return PixelForColour(bitmap, tool->colour);
}

bool IsStock(const Object* o, Stock which) { return o == &pool.stock[static_cast<int>(which)]; }

// The colour a context's pen or brush draws in, NullColour when it draws nothing.
Colour ColourOf(const Object* dc, const Object* tool) {
    if (tool == nullptr || !tool->draws) return NullColour;
    if (IsStock(tool, Stock::DcPen)) return dc->dcPenColour;
    if (IsStock(tool, Stock::DcBrush)) return dc->dcBrushColour;
    return tool->colour;
}

void MapPen(Object* dc) {
    const Colour colour = ColourOf(dc, dc->pen);
    dc->penDraws = colour != NullColour;
    dc->penPixel = IsStock(dc->pen, Stock::DcPen) ? PixelForColour(dc->bitmap, colour) : PixelFor(dc->bitmap, dc->pen);
}

void MapBrush(Object* dc) {
    const Colour colour = ColourOf(dc, dc->brush);
    dc->brushDraws = colour != NullColour;
    dc->brushPixel =
        IsStock(dc->brush, Stock::DcBrush) ? PixelForColour(dc->bitmap, colour) : PixelFor(dc->bitmap, dc->brush);
}

void MapTools(Object* dc) {
    MapPen(dc);
    MapBrush(dc);
}

// What a memory context draws on, after its bitmap or its clip changed.
void UpdateDrawn(Object* dc) {
    if (dc->kind != ObjectKind::MemoryDc || dc->bitmap == nullptr) return;
    dc->drawn = dc->clipped ? raster::PartOf(dc->bitmap->surface, dc->clip) : dc->bitmap->surface;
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
    return dc->kind == ObjectKind::MemoryDc && dc->bitmap != nullptr ? &dc->drawn : nullptr;
}

// True when dc can hold its drawing: a memory context with 32-bit pixels.
bool CanHold(const Object* dc) {
    const raster::Surface* s = SurfaceOf(dc);
    return s != nullptr && s->origin != nullptr && s->bytesPerPixel == 4;
}

// Plays what dc holds, if it holds anything, and goes on holding.
void PlayHeld(const Object* dc) {
    if (dc != nullptr && dc->store != nullptr) held::Play(*dc->store, dc->drawn);
}

// Plays what dc holds and ends its holding.
void EndHolding(Object* dc) {
    if (dc->store == nullptr) return;
    held::Play(*dc->store, dc->drawn);
    dc->store = nullptr;
    if (dc == pool.held) pool.held = nullptr;
}

raster::Paint PaintOf(const Object* dc) {
    return raster::Paint{dc->brushDraws, dc->brushPixel, dc->penDraws, dc->penPixel};
}

// What a measured call adds: the box of the pixels it can write, and the
// call with its colours and corners to the digest.
constexpr std::uint64_t DigestPrime = 0x100000001B3u;

void Digest(std::uint64_t& digest, std::int64_t value) {
    std::uint64_t v = static_cast<std::uint64_t>(value);
    for (int k = 0; k < 8; ++k, v >>= 8) digest = (digest ^ (v & 0xFFu)) * DigestPrime;
}

// Two coordinates as one value for the digest, each in 32 bits of its own.
std::int64_t PackedPair(std::int32_t a, std::int32_t b) {
    return static_cast<std::int64_t>(std::uint64_t{static_cast<std::uint32_t>(a)} << 32 |
                                     static_cast<std::uint32_t>(b));
}

std::int64_t Clamped(std::int32_t v) {
    return std::min<std::int64_t>(std::max<std::int64_t>(v, -MaxCoordinate), MaxCoordinate);
}

// The kinds of call a measure tells apart.
enum class Call { FillRect, Polygon, Polyline, Ellipse, FillAround };

void Measure(Object* dc, Call operation, const Point* points, int count, Rect box, Colour pen, Colour brush) {
    DrawingMeasure& m = dc->measure;
    if (points != nullptr) {
        std::int64_t x0 = Clamped(points[0].x), y0 = Clamped(points[0].y), x1 = x0, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, Clamped(points[i].x));
            y0 = std::min(y0, Clamped(points[i].y));
            x1 = std::max(x1, Clamped(points[i].x));
            y1 = std::max(y1, Clamped(points[i].y));
        }
        box = Rect{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1 + 1),
                   static_cast<std::int32_t>(y1 + 1)};
    } else {
        box = Rect{static_cast<std::int32_t>(std::min(Clamped(box.left), Clamped(box.right))),
                   static_cast<std::int32_t>(std::min(Clamped(box.top), Clamped(box.bottom))),
                   static_cast<std::int32_t>(std::max(Clamped(box.left), Clamped(box.right))),
                   static_cast<std::int32_t>(std::max(Clamped(box.top), Clamped(box.bottom)))};
    }
    if (box.IsEmpty()) return;
    m.bounds = m.bounds.IsEmpty() ? box : m.bounds.United(box);
    Digest(m.digest, static_cast<std::int64_t>(operation));
    Digest(m.digest, pen);
    Digest(m.digest, brush);
    if (points != nullptr) {
        Digest(m.digest, count);
        for (int i = 0; i < count; ++i) Digest(m.digest, PackedPair(points[i].x, points[i].y));
    } else {
        Digest(m.digest, PackedPair(box.left, box.top));
        Digest(m.digest, PackedPair(box.right, box.bottom));
    }
}

#if defined(VIMO_TEST_HOOKS)
Colour LoggedColour(const Object* dc, const Object* tool) {
    if (tool == nullptr) return NoColour;
    return ColourOf(dc, tool);
}

void Log(DrawOperation operation, const Object* dc, Colour brush, const Point* points, int count, const Rect& rect,
         Handle source = nullptr, Point sourceOrigin = Point{0, 0}) {
    const DrawCall call{
        operation,   const_cast<Object*>(dc), LoggedColour(dc, dc->pen), brush, points, count, rect, source,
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

namespace {

// A memory context on bitmap with these tools, the DC pen black and the DC brush white.
Object* MakeMemoryDc(Object* bitmap, Object* pen, Object* brush) {
    Object* dc = Allocate(ObjectKind::MemoryDc);
    if (dc == nullptr) return nullptr;
    dc->bitmap = bitmap;
    dc->pen = pen;
    dc->brush = brush;
    for (Object* held : {dc->bitmap, dc->pen, dc->brush}) ++held->uses;
    dc->dcPenColour = 0x00000000;
    dc->dcBrushColour = 0x00FFFFFF;
    MapTools(dc);
    UpdateDrawn(dc);
    GFX_COUNT(counters.dcsMade);
    return dc;
}

}  // namespace

Handle CreateCompatibleDC(Handle) {
    return MakeMemoryDc(&StockObject(Stock::DefaultBitmap), &StockObject(Stock::BlackPen),
                        &StockObject(Stock::WhiteBrush));
}

Handle CreateBandDC(Handle h) {
    const Object* source = Lookup(h, ObjectKind::MemoryDc);
    if (source == nullptr || !CanHold(source)) return nullptr;
    held::Store* store = held::TakeBandStore(pool.stores);
    if (store == nullptr) return nullptr;
    Object* dc = MakeMemoryDc(source->bitmap, &StockObject(Stock::DcPen), &StockObject(Stock::DcBrush));
    if (dc == nullptr) {
        held::GiveBack(store);
        return nullptr;
    }
    dc->ownStore = store;
    return dc;
}

bool DeleteDC(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr) return false;
    EndHolding(dc);
    held::GiveBack(dc->ownStore);
    Deselect(dc);
    Free(dc);
    GFX_COUNT(counters.dcsDeleted);
    return true;
}

Handle CreateCompatibleBitmap(Handle, std::int32_t width, std::int32_t height) {
    Object* o = MakeBitmap(width, height, 4);
    if (o == nullptr) return nullptr;
    o->surface = raster::WholeSurface(o->memory.bits, std::ptrdiff_t{width} * 4, width, height, 4);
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
        raster::WholeSurface(pixels + std::ptrdiff_t{width} * (height - 1), -std::ptrdiff_t{width}, width, height, 1);
    return o;
}

bool GetBitmapInfo(Handle bitmap, BitmapInfo& info) {
    const Object* o = Lookup(bitmap, ObjectKind::Bitmap);
    if (o == nullptr || o->surface.origin == nullptr) return false;
    if (pool.held != nullptr && pool.held->bitmap == o) PlayHeld(pool.held);  // band contexts play their own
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
        if (dc->kind != ObjectKind::MemoryDc || dc->ownStore != nullptr) return nullptr;  // a band keeps its bitmap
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
        MapPen(dc);
    } else if (o->kind == ObjectKind::Brush) {
        MapBrush(dc);
    } else {
        MapTools(dc);
        UpdateDrawn(dc);
        if (dc->store != nullptr && !CanHold(dc)) EndHolding(dc);  // played already: nothing is left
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
    dc->dcBrushColour = 0x00FFFFFF;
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
    Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    const Object* brush = Lookup(brushHandle, ObjectKind::Brush);
    const Colour colour = brush != nullptr ? ColourOf(dc, brush) : NoColour;
    GFX_LOG(DrawOperation::FillRect, dc, colour, nullptr, 0, rect);
    if (brush == nullptr || colour == NullColour) return;
    if (dc->measuring) Measure(dc, Call::FillRect, nullptr, 0, rect, NullColour, colour);
    if (dc->kind == ObjectKind::WindowDc) {
        gfx_backend::FillWindowRect(dc->window, dc->nativeDc, rect, raster::PixelOfColour(colour));
    } else if (const raster::Surface* s = SurfaceOf(dc)) {
        const std::uint32_t pixel = PixelForColour(dc->bitmap, colour);
        if (dc->store != nullptr) {
            held::FillRect(*dc->store, *s, rect, pixel);
        } else {
            raster::FillRect(*s, rect, pixel);
        }
    }
}

void Polygon(Handle h, const Point* points, int count) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    GFX_LOG(DrawOperation::Polygon, dc, LoggedColour(dc, dc->brush), points, count, Rect{0, 0, 0, 0});
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr || points == nullptr) return;
    if (dc->measuring && count >= 2 && count <= MaxPolygonPoints && (dc->penDraws || dc->brushDraws)) {
        Measure(dc, Call::Polygon, points, count, Rect{0, 0, 0, 0}, ColourOf(dc, dc->pen), ColourOf(dc, dc->brush));
    }
    if (dc->store != nullptr) {
        held::Polygon(*dc->store, *s, points, count, PaintOf(dc));
    } else {
        raster::DrawPolygon(*s, points, count, PaintOf(dc));
    }
}

void Polyline(Handle h, const Point* points, int count) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    GFX_LOG(DrawOperation::Polyline, dc, LoggedColour(dc, dc->brush), points, count, Rect{0, 0, 0, 0});
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr || points == nullptr || !dc->penDraws) return;
    if (dc->measuring && count >= 2) {
        Measure(dc, Call::Polyline, points, count, Rect{0, 0, 0, 0}, ColourOf(dc, dc->pen), NullColour);
    }
    if (dc->store != nullptr) {
        held::Polyline(*dc->store, *s, points, count, dc->penPixel);
    } else {
        raster::DrawPolyline(*s, points, count, dc->penPixel);
    }
}

void Ellipse(Handle h, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    const Rect box{left, top, right, bottom};
    GFX_LOG(DrawOperation::Ellipse, dc, LoggedColour(dc, dc->brush), nullptr, 0, box);
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr) return;
    if (dc->measuring && (dc->penDraws || dc->brushDraws)) {
        Measure(dc, Call::Ellipse, nullptr, 0, box, ColourOf(dc, dc->pen), ColourOf(dc, dc->brush));
    }
    if (dc->store != nullptr) {
        held::Ellipse(*dc->store, *s, box, PaintOf(dc));
    } else {
        raster::DrawEllipse(*s, box, PaintOf(dc), pool.ellipsesAtOnce);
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
        Log(DrawOperation::BitBlt, to, LoggedColour(to, to->brush), nullptr, 0, rect, const_cast<Object*>(from),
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

bool FillAround(Handle h, Handle sourceHandle, const Rect& box, Colour low, Colour high, const OutlineBand* bands,
                int count) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    const Object* from = Lookup(sourceHandle, ObjectKind::MemoryDc);
    if (dc == nullptr || from == nullptr || from->bitmap == nullptr || bands == nullptr || count < 1 ||
        count > MaxOutlineBands) {
        return false;
    }
    const raster::Surface& set = from->bitmap->surface;
    if (set.origin == nullptr || set.bytesPerPixel != 4) return false;
    raster::OutlineBand drawn[MaxOutlineBands];
    int drawnCount = 0;
    std::int32_t reach = 0;
    for (int b = 0; b < count; ++b) {
        if (bands[b].reach < 0 || bands[b].reach > MaxOutlineReach) return false;
        const Object* brush = Lookup(bands[b].brush, ObjectKind::Brush);
        const Colour colour = brush != nullptr ? ColourOf(dc, brush) : NoColour;
#if defined(VIMO_TEST_HOOKS)
        if (pool.log != nullptr) Log(DrawOperation::FillAround, dc, colour, nullptr, 0, box, const_cast<Object*>(from));
#endif
        if (brush == nullptr || colour == NullColour) continue;
        const Rect reached{box.left - bands[b].reach, box.top - bands[b].reach, box.right + bands[b].reach,
                           box.bottom + bands[b].reach};
        if (dc->measuring) Measure(dc, Call::FillAround, nullptr, 0, reached, NullColour, colour);
        drawn[drawnCount++] = raster::OutlineBand{bands[b].reach, PixelForColour(dc->bitmap, colour)};
        reach = bands[b].reach > reach ? bands[b].reach : reach;
    }
    const raster::Surface* s = SurfaceOf(dc);
    if (s == nullptr || box.IsEmpty() || drawnCount == 0) return true;
    gfx_backend::PixelMemory work{nullptr, nullptr};
    if (!gfx_backend::AllocateBytes(raster::OutlineWorkBytes(box, reach), work)) return false;
    PlayHeld(from);
    PlayHeld(dc);
    raster::FillAround(*s, set, box, low, high, drawn, drawnCount, work.bits);
    gfx_backend::FreePixels(work);
    return true;
}

bool HoldDrawing(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr || dc->store != nullptr || !CanHold(dc)) return false;
    if (dc->ownStore != nullptr) {  // a band holds in its own store, touching nothing shared
        dc->store = dc->ownStore;
        return true;
    }
    held::Store* shared = held::SharedStore(pool.stores);
    if (shared == nullptr) return false;
    if (pool.held != nullptr) EndHolding(pool.held);
    pool.held = dc;
    dc->store = shared;
    return true;
}

void DrawHeld(Handle h) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc != nullptr) EndHolding(dc);
}

void SetClipRect(Handle h, const Rect* rect) {
    Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr) return;
    PlayHeld(dc);  // onto the part it was drawn for
    dc->clipped = rect != nullptr;
    if (rect != nullptr) dc->clip = *rect;
    UpdateDrawn(dc);
    if (dc->store != nullptr && !CanHold(dc)) EndHolding(dc);
}

Rect GetClipBox(Handle h) {
    const Object* dc = Lookup(h, ObjectKind::MemoryDc);
    if (dc == nullptr) return Rect{0, 0, 0, 0};
    const raster::Surface& whole = dc->bitmap->surface;
    const Rect all{0, 0, whole.width, whole.height};
    return dc->clipped ? all.Intersected(dc->clip) : all;
}

Colour SetDcPenColour(Handle h, Colour colour) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return NoColour;
    const Colour previous = dc->dcPenColour;
    dc->dcPenColour = colour;
    if (IsStock(dc->pen, Stock::DcPen)) MapPen(dc);
    return previous;
}

Colour SetDcBrushColour(Handle h, Colour colour) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return NoColour;
    const Colour previous = dc->dcBrushColour;
    dc->dcBrushColour = colour;
    if (IsStock(dc->brush, Stock::DcBrush)) MapBrush(dc);
    return previous;
}

void BeginMeasuring(Handle h) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return;
    dc->measuring = true;
    dc->measure = DrawingMeasure{Rect{0, 0, 0, 0}, 0xCBF29CE484222325u};
}

DrawingMeasure EndMeasuring(Handle h) {
    Object* dc = LookupDc(h);
    if (dc == nullptr) return DrawingMeasure{Rect{0, 0, 0, 0}, 0};
    dc->measuring = false;
    return dc->measure;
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

std::size_t HeldCoverageBytes() {
    const held::Store* shared = held::SharedStore(pool.stores);
    return shared != nullptr ? held::CoverageBytes(*shared) : 0;
}

void SetDrawLog(DrawLogFunction fn, void* context) {
    pool.log = fn;
    pool.logContext = context;
}
#endif

}  // namespace gfx
