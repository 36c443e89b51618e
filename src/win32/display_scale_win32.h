// The display's scale of a window as the logic takes it: its DPI, and the
// sunken edge's size and the drag distance at that DPI.
#pragma once

#include "app/display_scale.h"
#include "win32_include.h"

// The DPI of the monitor the window is on; where Windows cannot tell a
// window's own DPI (before Windows 10 1607), the screen's.
UINT WindowDpi(HWND window);

// The edge sizes and the drag distance at dpi; where Windows has no metrics for a DPI (before
// Windows 10 1607), the system's own, scaled from the screen's DPI.
DisplayScale DisplayScaleAt(UINT dpi);
