// The program's entry: the frame always opens maximised, whatever the
// start-up information asks for, and the process ends with the exit code of
// the run.
#include "run_application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ExitProcess(static_cast<UINT>(RunApplication(GetModuleHandleA(nullptr), SW_SHOWMAXIMIZED)));
}
