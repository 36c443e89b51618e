// The window procedures of the frame and of the two children, and the About
// box's dialog procedure. Each is a dispatch list of short handlers; the
// Application comes from the window's extra bytes, stored at WM_NCCREATE.
#pragma once

#include "win32_include.h"

struct Application;

constexpr const char* FrameClassName = "VimoFrameWindow";
constexpr const char* ChildClassName = "VimoChildWindow";

// The extra window bytes of both classes hold the Application's address:
// four bytes in a 32-bit program, eight in a 64-bit one.
constexpr int ApplicationSlot = 0;
constexpr int ExtraWindowBytes = sizeof(Application*);

constexpr int MinimumFrameWidth = 640;
constexpr int MinimumFrameHeight = 480;

LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The Application stored in a window of either class, or null before WM_NCCREATE.
Application* ApplicationOf(HWND window);
