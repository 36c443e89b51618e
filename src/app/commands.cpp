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

bool Application::UndoStep() {
    if (!editHistory.Undo()) return false;
    UpdateAfter(CursorChanges);
    return true;
}

bool Application::RedoStep() {
    if (!editHistory.Redo()) return false;
    UpdateAfter(CursorChanges);
    return true;
}
