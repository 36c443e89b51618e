// Pens and brushes made per colour value, their selection into a context
// with the displaced object kept for putting back, and the off-screen
// images. Every record puts back what it displaced before it deletes what
// it made.
#include "render/draw_tools.h"

namespace {

// Tools of these values were not made by their slot and are never deleted.
bool MadeBySlot(Colour colour) { return colour != NoTool && colour != NullTool; }

}  // namespace

PenSlot::PenSlot() : handle(nullptr), colour(NoTool) {}

PenSlot::~PenSlot() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
}

void PenSlot::SetColour(Colour value) {
    if (value == colour) return;
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    // NoTool holds no pen: a pen made for it would never be deleted.
    if (value == NoTool) {
        handle = nullptr;
    } else if (value == NullTool) {
        handle = gfx::GetStockObject(gfx::Stock::NullPen);
    } else {
        handle = gfx::CreatePen(value);
    }
    colour = value;
}

void PenSlot::Reset() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    handle = nullptr;
    colour = NoTool;
}

BrushSlot::BrushSlot() : handle(nullptr), colour(NoTool) {}

BrushSlot::~BrushSlot() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
}

void BrushSlot::SetColour(Colour value) {
    if (value == colour) return;
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    if (value == NoTool) {
        handle = nullptr;
    } else if (value == NullTool) {
        handle = gfx::GetStockObject(gfx::Stock::NullBrush);
    } else {
        handle = gfx::CreateSolidBrush(value);
    }
    colour = value;
}

void BrushSlot::Reset() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    handle = nullptr;
    colour = NoTool;
}

namespace {

// The selection steps shared by SelectedPen and SelectedBrush.
template <typename Selected>
void UseTool(Selected& s, gfx::Handle target, Colour value) {
    if (s.dc == nullptr) {
        if (value != s.slot.colour) s.slot.SetColour(value);
        s.previous = gfx::SelectObject(target, s.slot.handle);
        s.dc = target;
        return;
    }
    if (value == s.slot.colour) return;
    // The old tool leaves the context before the slot deletes it.
    gfx::SelectObject(s.dc, s.previous);
    s.slot.SetColour(value);
    gfx::SelectObject(s.dc, s.slot.handle);
}

template <typename Selected>
void ReleaseTool(Selected& s) {
    if (s.dc != nullptr) gfx::SelectObject(s.dc, s.previous);
    s.slot.Reset();
    s.dc = nullptr;
}

}  // namespace

// The slot member is destroyed right after these destructors and deletes
// the tool then, after it was put back here.
SelectedPen::SelectedPen() : dc(nullptr), previous(nullptr) {}

SelectedPen::~SelectedPen() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
}

void SelectedPen::Use(gfx::Handle target, Colour value) { UseTool(*this, target, value); }

void SelectedPen::Release() { ReleaseTool(*this); }

SelectedBrush::SelectedBrush() : dc(nullptr), previous(nullptr) {}

SelectedBrush::~SelectedBrush() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
}

void SelectedBrush::Use(gfx::Handle target, Colour value) { UseTool(*this, target, value); }

void SelectedBrush::Release() { ReleaseTool(*this); }

DrawTarget::DrawTarget() : dc(nullptr), width(0), height(0) {}

// The members go in reverse order: the brush first, then the pen.
DrawTarget::~DrawTarget() = default;

void DrawTarget::Release() {
    pen.Release();
    brush.Release();
    if (dc != nullptr) {
        gfx::DeleteDC(dc);
        dc = nullptr;
    }
}

OffscreenBitmap::OffscreenBitmap() : bitmap(nullptr), dc(nullptr), previous(nullptr), width(-1), height(-1) {}

OffscreenBitmap::~OffscreenBitmap() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
    if (bitmap != nullptr) gfx::DeleteObject(bitmap);
}

void OffscreenBitmap::Create(WindowHandle window, std::int32_t newWidth, std::int32_t newHeight) {
    if (bitmap != nullptr) Release();  // a second Create must not lose the first bitmap
    gfx::Handle windowDc = gfx::GetDC(window);
    bitmap = gfx::CreateCompatibleBitmap(windowDc, newWidth, newHeight);
    gfx::ReleaseDC(window, windowDc);
    width = newWidth;
    height = newHeight;
}

void OffscreenBitmap::Resize(WindowHandle window, std::int32_t newWidth, std::int32_t newHeight) {
    if (newWidth == width && newHeight == height) return;
    if (bitmap != nullptr) Release();
    Create(window, newWidth, newHeight);
}

void OffscreenBitmap::BeginDrawing(gfx::Handle referenceDc, DrawTarget& target) {
    gfx::Handle memoryDc = gfx::CreateCompatibleDC(referenceDc);
    target.dc = memoryDc;
    target.width = width;
    target.height = height;
    previous = gfx::SelectObject(memoryDc, bitmap);
    dc = memoryDc;
}

void OffscreenBitmap::BeginDrawingForWindow(WindowHandle window, DrawTarget& target) {
    gfx::Handle windowDc = gfx::GetDC(window);
    BeginDrawing(windowDc, target);
    gfx::ReleaseDC(window, windowDc);
}

void OffscreenBitmap::EndDrawing(DrawTarget& target) {
    gfx::SelectObject(dc, previous);
    dc = nullptr;
    target.Release();
}

void OffscreenBitmap::CopyRect(gfx::Handle destinationDc, const gfx::Rect& rect) {
    gfx::BitBlt(destinationDc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dc, rect.left,
                rect.top);
}

void OffscreenBitmap::Release() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
    if (bitmap != nullptr) gfx::DeleteObject(bitmap);
    bitmap = nullptr;
    dc = nullptr;
}
