// The real parts that Vimo's shapes and colours stand for: one table of the
// LDraw part, the brick shop's part number and the parts database's
// (Rebrickable's) part number of each shape, the facts of each LDraw part
// that its placement rests on, and the colour codes of all three.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block.h"

// Directions in which a part's slopes fall, as bits.
constexpr std::uint32_t FallsMinusX = 1;
constexpr std::uint32_t FallsPlusX = 2;
constexpr std::uint32_t FallsMinusZ = 4;
constexpr std::uint32_t FallsPlusZ = 8;

constexpr int MaxPartStuds = 8;

// What an LDraw part's own file says about it, in LDraw units in the part's
// frame (origin and axes as the file has them, -Y up): the rectangle that
// it covers, seen from above; the centres of the studs on its top; the
// directions in which its slopes fall.
struct PartFacts {
    std::int32_t minX;
    std::int32_t maxX;
    std::int32_t minZ;
    std::int32_t maxZ;
    std::int32_t studCount;
    std::int32_t studs[MaxPartStuds][2];  // (X, Z)
    std::uint32_t falls;
};

struct PartMapping {
    const char* ldrawPart;        // the part's file name without ".dat"
    const char* shopPart;         // the brick shop's catalogue number
    const char* rebrickablePart;  // the parts database's part number
    PartFacts facts;
    // Quarter turns of the part (each the turn a block's rotation makes)
    // that bring it into the unturned shape's place.
    std::int32_t turn;
    // Null when the part has the shape's form; otherwise how the part, the
    // nearest there is, differs from it.
    const char* nearestNote;
    bool sameStuds;  // the part's studs stand where the shape's do
};

struct ColourCodes {
    const char* name;  // Vimo's own name of the colour
    std::int32_t ldraw;
    std::int32_t shop;
    std::int32_t rebrickable;
};

extern const PartMapping partMappings[ShapeCount];
// Whether another shape is built as the same LDraw part as shape.
bool SharesLdrawPart(int shape);
extern const ColourCodes colourCodes[BlockColourCount];
