// Opaque handles by which the portable core refers to platform objects.
#pragma once

struct NativeWindow;
using WindowHandle = NativeWindow*;  // an HWND on Windows
