// The recogniser of the view's modified clicks and drags.
#include "app/view_gesture.h"

namespace {

std::int64_t Distance(std::int32_t from, std::int32_t to) {
    const std::int64_t d = static_cast<std::int64_t>(to) - from;
    return d < 0 ? -d : d;
}

// Outside the rectangle of width x height centred on the press, as the
// system's own drag detection has it.
bool LeavesRectangle(gfx::Point start, gfx::Point point, std::int32_t width, std::int32_t height) {
    return 2 * Distance(start.x, point.x) > width || 2 * Distance(start.y, point.y) > height;
}

}  // namespace

Gesture ViewGesture::Step(const MouseInput& input) {
    const gfx::Point point = input.point;
    if (!pressed) {
        if (input.kind != MouseEventKind::LeftDown || !IsModified(input.keys)) {
            return Gesture{GestureKind::None, keys, start, point};
        }
        pressed = true;
        dragging = false;
        keys = GestureKeys{input.keys.shift, input.keys.control, input.keys.alt};
        start = point;
        last = point;
        return Gesture{GestureKind::Press, keys, start, point};
    }
    switch (input.kind) {
    case MouseEventKind::LeftUp:
        pressed = false;
        last = point;
        return Gesture{dragging ? GestureKind::DragEnd : GestureKind::Click, keys, start, point};
    case MouseEventKind::Move:
        if (!input.keys.left) {
            // Released where no release reached the view: a drag ends where
            // it was last seen, a press is dropped.
            pressed = false;
            return Gesture{dragging ? GestureKind::DragEnd : GestureKind::None, keys, start, last};
        }
        if (!dragging) {
            if (!LeavesRectangle(start, point, dragWidth, dragHeight)) {
                return Gesture{GestureKind::None, keys, start, point};
            }
            dragging = true;
            last = point;
            return Gesture{GestureKind::DragStart, keys, start, point};
        }
        if (point.x == last.x && point.y == last.y) {
            return Gesture{GestureKind::None, keys, start, point};
        }
        last = point;
        return Gesture{GestureKind::DragMove, keys, start, point};
    default:
        return Gesture{GestureKind::None, keys, start, point};
    }
}

Gesture ViewGesture::Cancel() {
    const bool wasDragging = pressed && dragging;
    pressed = false;
    dragging = false;
    return Gesture{wasDragging ? GestureKind::DragCancel : GestureKind::None, keys, start, last};
}
