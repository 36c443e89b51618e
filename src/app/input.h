// The input the program's logic takes, in its own words: mouse events with
// their client point, buttons and keys, the frame's size, and where a
// command came from. The Windows program decodes its messages into these.
#pragma once

#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/handles.h"

enum class MouseEventKind { Move, LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, Wheel, Leave };

// The keys and buttons held while a mouse event happened.
struct MouseKeys {
    bool shift;
    bool control;
    bool left;
    bool right;
    bool middle;
    bool alt = false;
};

struct MouseInput {
    WindowHandle window;  // the window under the mouse (or with the focus, for the wheel)
    MouseEventKind kind;
    // In the window's client area; for Wheel, the pointer in the model
    // view's client area wherever it is (outside the view when it lies
    // outside); not used by Leave.
    gfx::Point point;
    MouseKeys keys;
    std::int32_t wheelSteps;  // Wheel: whole notches, away from the user positive
};

// The frame's client size as a size change reports it.
struct FrameSize {
    std::int32_t width;
    std::int32_t height;
    bool minimised;
};

// A held key repeats its accelerator, so commands may act by smaller steps
// when they come from one.
enum class CommandSource { Menu, Accelerator };
