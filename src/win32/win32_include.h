// The Windows headers as the shell includes them, and the conversions
// between the window manager's handles and the opaque handles of the core.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commdlg.h>

#include "app/desktop.h"
#include "gfx/handles.h"

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle ToWindowHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }
inline HINSTANCE ToHinstance(InstanceHandle instance) { return reinterpret_cast<HINSTANCE>(instance); }
inline InstanceHandle ToInstanceHandle(HINSTANCE instance) { return reinterpret_cast<InstanceHandle>(instance); }
