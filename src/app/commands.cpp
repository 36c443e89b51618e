// The menu and accelerator commands: one table of them, each row with its
// handler and its menu item's state.
#include "app/application.h"

#include "app/command_ids.h"
#include "model/model.h"

namespace {

// A command as its handler is called: which one, and its step of a turn. A
// held arrow key repeats, so an accelerator turns the camera and the light
// by less than the menu.
struct CommandCall {
    std::uint32_t id;
    std::int32_t step;
};

// One command: what it does, and whether its menu item can be chosen and
// shows a check mark. A command that can open a box or a dialog hides the
// build cursor first, so that no cursor is left standing under it.
struct CommandRow {
    std::uint32_t id;
    bool hidesCursor;
    void (*run)(Application& app, CommandCall call);
    CommandState (*state)(const Application& app);  // null: always enabled, never checked
};

// A row's second column.
constexpr bool HidesCursor = true;
constexpr bool KeepsCursor = false;

CommandState Enabled(bool enabled) { return CommandState{enabled, false}; }
CommandState Checked(bool checked) { return CommandState{true, checked}; }

// The handlers that serve several rows, each by the row's id.
void Export(Application& app, CommandCall call) { app.ExportModel(call.id); }
void Import(Application& app, CommandCall call) { app.ImportModel(call.id); }
void TurnToPreset(Application& app, CommandCall call) { app.TurnToPreset(call.id); }

// Ctrl + arrows move the selection one cell as the arrow shows on the
// screen, Ctrl + Page Up and Page Down one level.
void MoveSelection(Application& app, std::int32_t screenX, std::int32_t screenY, std::int32_t levels) {
    app.Take(app.editing.MoveSelection(app.document.History(), app.camera.Angles().azimuth, screenX, screenY, levels,
                                       app.camera.Shown()));
}

// The operations on the selection can be chosen while there is one.
CommandState WithSelection(const Application& app) { return Enabled(!app.editing.Selected().Empty()); }

const CommandRow commandRows[] = {
    // File
    {CommandNew, HidesCursor, [](Application& app, CommandCall) { app.NewModel(); }, nullptr},
    {CommandOpen, HidesCursor, [](Application& app, CommandCall) { app.OpenModel(); }, nullptr},
    {CommandSave, HidesCursor, [](Application& app, CommandCall) { app.SaveModel(false); }, nullptr},
    {CommandSaveAs, HidesCursor, [](Application& app, CommandCall) { app.SaveModel(true); }, nullptr},
    {CommandImportVoxels, HidesCursor, Import, nullptr},
    {CommandImportLdraw, HidesCursor, Import, nullptr},
    {CommandExportPartsList, HidesCursor, Export, nullptr},
    {CommandExportRebrickable, HidesCursor, Export, nullptr},
    {CommandExportWantedList, HidesCursor, Export, nullptr},
    {CommandExportLdraw, HidesCursor, Export, nullptr},
    {CommandExportStl, HidesCursor, Export, nullptr},
    {CommandExportObj, HidesCursor, Export, nullptr},
    {CommandExportGltf, HidesCursor, Export, nullptr},
    {CommandExportSteps, HidesCursor, Export, nullptr},
    {CommandExportPicture, HidesCursor, Export, nullptr},
    {CommandExit, HidesCursor,
     [](Application& app, CommandCall) {
         if (app.document.ConfirmDiscard(app.camera)) {
             app.document.GiveUp();
             app.desktop->PostQuit(0);
         }
     },
     nullptr},
    // Edit
    {CommandUndo, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.UndoStep(app.document.History())); },
     [](const Application& app) { return Enabled(app.document.History().CanUndo()); }},
    {CommandRedo, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.RedoStep(app.document.History())); },
     [](const Application& app) { return Enabled(app.document.History().CanRedo()); }},
    {CommandCut, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.CutSelection(app.document.History(), app.frame, app.camera.Angles(), app.camera.Light()));
     },
     WithSelection},
    {CommandCopy, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.CopySelection(app.frame, app.camera.Angles(), app.camera.Light()));
     },
     WithSelection},
    {CommandPaste, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.PasteFromClipboard(app.frame)); },
     [](const Application& app) { return Enabled(app.desktop->ClipboardHasGroup()); }},
    {CommandDelete, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.DeleteSelection(app.document.History())); },
     WithSelection},
    {CommandSelectAll, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.SelectAll(app.camera.Shown())); },
     [](const Application&) { return Enabled(TotalBlockCount() > 0); }},
    {CommandTurnSelection, KeepsCursor,
     [](Application& app, CommandCall) { app.Take(app.editing.TurnSelection(app.document.History())); }, WithSelection},
    {CommandMirrorX, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.MirrorSelection(app.document.History(), MirrorAxis::X));
     },
     WithSelection},
    {CommandMirrorY, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.MirrorSelection(app.document.History(), MirrorAxis::Y));
     },
     WithSelection},
    {CommandPaintSelection, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.PaintSelection(app.document.History(), app.PaletteColour()));
     },
     [](const Application& app) {
         return Enabled(!app.editing.Selected().Empty() && app.PaletteColour() != NoColour);
     }},
    {CommandMergeBricks, KeepsCursor,
     [](Application& app, CommandCall) {
         app.Take(app.editing.MergeSelection(app.document.History(), app.camera.Shown()));
     },
     WithSelection},
    {CommandMoveLeft, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, -1, 0, 0); }, WithSelection},
    {CommandMoveRight, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, 1, 0, 0); }, WithSelection},
    {CommandMoveUp, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, 0, -1, 0); }, WithSelection},
    {CommandMoveDown, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, 0, 1, 0); }, WithSelection},
    {CommandMoveLevelUp, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, 0, 0, 1); },
     WithSelection},
    {CommandMoveLevelDown, KeepsCursor, [](Application& app, CommandCall) { MoveSelection(app, 0, 0, -1); },
     WithSelection},
    {CommandEscape, KeepsCursor, [](Application& app, CommandCall) { app.Take(app.editing.Escape()); }, nullptr},
    // View: the camera and the light
    {CommandCameraUp, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeElevation(AnglesOf::Camera, call.step); }, nullptr},
    {CommandCameraDown, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeElevation(AnglesOf::Camera, -call.step); }, nullptr},
    {CommandCameraLeft, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeAzimuth(AnglesOf::Camera, call.step); }, nullptr},
    {CommandCameraRight, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeAzimuth(AnglesOf::Camera, -call.step); }, nullptr},
    {CommandLightUp, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeElevation(AnglesOf::Light, call.step); }, nullptr},
    {CommandLightDown, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeElevation(AnglesOf::Light, -call.step); }, nullptr},
    {CommandLightLeft, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeAzimuth(AnglesOf::Light, call.step); }, nullptr},
    {CommandLightRight, KeepsCursor,
     [](Application& app, CommandCall call) { app.ChangeAzimuth(AnglesOf::Light, -call.step); }, nullptr},
    // View: aiming, zoom and framing, the presets, the levels, the status bar
    {CommandAimAtSurface, KeepsCursor,
     [](Application& app, CommandCall) { app.AimAtSurface(!app.editing.AimsAtSurface()); },
     [](const Application& app) { return Checked(app.editing.AimsAtSurface()); }},
    {CommandZoomIn, KeepsCursor, [](Application& app, CommandCall) { app.ZoomView(1); },
     [](const Application& app) { return Enabled(app.camera.CanZoomIn()); }},
    {CommandZoomOut, KeepsCursor, [](Application& app, CommandCall) { app.ZoomView(-1); },
     [](const Application& app) { return Enabled(app.camera.CanZoomOut()); }},
    {CommandFitModel, KeepsCursor, [](Application& app, CommandCall) { app.FitModelInView(); },
     [](const Application& app) { return Enabled(!app.camera.IsFramed(app.view, model)); }},
    {CommandResetView, KeepsCursor, [](Application& app, CommandCall) { app.ResetView(); },
     [](const Application& app) { return Enabled(!app.camera.IsReset()); }},
    {CommandPresetFront, KeepsCursor, TurnToPreset, nullptr},
    {CommandPresetRight, KeepsCursor, TurnToPreset, nullptr},
    {CommandPresetBack, KeepsCursor, TurnToPreset, nullptr},
    {CommandPresetLeft, KeepsCursor, TurnToPreset, nullptr},
    {CommandPresetTop, KeepsCursor, TurnToPreset, nullptr},
    {CommandPresetStart, KeepsCursor, TurnToPreset, nullptr},
    {CommandCutAwayAbove, KeepsCursor, [](Application& app, CommandCall) { app.CutAwayLevel(); },
     [](const Application& app) { return Enabled(app.camera.Shown().CanCutAway(model)); }},
    {CommandShowMoreLevels, KeepsCursor, [](Application& app, CommandCall) { app.ShowMoreLevels(); },
     [](const Application& app) { return Enabled(!app.camera.Shown().AllShown()); }},
    {CommandShowAllLevels, KeepsCursor, [](Application& app, CommandCall) { app.ShowAllLevels(); },
     [](const Application& app) { return Enabled(!app.camera.Shown().AllShown()); }},
    {CommandStatusBar, KeepsCursor, [](Application& app, CommandCall) { app.ShowStatusBar(!app.status.Shown()); },
     [](const Application& app) { return Checked(app.status.Shown()); }},
    // Help
    {CommandKeyboardAndMouse, HidesCursor,
     [](Application& app, CommandCall) { app.desktop->RunKeyboardAndMouseBox(app.instance, app.frame); }, nullptr},
    {CommandAbout, HidesCursor,
     [](Application& app, CommandCall) { app.desktop->RunAboutBox(app.instance, app.frame); }, nullptr},
};

const CommandRow* RowOf(std::uint32_t id) {
    for (const CommandRow& row : commandRows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The File menu's recent files, a range of ids from the newest.
bool IsRecentFile(std::uint32_t id) { return id >= CommandRecentFile && id < CommandRecentFile + RecentFileCapacity; }

}  // namespace

void Application::OnCommand(std::uint32_t id, CommandSource source) {
    if (const CommandRow* row = RowOf(id)) {
        if (row->hidesCursor) HideCursor();
        row->run(*this, CommandCall{id, source == CommandSource::Accelerator ? 3 : 9});
    } else if (IsRecentFile(id)) {
        OpenRecentFile(static_cast<std::int32_t>(id - CommandRecentFile));
    }
}

CommandState Application::StateOfCommand(std::uint32_t id) const {
    const CommandRow* row = RowOf(id);
    return row != nullptr && row->state != nullptr ? row->state(*this) : CommandState{true, false};
}

void Application::OnMenuHighlight(std::uint32_t id) {
    const RecentFiles& recent = document.Recent();
    const bool listed = IsRecentFile(id) && static_cast<std::int32_t>(id - CommandRecentFile) < recent.count;
    status.ShowNote(listed ? recent.paths[id - CommandRecentFile] : nullptr);
}
