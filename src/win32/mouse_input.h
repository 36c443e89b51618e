// Mouse messages decoded into the logic's own input.
#pragma once

#include "app/input.h"
#include "win32_include.h"

// True, with input filled in, for the messages that the message loop hands
// to the logic first: mouse moves, left, right and middle button presses
// and releases (double clicks are not routed) and the wheel. The wheel's
// point, which comes on the screen, is taken into the client area of view,
// the model view. The mouse leave goes to the logic from the view's window
// procedure instead.
bool DecodeMouseMessage(const MSG& message, HWND view, MouseInput& input);
