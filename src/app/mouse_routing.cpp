// The mouse router: each mouse input of the palette and the view to the
// part it is for, and the gestures of the left button in the view to their
// actions.
#include "app/application.h"

#include "catalogue/block_shapes.h"

void Application::RouteMouseMessage(const MouseInput& input) {
    if (input.kind == MouseEventKind::Wheel) {
        OnMouseWheel(input);
    } else if (input.window == nullptr) {
        return;
    } else if (input.kind == MouseEventKind::Leave) {
        OnMouseLeave(input.window);
    } else if (input.window == palette.window) {
        OnPaletteButton(input);
    } else if (input.window == view.window) {
        OnViewMouse(input);
    }
}

void Application::OnMouseLeave(WindowHandle window) {
    if (window == view.window) {
        leaveTracked = false;
        HideCursor();
    }
}

void Application::OnPaletteButton(const MouseInput& input) {
    if (!palette.HandlePaletteButton(input.kind, input.point)) {
        return;
    }
    const std::int32_t shape = palette.selectedShape;
    editing.UseShape(shape != NoShape ? &blockShapes[shape] : nullptr, PaletteColour());
    UpdateAfter(HoverChanges);
}

void Application::OnViewMouse(const MouseInput& input) {
    if (!leaveTracked) {
        desktop->TrackMouseLeave(view.window);
        leaveTracked = true;
    }
    // A pan, a step of a gesture and the new hover point are one change of
    // the picture.
    const bool panned = OnViewPan(input);
    const DirtyFlags hover = editing.Hover(input.point);
    MarkDirty(hover);
    const Gesture step = StepGesture(input);
    if (step.kind != GestureKind::None) {
        OnViewGesture(step);
    }
    if (panned || hover != 0 || step.kind != GestureKind::None) {
        Update();
    }
    const bool plainLeft = input.kind == MouseEventKind::LeftDown && step.kind != GestureKind::Press;
    if (plainLeft || input.kind == MouseEventKind::RightDown) {
        OnViewButton(input.kind);
    }
}

bool Application::OnViewPan(const MouseInput& input) {
    switch (input.kind) {
    case MouseEventKind::MiddleDown:
        camera.BeginPan(input.point);
        desktop->CaptureMouse(view.window);
        break;
    case MouseEventKind::MiddleUp:
        if (camera.Panning()) {
            camera.EndPan();
            desktop->ReleaseMouse();
        }
        break;
    case MouseEventKind::Move:
        if (!camera.Panning()) {
            break;
        }
        if (!input.keys.middle) {  // released where no release reached the view
            camera.EndPan();
            desktop->ReleaseMouse();
        } else if (const DirtyFlags changes = camera.DragPan(input.point, view)) {
            MarkDirty(changes);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

Gesture Application::StepGesture(const MouseInput& input) {
    // A modified press holds the mouse until its gesture ends, wherever the
    // pointer goes meanwhile.
    const bool held = gesture.pressed;
    const Gesture step = gesture.Step(input);
    if (!held && gesture.pressed) {
        desktop->CaptureMouse(view.window);
    } else if (held && !gesture.pressed) {
        desktop->ReleaseMouse();
    }
    return step;
}

void Application::OnCaptureLost(WindowHandle window) {
    // The capture is gone already: nothing is released.
    if (window != view.window) {
        return;
    }
    if (camera.Panning()) {
        camera.EndPan();
    }
    const Gesture cancelled = gesture.Cancel();
    if (cancelled.kind != GestureKind::None) {
        OnViewGesture(cancelled);
        Update();
    }
}

void Application::OnMouseWheel(const MouseInput& input) {
    const MouseKeys& keys = input.keys;
    const std::int32_t steps = input.wheelSteps;
    if (keys.alt) {
        // Zoom, a step a notch, about the pointer while it is over the view.
        altUsedByMouse = true;
        ZoomViewAt(steps, view.Contains(input.point) ? input.point : view.Centre());
        return;
    }
    if (!keys.control && !keys.shift) {
        ChangeAzimuth(AnglesOf::Camera, -steps);
    } else if (!keys.control) {
        ChangeAzimuth(AnglesOf::Light, steps);
    } else if (!keys.shift) {
        ChangeElevation(AnglesOf::Camera, steps);
    } else {
        ChangeElevation(AnglesOf::Light, steps);
    }
}

void Application::OnViewButton(MouseEventKind kind) {
    Take(editing.OnViewButton(document.History(), kind, view.projection, camera.Shown()));
}

void Application::OnViewGesture(const Gesture& event) {
    if (event.kind == GestureKind::Press) {
        altUsedByMouse = altUsedByMouse || event.keys.alt;
        return;
    }
    if (event.kind == GestureKind::None) {
        return;
    }
    const bool click = event.kind == GestureKind::Click;
    if (event.keys.alt) {
        if (click) {
            PickBlockAt(event.point);
        } else {
            UpdateIfChanged(camera.Orbit(event, view.image.width));
        }
    } else if (event.keys.shift) {
        if (click) {
            ToggleSelectionAt(event.point);
        } else {
            OnRubberBand(event);
        }
    } else if (click) {
        PaintBlockAt(event.point);
    }
}

void Application::OnRubberBand(const Gesture& event) {
    switch (event.kind) {
    case GestureKind::DragStart:
    case GestureKind::DragMove:
        DragRubberBand(event.start, event.point);
        break;
    case GestureKind::DragEnd:
        EndRubberBand(event.start, event.point, false);
        break;
    default:  // cancelled: the band goes, and selects nothing
        EndRubberBand(event.start, event.point, true);
        break;
    }
}

void Application::OnAltKey() { altUsedByMouse = false; }

void Application::HideCursor() { UpdateIfChanged(editing.HideCursor()); }

std::int32_t Application::PaletteColour() const {
    const std::int32_t shape = palette.selectedShape;
    return shape != NoShape ? palette.shapeColours[shape] : NoColour;
}

bool Application::BlockUnderPointer(gfx::Point point, Block& found) const {
    return editing.BlockUnderPointer(point, view.projection, camera.Shown(), found);
}

bool Application::ToggleSelectionAt(gfx::Point point) {
    return Take(editing.ToggleSelectionAt(point, view.projection, camera.Shown()));
}

void Application::DragRubberBand(gfx::Point start, gfx::Point point) { Take(editing.DragRubberBand(start, point)); }

void Application::EndRubberBand(gfx::Point start, gfx::Point point, bool cancelled) {
    Take(editing.EndRubberBand(start, point, cancelled, view.projection, camera.Shown()));
}

bool Application::PickBlockAt(gfx::Point point) {
    Block picked{0};
    const Outcome outcome = editing.PickBlockAt(point, view.projection, camera.Shown(), picked);
    if (outcome.done) {
        palette.ChooseShape(picked.Shape(), picked.Colour());
    }
    return Take(outcome);
}

bool Application::PaintBlockAt(gfx::Point point) {
    return Take(editing.PaintBlockAt(document.History(), point, view.projection, camera.Shown(), PaletteColour()));
}
