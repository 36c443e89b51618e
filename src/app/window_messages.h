// The window messages and key bits that the mouse handling reads, with the
// numbers the window manager gives them, and the message record the shell
// hands over. The names are the program's own so that this header can sit
// next to the platform's headers.
#pragma once

#include <cstdint>

#include "gfx/handles.h"

constexpr std::uint32_t MouseMoveMessage = 0x0200;         // WM_MOUSEMOVE
constexpr std::uint32_t LeftButtonDownMessage = 0x0201;    // WM_LBUTTONDOWN
constexpr std::uint32_t LeftButtonUpMessage = 0x0202;      // WM_LBUTTONUP
constexpr std::uint32_t LeftButtonDoubleMessage = 0x0203;  // WM_LBUTTONDBLCLK, never routed
constexpr std::uint32_t RightButtonDownMessage = 0x0204;   // WM_RBUTTONDOWN
constexpr std::uint32_t RightButtonUpMessage = 0x0205;     // WM_RBUTTONUP
constexpr std::uint32_t MouseWheelMessage = 0x020A;        // WM_MOUSEWHEEL
constexpr std::uint32_t MouseLeaveMessage = 0x02A3;        // WM_MOUSELEAVE

constexpr std::uint32_t ShiftKeyBit = 0x0004;    // MK_SHIFT
constexpr std::uint32_t ControlKeyBit = 0x0008;  // MK_CONTROL

constexpr std::int32_t WheelDelta = 120;  // one notch of the wheel

// A message as the message loop retrieved it.
struct MouseMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// True for the messages that the message loop hands to RouteMouseMessage.
inline bool IsRoutedMouseMessage(std::uint32_t message) {
    return message == MouseMoveMessage || message == LeftButtonDownMessage || message == LeftButtonUpMessage ||
           message == RightButtonDownMessage || message == RightButtonUpMessage ||
           message == MouseWheelMessage || message == MouseLeaveMessage;
}

// lParam of a mouse message from a client point, as the window manager packs it.
inline std::intptr_t PackPoint(std::int32_t x, std::int32_t y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 |
                                      (static_cast<std::uint32_t>(x) & 0xFFFF));
}
