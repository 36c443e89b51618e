// One Application lives on this function's stack for the whole run. The
// frame holds the palette on the left and the model view on the right; one
// message loop serves all three, handing mouse messages to the Application
// before accelerators and dispatch.
#include "run_application.h"

#include "app/application.h"
#include "app/command_ids.h"
#include "display_scale_win32.h"
#include "journal/journal_files.h"
#include "mouse_input.h"
#include "platform/path_limits.h"
#include "registry_settings.h"
#include "resource_ids.h"
#include "startup_file.h"
#include "win32_desktop.h"
#include "window_procedures.h"

namespace {

void RegisterWindowClasses(HINSTANCE instance) {
    WNDCLASSA frameClass{};
    frameClass.style = CS_HREDRAW | CS_VREDRAW;
    frameClass.lpfnWndProc = FrameWindowProc;
    frameClass.cbWndExtra = ExtraWindowBytes;
    frameClass.hInstance = instance;
    frameClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IconResource));
    frameClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    frameClass.lpszMenuName = MAKEINTRESOURCEA(MenuResource);
    frameClass.lpszClassName = FrameClassName;
    RegisterClassA(&frameClass);

    WNDCLASSA childClass{};
    childClass.lpfnWndProc = ChildWindowProc;
    childClass.cbWndExtra = ExtraWindowBytes;
    childClass.hInstance = instance;
    childClass.hCursor = frameClass.hCursor;
    childClass.lpszClassName = ChildClassName;
    RegisterClassA(&childClass);
}

HWND CreateFrame(Application& app) {
    // Files dropped on it come as WM_DROPFILES.
    return CreateWindowExA(WS_EX_ACCEPTFILES, FrameClassName, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                           CW_USEDEFAULT, MinimumFrameWidth, MinimumFrameHeight, nullptr, nullptr,
                           ToHinstance(app.instance), &app);
}

// A hidden child; the first layout places and shows it.
HWND CreateChild(Application& app) {
    return CreateWindowExA(WS_EX_CLIENTEDGE, ChildClassName, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                           ToHwnd(app.frame), nullptr, ToHinstance(app.instance), &app);
}

int RunMessageLoop(Application& app, HACCEL accelerators) {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) == 1) {
        MouseInput input{};
        if (DecodeMouseMessage(message, input)) {
            app.RouteMouseMessage(input);
        }
        if (TranslateAcceleratorA(ToHwnd(app.frame), accelerators, &message) == 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

HWND CreateMainWindows(Application& app, int showCommand) {
    app.PrepareMainWindows();
    RegisterWindowClasses(ToHinstance(app.instance));

    const HWND frame = CreateFrame(app);
    if (frame == nullptr) {
        return nullptr;
    }
    app.OnFrameCreated(ToWindowHandle(frame));
    app.OnDisplayScale(DisplayScaleAt(WindowDpi(frame)));

    app.palette.CreatePaletteWindow(app, ToWindowHandle(CreateChild(app)));
    app.view.CreateModelView(ToWindowHandle(CreateChild(app)));
    // Before the first picture: the question about a model that an earlier
    // run left unsaved, owned by the frame not shown yet.
    app.OfferRecovery();

    // Maximised, the frame gets its first size message here, which lays out
    // and shows the children and runs the first update. Should a launcher
    // show it at the size it was made instead, no size message follows:
    // the layout is asked for with the client size it has.
    ShowWindow(frame, showCommand);
    RECT client{};
    if (GetClientRect(frame, &client) != 0) {
        app.OnFrameSize(FrameSize{client.right - client.left, client.bottom - client.top, IsIconic(frame) != FALSE});
    }
    return frame;
}

int RunApplication(HINSTANCE instance, int showCommand) {
    Win32Desktop desktop;
    RegistrySettings settings;
    Application app;
    app.InitialiseApplication(ToInstanceHandle(instance), desktop, GetSystemMetrics(SM_CXEDGE),
                              GetSystemMetrics(SM_CYEDGE));
    app.UseSettings(settings);
    char recoveryFolder[MaxPathBytes];
    if (DefaultRecoveryFolder(recoveryFolder, sizeof recoveryFolder)) {
        app.UseRecoveryFolder(recoveryFolder);
    }
    const HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(AcceleratorResource));

    int exitCode = 0;
    if (CreateMainWindows(app, showCommand) != nullptr) {
        char file[MaxPathBytes];
        if (StartupFile(file, sizeof file)) {
            app.OpenNamedModel(file);
        }
        exitCode = RunMessageLoop(app, accelerators);
    }
    FinishRun(app);
    return exitCode;
}

void FinishRun(Application& app) {
    if (app.frame != nullptr) {
        DestroyWindow(ToHwnd(app.frame));  // its WM_DESTROY destroys the children
        app.frame = nullptr;
    }
    app.ReleaseResources();
}
