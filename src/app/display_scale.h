// The scale the program's windows are drawn at: the DPI of the monitor the
// frame is on (96 is 100 %), and the size of a child window's sunken edge
// and the drag distance at that DPI, as the Windows program measures them.
#pragma once

#include <cstdint>

constexpr std::int32_t BaseDpi = 96;
// The DPIs the program takes: 50 % to 1000 %.
constexpr std::int32_t MinimumDpi = 48;
constexpr std::int32_t MaximumDpi = 960;

// The system's drag distance at 96 DPI, until the display's scale gives its own.
constexpr std::int32_t BaseDragDistance = 4;

struct DisplayScale {
    std::int32_t dpi;
    std::int32_t edgeWidth;
    std::int32_t edgeHeight;
    // The system's drag distance at that DPI: the drag rectangle's width and
    // height, centred on a press, that the pointer leaves when a press
    // becomes a drag.
    std::int32_t dragWidth = BaseDragDistance;
    std::int32_t dragHeight = BaseDragDistance;
};

// A length in pixels at 96 DPI, at dpi: rounded to the nearest pixel,
// halves away from zero.
constexpr std::int32_t ScaledToDpi(std::int32_t pixels, std::int32_t dpi) {
    const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
    const std::int64_t half = BaseDpi / 2;
    return static_cast<std::int32_t>(product >= 0 ? (product + half) / BaseDpi : -((-product + half) / BaseDpi));
}
