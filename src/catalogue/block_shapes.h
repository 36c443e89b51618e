// The 17 block shapes, built once at start-up from their compact definitions
// into faces, extents, turned footprints and per-quadrant face orders.
#pragma once

#include <cstdint>

constexpr int ShapeCount = 17;
// Face classes: 0 top; 1 to 4 sides facing -x, +y, +x, -y; 5 to 8 slopes
// facing the same ways and up.
constexpr int FaceClassCount = 9;
constexpr int MaxFaces = 9;
constexpr int MaxFaceVertices = 6;
constexpr int FaceSlotBytes = 6;
constexpr int FootprintOffset = MaxFaces * FaceSlotBytes;  // byte 54
constexpr int FootprintChars = 8;

// One definition: nine face slots of six vertex bytes, eight footprint
// characters (row y = 1 first, then row y = 0) and a closing zero.
struct ShapeDefinition {
    std::uint8_t bytes[FootprintOffset + FootprintChars + 1];
};
static_assert(sizeof(ShapeDefinition) == 63, "a shape definition is 63 bytes");

extern const ShapeDefinition shapeDefinitions[ShapeCount];

struct ShapeVertex {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
};

struct ShapeFace {
    ShapeVertex vertices[MaxFaceVertices];
    std::int32_t vertexCount;
    std::int32_t faceClass;  // -1..8
    double centreX;
    double centreY;
};

struct BlockShape {
    std::int32_t index;
    ShapeFace faces[MaxFaces];
    std::int32_t faceCount;
    std::int32_t extentX;
    std::int32_t extentY;
    std::int32_t faceOrder[4][MaxFaces];  // per view quadrant, back to front
    std::int32_t footprint[4][16];        // per rotation; cell (a, b) at 4a + b
    bool hasStudlessCells;
};

extern BlockShape blockShapes[ShapeCount];

struct CellExtents {
    std::int32_t x;
    std::int32_t y;
};

void CompileShape(const ShapeDefinition& definition, std::int32_t number, BlockShape& shape);
void CompileFace(const std::uint8_t* slot, ShapeFace& face);
ShapeVertex DecodeVertex(std::uint8_t vertex);
std::int32_t ClassifyFace(const ShapeFace& face);
void BuildFaceOrder(BlockShape& shape, int quadrant, double viewX, double viewY);
CellExtents TurnedExtents(const BlockShape& shape, int rotation);
