// Help > Keyboard and Mouse: a modal box that lists the controls in a
// read-only text that scrolls, with OK.
#pragma once

#include "win32_include.h"

INT_PTR CALLBACK KeyboardAndMouseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
