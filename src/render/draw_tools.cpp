// Pens and brushes made per colour value, their selection into a context
// with the displaced object kept for putting back, and the off-screen
// images. Every record puts back what it displaced before it deletes what
// it made.
#include "render/draw_tools.h"

namespace {

// Tools of these values were not made by their slot and are never deleted.
bool MadeBySlot(Colour colour) { return colour != NoTool && colour != NullTool; }

gfx::Handle MakeTool(ToolKind kind, Colour value) {
    if (value == NullTool) {
        return gfx::GetStockObject(kind == ToolKind::Pen ? gfx::Stock::NullPen : gfx::Stock::NullBrush);
    }
    return kind == ToolKind::Pen ? gfx::CreatePen(value) : gfx::CreateSolidBrush(value);
}

}  // namespace

template <ToolKind Kind>
ToolSlot<Kind>::ToolSlot() : handle(nullptr), colour(NoTool) {}

template <ToolKind Kind>
ToolSlot<Kind>::~ToolSlot() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
}

template <ToolKind Kind>
void ToolSlot<Kind>::SetColour(Colour value) {
    if (value == colour) return;
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    // NoTool holds no tool: one made for it would never be deleted.
    handle = value == NoTool ? nullptr : MakeTool(Kind, value);
    colour = value;
}

template <ToolKind Kind>
void ToolSlot<Kind>::Reset() {
    if (MadeBySlot(colour) && handle != nullptr) gfx::DeleteObject(handle);
    handle = nullptr;
    colour = NoTool;
}

// The slot member is destroyed right after this destructor and deletes the
// tool then, after it was put back here.
template <ToolKind Kind>
SelectedTool<Kind>::SelectedTool() : dc(nullptr), previous(nullptr) {}

template <ToolKind Kind>
SelectedTool<Kind>::~SelectedTool() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
}

template <ToolKind Kind>
void SelectedTool<Kind>::Use(gfx::Handle target, Colour value) {
    if (dc == nullptr) {
        if (value != slot.colour) slot.SetColour(value);
        previous = gfx::SelectObject(target, slot.handle);
        dc = target;
        return;
    }
    if (value == slot.colour) return;
    // The old tool leaves the context before the slot deletes it.
    gfx::SelectObject(dc, previous);
    slot.SetColour(value);
    gfx::SelectObject(dc, slot.handle);
}

template <ToolKind Kind>
void SelectedTool<Kind>::Release() {
    if (dc != nullptr) gfx::SelectObject(dc, previous);
    slot.Reset();
    dc = nullptr;
}

template struct ToolSlot<ToolKind::Pen>;
template struct ToolSlot<ToolKind::Brush>;
template struct SelectedTool<ToolKind::Pen>;
template struct SelectedTool<ToolKind::Brush>;

DrawTarget::DrawTarget()
    : dc(nullptr), width(0), height(0), contextColours(false), contextPen(NoTool), contextBrush(NoTool) {}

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
