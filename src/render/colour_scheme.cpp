// Lighting: one brightness per face class from the light's direction, and the
// colour scheme of fixed colours and lit shades that all drawing uses.
#include "render/colour_scheme.h"

const Colour blockColours[BlockColourCount] = {
    0x000000FF,  // red
    0x00FFFFFF,  // white
    0x00FF0000,  // blue
    0x0000FFFF,  // yellow
    0x00C0C0C0,  // grey
};

namespace {

constexpr Colour EdgeColour = 0x00000000;
constexpr Colour BackgroundColour = 0x02FFE0C0;
constexpr Colour HighlightColour = 0x0200FF00;
constexpr Colour CursorColour = 0x0000FF00;
constexpr Colour BaseplateGreen = 0x0000C000;
constexpr Colour RefusedColour = 0x00FF00FF;  // magenta: no block colour, nor the cursor's green

constexpr double AmbientBrightness = 0.3;
constexpr double DirectBrightness = 0.7;

}  // namespace

Colour ColourScheme::SlotColour(int slot) const {
    switch (slot) {
    case 0:
        return edgeColour;
    case 1:
        return backgroundColour;
    case 2:
        return highlightColour;
    case 3:
        return cursorColour;
    case 4:
        return baseplateColour;
    default:
        break;
    }
    if (slot >= 5 && slot < SchemeSlotCount) return shades[slot - 5];
    return NoTool;
}

void ColourScheme::SetSlotColour(int slot, Colour value) {
    switch (slot) {
    case 0:
        edgeColour = value;
        return;
    case 1:
        backgroundColour = value;
        return;
    case 2:
        highlightColour = value;
        return;
    case 3:
        cursorColour = value;
        return;
    case 4:
        baseplateColour = value;
        return;
    default:
        break;
    }
    if (slot >= 5 && slot < SchemeSlotCount) shades[slot - 5] = value;
}

double FaceBrightness(const ViewAngles& light, int faceClass) {
    const Vector l = DirectionOfAngles(light);
    const Vector n = FaceClassNormal(faceClass);
    double t = -(l.z * n.z + l.y * n.y + l.x * n.x);
    if (!(t >= 0.0)) t = 0.0;
    return t * DirectBrightness + AmbientBrightness;
}

Colour ScaleColour(Colour colour, std::int32_t k) {
    const std::uint32_t bits = static_cast<std::uint32_t>(colour);
    const std::int32_t red = static_cast<std::int32_t>(bits & 0xFF) * k / 256 & 0xFF;
    const std::int32_t green = static_cast<std::int32_t>((bits >> 8) & 0xFF) * k / 256 & 0xFF;
    const std::int32_t blue = static_cast<std::int32_t>((bits >> 16) & 0xFF) * k / 256 & 0xFF;
    return red | green << 8 | blue << 16;
}

void RebuildColourScheme(ColourScheme& scheme, const ViewAngles& light) {
    scheme.edgeColour = EdgeColour;
    scheme.backgroundColour = BackgroundColour;
    scheme.highlightColour = HighlightColour;
    scheme.cursorColour = CursorColour;
    scheme.refusedColour = RefusedColour;
    for (int c = 0; c < FaceClassCount; ++c) {
        const std::int32_t k = TruncateToInt(FaceBrightness(light, c) * 256);
        if (c == 0) scheme.baseplateColour = ScaleColour(BaseplateGreen, k);
        for (int j = 0; j < BlockColourCount; ++j) {
            scheme.shades[c + FaceClassCount * j] = ScaleColour(blockColours[j], k);
        }
    }
    scheme.backgroundBrush.SetColour(scheme.backgroundColour);
    scheme.highlightBrush.SetColour(scheme.highlightColour);
}

void MakeIndexColourScheme(ColourScheme& scheme) {
    scheme.SetSlotColour(0, NullTool);
    for (int s = 1; s < SchemeSlotCount; ++s) scheme.SetSlotColour(s, s * 0x040404);
    scheme.backgroundBrush.SetColour(scheme.SlotColour(1));
    scheme.highlightBrush.SetColour(scheme.SlotColour(2));
}
