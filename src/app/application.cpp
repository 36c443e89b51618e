// Start-up of the logic, the dirty flags and the fixed-order update step,
// the turns of the camera and the light, and shutdown.
#include "app/application.h"

#include "catalogue/block_shapes.h"
#include "model/compile_shapes.h"
#include "render/colour_scheme.h"

void Application::InitialiseApplication(InstanceHandle module, Desktop& services, std::int32_t edgeX,
                                        std::int32_t edgeY) {
    instance = module;
    desktop = &services;
    editing.UseDesktop(services);
    document.UseDesktop(services);
    status.UseDesktop(services);
    edgeWidth = edgeX;
    edgeHeight = edgeY;
}

void Application::PrepareMainWindows() {
    // The document's history observes the model from the start, so that
    // emptying it (here, and at New and Open) starts the history afresh.
    document.ObserveModel();
    CompileShapes();
}

void Application::OnFrameCreated(WindowHandle created) {
    frame = created;
    document.UseFrame(created);
    document.SetFrameTitle(nullptr);
    // Shown at the last run's end, the status bar is shown from the start;
    // so is the aiming, on at the last run's end.
    std::uint32_t barShown = 0;
    if (settings != nullptr && settings->ReadNumber(StatusBarSetting, barShown) && barShown != 0) {
        ShowStatusBar(true);
    }
    std::uint32_t aimed = 0;
    if (settings != nullptr && settings->ReadNumber(AimAtSurfaceSetting, aimed) && aimed != 0) {
        editing.AimAtSurface(true);  // the start-up changes below recompute the cursor
    }
    camera.SetAngles(StartCamera, StartLight);
    MarkDirty(StartupChanges);
}

void Application::MarkDirty(DirtyFlags bits) {
    const DirtyFlags newlySet = bits & ~dirty;
    dirty |= bits;
    // A window that does not exist yet is not invalidated; the window
    // manager paints it when the first layout shows it.
    if ((newlySet & PaletteDirty) != 0 && palette.window != nullptr) {
        desktop->Invalidate(palette.window, nullptr);
    }
    if ((newlySet & ViewDirty) != 0 && view.window != nullptr) {
        desktop->Invalidate(view.window, nullptr);
    }
}

void Application::Update() {
    if ((dirty & ShadesDirty) != 0) {
        RebuildColourScheme(colours, camera.Light());
        dirty &= ~ShadesDirty;
    }
    if ((dirty & ProjectionsDirty) != 0) {
        palette.UpdatePaletteProjection(camera.Angles());
        view.UpdateViewProjection(camera.Angles(), camera.Framing());
        dirty &= ~ProjectionsDirty;
    }
    if ((dirty & CursorDirty) != 0) {
        editing.RefreshCursor(document.History(), view.projection, camera.Angles(), camera.Shown());
        dirty &= ~CursorDirty;
    }
    const gfx::Rect band = editing.BandRect();
    const gfx::Rect* shownBand = editing.Banding() ? &band : nullptr;
    if ((dirty & ViewImageDirty) != 0) {
        // Marks of blocks that went with the last change are not drawn; a
        // change of the model always draws the whole picture.
        editing.FollowModel();
        view.RenderModelView(colours, editing.Cursor(), ShownLevelCount(), &editing.Selected(), shownBand);
        dirty &= ~(ViewImageDirty | CursorImageDirty);
    } else if ((dirty & CursorImageDirty) != 0) {
        const gfx::Rect part =
            view.RenderCursorChange(colours, editing.Cursor(), ShownLevelCount(), &editing.Selected(), shownBand);
        dirty &= ~CursorImageDirty;
        // A view that waits to be painted whole needs no part of it asked for.
        if (!part.IsEmpty() && view.window != nullptr && (dirty & ViewDirty) == 0) {
            desktop->Invalidate(view.window, &part);
        }
    }
    RefreshStatusBar();
}

void Application::UpdateAfter(DirtyFlags changes) {
    MarkDirty(changes);
    Update();
    document.TellJournalFailure();
}

bool Application::Take(const Outcome& outcome) {
    if (outcome.changes != 0) {
        UpdateAfter(outcome.changes);
    } else {
        RefreshStatusBar();
    }
    return outcome.done;
}

bool Application::UpdateIfChanged(DirtyFlags changes) {
    if (changes == 0) {
        return false;
    }
    UpdateAfter(changes);
    return true;
}

void Application::ChangeElevation(AnglesOf which, std::int32_t delta) {
    UpdateIfChanged(camera.ChangeElevation(which, delta));
}

void Application::ChangeAzimuth(AnglesOf which, std::int32_t delta) {
    UpdateIfChanged(camera.ChangeAzimuth(which, delta));
}

void Application::DestroyChildWindows() {
    if (palette.window != nullptr) {
        desktop->DestroyChild(palette.window);
        palette.window = nullptr;
    }
    if (view.window != nullptr) {
        desktop->DestroyChild(view.window);
        view.window = nullptr;
    }
}

void Application::ReleaseResources() {
    colours.highlightBrush.Reset();
    colours.backgroundBrush.Reset();
    view.image.Release();
    palette.cellImage.Release();
}
