// The menu and accelerator commands.
#include "app/application.h"

#include "app/command_ids.h"
#include "model/edit_history.h"
#include "model/model.h"

void Application::OnCommand(std::uint32_t id, CommandSource source) {
    // A held arrow key repeats, so an accelerator turns by less than the menu.
    const std::int32_t step = source == CommandSource::Accelerator ? 3 : 9;
    switch (id) {
    case CommandNew:
        HideCursor();
        NewModel();
        break;
    case CommandOpen:
        HideCursor();
        OpenModel();
        break;
    case CommandSave:
        HideCursor();
        SaveModel(false);
        break;
    case CommandSaveAs:
        HideCursor();
        SaveModel(true);
        break;
    case CommandExit:
        HideCursor();
        if (ConfirmDiscard()) {
            journal.End();
            desktop->PostQuit(0);
        }
        break;
    case CommandCameraUp:
        ChangeElevation(camera, step);
        break;
    case CommandCameraDown:
        ChangeElevation(camera, -step);
        break;
    case CommandCameraLeft:
        ChangeAzimuth(camera, step);
        break;
    case CommandCameraRight:
        ChangeAzimuth(camera, -step);
        break;
    case CommandLightUp:
        ChangeElevation(light, step);
        break;
    case CommandLightDown:
        ChangeElevation(light, -step);
        break;
    case CommandLightLeft:
        ChangeAzimuth(light, step);
        break;
    case CommandLightRight:
        ChangeAzimuth(light, -step);
        break;
    case CommandAbout:
        HideCursor();
        desktop->RunAboutBox(instance, frame);
        break;
    case CommandUndo:
        UndoStep();
        break;
    case CommandRedo:
        RedoStep();
        break;
    case CommandAimAtSurface:
        aimAtSurface = !aimAtSurface;
        UpdateAfter(CursorChanges);
        break;
    case CommandZoomIn:
        ZoomView(1);
        break;
    case CommandZoomOut:
        ZoomView(-1);
        break;
    case CommandFitModel:
        FitModelInView();
        break;
    case CommandCut:
        CutSelection();
        break;
    case CommandCopy:
        CopySelection();
        break;
    case CommandPaste:
        PasteFromClipboard();
        break;
    case CommandDelete:
        DeleteSelection();
        break;
    case CommandSelectAll:
        SelectAllBlocks();
        break;
    case CommandTurnSelection:
        TurnSelection();
        break;
    case CommandMirrorX:
        MirrorSelection(MirrorAxis::X);
        break;
    case CommandMirrorY:
        MirrorSelection(MirrorAxis::Y);
        break;
    case CommandPaintSelection:
        PaintSelection();
        break;
    case CommandMoveLeft:
        MoveSelection(-1, 0, 0);
        break;
    case CommandMoveRight:
        MoveSelection(1, 0, 0);
        break;
    case CommandMoveUp:
        MoveSelection(0, -1, 0);
        break;
    case CommandMoveDown:
        MoveSelection(0, 1, 0);
        break;
    case CommandMoveLevelUp:
        MoveSelection(0, 0, 1);
        break;
    case CommandMoveLevelDown:
        MoveSelection(0, 0, -1);
        break;
    case CommandEscape:
        OnEscape();
        break;
    case CommandStatusBar:
        ShowStatusBar(!statusBarShown);
        break;
    case CommandResetView:
        ResetView();
        break;
    case CommandPresetFront:
    case CommandPresetRight:
    case CommandPresetBack:
    case CommandPresetLeft:
    case CommandPresetTop:
    case CommandPresetStart:
        TurnToPreset(id);
        break;
    case CommandCutAwayAbove:
        CutAwayLevel();
        break;
    case CommandShowMoreLevels:
        ShowMoreLevels();
        break;
    case CommandShowAllLevels:
        ShowAllLevels();
        break;
    case CommandExportPartsList:
    case CommandExportWantedList:
    case CommandExportLdraw:
    case CommandExportStl:
    case CommandExportObj:
    case CommandExportSteps:
    case CommandExportPicture:
        HideCursor();
        ExportModel(id);
        break;
    default:
        if (id >= CommandRecentFile && id < CommandRecentFile + RecentFileCapacity) {
            OpenRecentFile(static_cast<std::int32_t>(id - CommandRecentFile));
        }
        break;
    }
}

CommandState Application::StateOfCommand(std::uint32_t id) const {
    switch (id) {
    case CommandUndo:
        return CommandState{editHistory.CanUndo(), false};
    case CommandRedo:
        return CommandState{editHistory.CanRedo(), false};
    case CommandAimAtSurface:
        return CommandState{true, aimAtSurface};
    case CommandZoomIn:
        return CommandState{view.zoomStep < MaxZoomStep, false};
    case CommandZoomOut:
        return CommandState{view.zoomStep > 0, false};
    case CommandCut:
    case CommandCopy:
    case CommandDelete:
    case CommandTurnSelection:
    case CommandMirrorX:
    case CommandMirrorY:
    case CommandMoveLeft:
    case CommandMoveRight:
    case CommandMoveUp:
    case CommandMoveDown:
    case CommandMoveLevelUp:
    case CommandMoveLevelDown:
        return CommandState{!selection.Empty(), false};
    case CommandPaintSelection:
        return CommandState{!selection.Empty() && palette.selectedShape >= 0, false};
    case CommandPaste:
        return CommandState{desktop->ClipboardHasGroup(), false};
    case CommandSelectAll:
        return CommandState{TotalBlockCount() > 0, false};
    case CommandStatusBar:
        return CommandState{true, statusBarShown};
    case CommandFitModel:
        return CommandState{!view.IsFramed(model), false};
    case CommandResetView:
        return CommandState{!view.IsReset(), false};
    case CommandCutAwayAbove:
        return CommandState{shownLevels.CanCutAway(model), false};
    case CommandShowMoreLevels:
    case CommandShowAllLevels:
        return CommandState{!shownLevels.AllShown(), false};
    default:
        return CommandState{true, false};
    }
}

namespace {

// The marks of the blocks that a step just undone or redone took away:
// the blocks it added undone, or those it removed redone. A block that the
// step puts back on the same cell is another block and is not marked.
void UnmarkTaken(Selection& selection, std::int64_t first, std::int64_t last, bool undone) {
    for (std::int64_t e = first; e < last && !selection.Empty(); ++e) {
        const Edit& edit = editHistory.EditAt(e);
        if ((edit.kind == EditKind::Place) == undone) selection.Remove(edit.block);
    }
}

}  // namespace

bool Application::UndoStep() {
    const std::int64_t before = editHistory.currentState;
    if (!editHistory.Undo()) {
        if (editHistory.refusal.Refused()) Refuse(editHistory.refusal);
        return false;
    }
    UnmarkTaken(selection, editHistory.currentState, before, true);
    ClearRefusal();
    UpdateAfter(CursorChanges);
    return true;
}

bool Application::RedoStep() {
    const std::int64_t before = editHistory.currentState;
    if (!editHistory.Redo()) {
        if (editHistory.refusal.Refused()) Refuse(editHistory.refusal);
        return false;
    }
    UnmarkTaken(selection, before, editHistory.currentState, false);
    ClearRefusal();
    UpdateAfter(CursorChanges);
    return true;
}
