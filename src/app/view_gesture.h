// The gestures of the left button in the model view. A left press with
// Shift, Ctrl or Alt held acts on its release: as a click when the pointer
// stayed within the system's drag rectangle around the press (as wide and
// high as the drag distance, centred on the press), else as a drag, which
// starts when the pointer first leaves that rectangle. A plain left press is
// no gesture: it places or removes at once, as it always has.
#pragma once

#include <cstdint>

#include "app/display_scale.h"
#include "app/input.h"
#include "gfx/gfx.h"

// The modifier keys held at the press; they stay the gesture's whatever is
// pressed or released later.
struct GestureKeys {
    bool shift;
    bool control;
    bool alt;
};

enum class GestureKind {
    None,        // nothing to act on
    Press,       // a modified press began: nothing acts yet, the mouse is the view's
    Click,       // released within the drag rectangle
    DragStart,   // the pointer left the drag rectangle
    DragMove,    // the pointer moved on while dragging
    DragEnd,     // released while dragging (or found released, its release gone elsewhere)
    DragCancel,  // the capture was taken away while dragging
};

struct Gesture {
    GestureKind kind;
    GestureKeys keys;
    gfx::Point start;  // where the left button went down
    gfx::Point point;  // the pointer now: the release for Click and DragEnd, the last point for DragCancel
};

struct ViewGesture {
    // The drag rectangle, from the display's scale.
    std::int32_t dragWidth = BaseDragDistance;
    std::int32_t dragHeight = BaseDragDistance;
    bool pressed = false;   // a modified press is held
    bool dragging = false;  // and has left the drag rectangle
    GestureKeys keys{false, false, false};
    gfx::Point start{0, 0};
    gfx::Point last{0, 0};

    static bool IsModified(const MouseKeys& keys) { return keys.shift || keys.control || keys.alt; }

    // One mouse input of the view: what it makes of the gesture. A plain
    // left press, and everything while no modified press is held, is None.
    Gesture Step(const MouseInput& input);
    // The mouse's capture was taken away: a drag is cancelled, a press that
    // has not become one is dropped (None).
    Gesture Cancel();
};
