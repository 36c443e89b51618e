// The frame's handlers of the desktop's ways in: a drop of files, a change
// of the monitor's DPI, and the end of the session.
#pragma once

#include "win32_include.h"

// The first dropped file goes to the Application once the drop is given back.
LRESULT OnFrameDropFiles(HWND window, WPARAM wParam);
// The new scale to the Application, the suggested rectangle to the frame,
// then one layout at both.
LRESULT OnFrameDpiChanged(HWND window, WPARAM wParam, LPARAM lParam);
// TRUE when the session may end.
LRESULT OnFrameQueryEndSession(HWND window);
// At the session's end the run ends here, before the system ends the process.
LRESULT OnFrameEndSession(HWND window, WPARAM wParam);
