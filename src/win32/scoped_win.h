// Owners of the window manager's objects that must be given back: the paint
// context of WM_PAINT, a paint DC wrapped as a drawing-layer DC, and a
// deferred positioning of windows. Each gives its object back exactly once,
// when it goes out of scope.
#pragma once

#include "gfx/gfx_native.h"
#include "win32_include.h"

// BeginPaint ... EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), paint_{}, dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
    HDC dc_;
};

// A native device context seen as a drawing-layer DC for as long as the
// scope lasts; the native DC itself stays with its owner.
class WrappedDc {
public:
    explicit WrappedDc(HDC dc) : handle_(gfx::WrapNativeDc(dc)) {}
    ~WrappedDc() {
        if (handle_ != nullptr) {
            gfx::UnwrapNativeDc(handle_);
        }
    }
    WrappedDc(const WrappedDc&) = delete;
    WrappedDc& operator=(const WrappedDc&) = delete;

    gfx::Handle Handle() const { return handle_; }

private:
    gfx::Handle handle_;
};

// BeginDeferWindowPos ... EndDeferWindowPos. A failed DeferWindowPos ends
// the batch (the window manager has freed it) and later moves are skipped.
class DeferredPositions {
public:
    explicit DeferredPositions(int count) : batch_(BeginDeferWindowPos(count)) {}
    ~DeferredPositions() {
        if (batch_ != nullptr) {
            EndDeferWindowPos(batch_);
        }
    }
    DeferredPositions(const DeferredPositions&) = delete;
    DeferredPositions& operator=(const DeferredPositions&) = delete;

    void Move(HWND window, int x, int y, int width, int height, UINT flags) {
        if (batch_ != nullptr) {
            batch_ = DeferWindowPos(batch_, window, nullptr, x, y, width, height, flags);
        }
    }

private:
    HDWP batch_;
};
