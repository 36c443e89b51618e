// Mouse messages decoded into the logic's input: the client point from the
// packed low and high words of lParam, the keys and buttons from wParam (Alt,
// which wParam does not carry, from the key state as of the message), and
// the wheel's turn in whole notches of 120 (a remainder is dropped).
#include "mouse_input.h"

namespace {

constexpr int WheelNotch = 120;

std::int32_t LowWordSigned(std::uintptr_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

std::int32_t HighWordSigned(std::uintptr_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((value >> 16) & 0xFFFF));
}

bool KindOf(UINT message, MouseEventKind& kind) {
    switch (message) {
    case WM_MOUSEMOVE:
        kind = MouseEventKind::Move;
        return true;
    case WM_LBUTTONDOWN:
        kind = MouseEventKind::LeftDown;
        return true;
    case WM_LBUTTONUP:
        kind = MouseEventKind::LeftUp;
        return true;
    case WM_RBUTTONDOWN:
        kind = MouseEventKind::RightDown;
        return true;
    case WM_RBUTTONUP:
        kind = MouseEventKind::RightUp;
        return true;
    case WM_MBUTTONDOWN:
        kind = MouseEventKind::MiddleDown;
        return true;
    case WM_MBUTTONUP:
        kind = MouseEventKind::MiddleUp;
        return true;
    case WM_MOUSEWHEEL:
        kind = MouseEventKind::Wheel;
        return true;
    default:
        return false;
    }
}

}  // namespace

bool DecodeMouseMessage(const MSG& message, HWND view, MouseInput& input) {
    MouseEventKind kind = MouseEventKind::Move;
    if (!KindOf(message.message, kind)) {
        return false;
    }
    const std::uintptr_t keys = static_cast<std::uintptr_t>(message.wParam) & 0xFFFF;
    input = MouseInput{};
    input.window = ToWindowHandle(message.hwnd);
    input.kind = kind;
    input.keys = MouseKeys{(keys & MK_SHIFT) != 0,   (keys & MK_CONTROL) != 0, (keys & MK_LBUTTON) != 0,
                           (keys & MK_RBUTTON) != 0, (keys & MK_MBUTTON) != 0, GetKeyState(VK_MENU) < 0};
    const std::uintptr_t packed = static_cast<std::uintptr_t>(message.lParam);
    input.point = gfx::Point{LowWordSigned(packed), HighWordSigned(packed)};
    if (kind == MouseEventKind::Wheel) {
        input.wheelSteps = HighWordSigned(static_cast<std::uintptr_t>(message.wParam)) / WheelNotch;
        // The wheel's point is on the screen.
        POINT pointer{input.point.x, input.point.y};
        if (view != nullptr && ScreenToClient(view, &pointer) != 0) {
            input.point = gfx::Point{pointer.x, pointer.y};
        } else {
            input.point = gfx::Point{-1, -1};  // outside the view
        }
    }
    return true;
}
