// Where the drawing layer meets real windows: the Windows program wraps the
// context that BeginPaint gives, and tests stand a bitmap in for a window.
#pragma once

#include "gfx/gfx.h"

namespace gfx {

#if defined(_WIN32)
// The context that BeginPaint gives, wrapped as a window context of the layer
// for one painting pass; unwrapping frees the wrapper and leaves the native
// context to EndPaint.
Handle WrapNativeDc(void* hdc);
void UnwrapNativeDc(Handle dc);
#else
// Test hook: makes a 32-bit bitmap stand for the pixels of a window, so that
// FillRect and BitBlt on that window's contexts write into it. A null bitmap
// detaches the window.
void AttachWindowSurface(WindowHandle window, Handle bitmap);
#endif

}  // namespace gfx
