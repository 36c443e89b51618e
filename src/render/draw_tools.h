// Pens and brushes held per colour value, the device context being drawn on,
// and the off-screen images from which windows paint.
#pragma once

#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/handles.h"

using Colour = gfx::Colour;

constexpr Colour NoTool = -1;    // no pen or brush made yet
constexpr Colour NullTool = -2;  // the stock null pen or null brush

struct PenSlot {
    gfx::Handle handle;
    Colour colour;

    PenSlot();
    ~PenSlot();
    PenSlot(const PenSlot&) = delete;
    PenSlot& operator=(const PenSlot&) = delete;
    void SetColour(Colour value);
    void Reset();
};

struct BrushSlot {
    gfx::Handle handle;
    Colour colour;

    BrushSlot();
    ~BrushSlot();
    BrushSlot(const BrushSlot&) = delete;
    BrushSlot& operator=(const BrushSlot&) = delete;
    void SetColour(Colour value);
    void Reset();
};

struct SelectedPen {
    PenSlot slot;
    gfx::Handle dc;
    gfx::Handle previous;

    SelectedPen();
    ~SelectedPen();
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;
    void Use(gfx::Handle target, Colour value);
    void Release();
};

struct SelectedBrush {
    BrushSlot slot;
    gfx::Handle dc;
    gfx::Handle previous;

    SelectedBrush();
    ~SelectedBrush();
    SelectedBrush(const SelectedBrush&) = delete;
    SelectedBrush& operator=(const SelectedBrush&) = delete;
    void Use(gfx::Handle target, Colour value);
    void Release();
};

struct DrawTarget {
    gfx::Handle dc;
    SelectedPen pen;
    SelectedBrush brush;
    std::int32_t width;
    std::int32_t height;

    DrawTarget();
    ~DrawTarget();  // brush first, then pen
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;
    void UsePen(Colour value) { pen.Use(dc, value); }
    void UseBrush(Colour value) { brush.Use(dc, value); }
    void Release();
};

struct OffscreenBitmap {
    gfx::Handle bitmap;
    gfx::Handle dc;
    gfx::Handle previous;
    std::int32_t width;
    std::int32_t height;

    OffscreenBitmap();
    ~OffscreenBitmap();
    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;
    void Create(WindowHandle window, std::int32_t newWidth, std::int32_t newHeight);
    void Resize(WindowHandle window, std::int32_t newWidth, std::int32_t newHeight);
    void BeginDrawing(gfx::Handle referenceDc, DrawTarget& target);
    void BeginDrawingForWindow(WindowHandle window, DrawTarget& target);
    void EndDrawing(DrawTarget& target);
    void CopyRect(gfx::Handle destinationDc, const gfx::Rect& rect);
    void Release();
};
