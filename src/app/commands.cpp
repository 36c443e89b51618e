// The menu and accelerator commands.
#include "app/application.h"

#include "app/command_ids.h"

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
    default:
        break;
    }
}
