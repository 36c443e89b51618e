// The Windows entry of Vimo: registers the frame window class, opens the
// frame maximised and runs the message loop until the frame is closed. The
// process exit code is the quit message's value (0 after closing the frame,
// and 0 when the frame cannot be created).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

const char* const FrameClassName = "VimoFrameWindow";
const char* const FrameTitle = "Vimo by Orlek";

LRESULT OnFrameDestroy() {
    PostQuitMessage(0);
    return 0;
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        return OnFrameDestroy();
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterFrameClass(HINSTANCE instance) {
    WNDCLASSA frameClass = {};
    frameClass.lpfnWndProc = FrameProcedure;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    frameClass.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    frameClass.lpszClassName = FrameClassName;
    return RegisterClassA(&frameClass) != 0;
}

int RunMessageLoop() {
    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!RegisterFrameClass(instance)) {
        return 0;
    }
    HWND frame = CreateWindowExA(0, FrameClassName, FrameTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                 nullptr, instance, nullptr);
    if (frame == nullptr) {
        return 0;
    }
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    UpdateWindow(frame);
    return RunMessageLoop();
}
