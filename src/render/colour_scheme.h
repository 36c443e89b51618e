// The colours of all drawing: four fixed colours, the baseplate and 45 face
// shades lit by the light, and two ready-made brushes.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block.h"
#include "render/draw_tools.h"
#include "render/projection.h"

constexpr int ShadeCount = FaceClassCount * BlockColourCount;  // face class + 9 x colour number
constexpr int SchemeSlotCount = 50;                            // edge, background, highlight, cursor, baseplate, shades

extern const Colour blockColours[BlockColourCount];

struct ColourScheme {
    Colour edgeColour;
    Colour backgroundColour;
    Colour highlightColour;
    Colour cursorColour;
    Colour baseplateColour;
    Colour shades[ShadeCount];
    // The outline of a ghost block that could not stand where it is; not a
    // slot of the file picture's scheme, whose pictures have no cursor.
    Colour refusedColour;
    BrushSlot backgroundBrush;
    BrushSlot highlightBrush;  // destroyed first

    // Colour slot 0..49 in the order of the fields above.
    Colour SlotColour(int slot) const;
    void SetSlotColour(int slot, Colour value);
};

void RebuildColourScheme(ColourScheme& scheme, const ViewAngles& light);
// The scheme of a model file's picture: colour s (1..49) becomes grey 4s, so
// drawn pixels hold 4s; the edge colour is the null tool. Makes the
// background and highlight brushes.
void MakeIndexColourScheme(ColourScheme& scheme);
double FaceBrightness(const ViewAngles& light, int faceClass);
Colour ScaleColour(Colour colour, std::int32_t k);
