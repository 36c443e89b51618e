// A window's DPI, and the edge sizes and the drag distance at a DPI, from the calls that Windows 10
// 1607 brought where user32 has them (looked up at run time, so the program
// still starts on older Windows), else from the screen's DPI.
#include "display_scale_win32.h"

#include "scoped_shell.h"

namespace {

using DpiForWindowCall = UINT(WINAPI*)(HWND);
using MetricsForDpiCall = int(WINAPI*)(int, UINT);

// A user32 function by name, or null. (The cast through void (*)() is the
// one a function pointer may take to any other function type.)
template <typename Call>
Call User32Call(const char* name) {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
    ScreenDc screen;
    const int dpi = screen.Dc() != nullptr ? GetDeviceCaps(screen.Dc(), LOGPIXELSX) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : static_cast<UINT>(BaseDpi);
}

int MetricAt(int metric, UINT dpi) {
    static const MetricsForDpiCall metricsForDpi = User32Call<MetricsForDpiCall>("GetSystemMetricsForDpi");
    if (metricsForDpi != nullptr) {
        return metricsForDpi(metric, dpi);
    }
    return MulDiv(GetSystemMetrics(metric), static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
}

}  // namespace

UINT WindowDpi(HWND window) {
    static const DpiForWindowCall dpiForWindow = User32Call<DpiForWindowCall>("GetDpiForWindow");
    const UINT dpi = dpiForWindow != nullptr ? dpiForWindow(window) : 0;
    return dpi != 0 ? dpi : ScreenDpi();
}

DisplayScale DisplayScaleAt(UINT dpi) {
    return DisplayScale{static_cast<std::int32_t>(dpi), MetricAt(SM_CXEDGE, dpi), MetricAt(SM_CYEDGE, dpi),
                        MetricAt(SM_CXDRAG, dpi), MetricAt(SM_CYDRAG, dpi)};
}
