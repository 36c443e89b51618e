// The View menu's commands of the model view: zoom about the pointer, Fit
// Model, Reset View, the camera presets and the cut-away of upper levels.
#include "app/application.h"

#include "app/command_ids.h"
#include "model/model.h"

bool Application::ZoomView(std::int32_t steps) {
    const BuildCursor& cursor = editing.Cursor();
    const gfx::Point pointer{cursor.hoverX, cursor.hoverY};
    return ZoomViewAt(steps, cursor.hoverX >= 0 && view.Contains(pointer) ? pointer : view.Centre());
}

bool Application::ZoomViewAt(std::int32_t steps, gfx::Point anchor) {
    return UpdateIfChanged(camera.ZoomBy(steps, anchor, view));
}

bool Application::FitModelInView() { return UpdateIfChanged(camera.FitModel(view, model)); }

bool Application::ResetView() { return UpdateIfChanged(camera.ResetView()); }

bool Application::TurnToPreset(std::uint32_t command) { return UpdateIfChanged(camera.TurnToPreset(command)); }

bool Application::CutAwayLevel() {
    const DirtyFlags changes = camera.CutAway(model);
    // The blocks cut away are out of the group operations, also once they
    // are shown again.
    if (changes != 0) editing.DropHiddenLevels(camera.Shown());
    return UpdateIfChanged(changes);
}

bool Application::ShowMoreLevels() { return UpdateIfChanged(camera.ShowMore(model)); }

bool Application::ShowAllLevels() { return UpdateIfChanged(camera.ShowAll()); }
