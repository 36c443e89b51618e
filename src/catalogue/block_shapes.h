// The 17 block shapes, built once at start-up from their compact definitions
// into faces, extents, turned footprints and per-quadrant face orders, and
// the turn of a shape's corners and face classes with a placed block.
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
// Each shape's own name, as the status bar, the parts lists and the building
// steps say it: "box 1 x 1", "ridge end 2 x 1".
extern const char* const shapeNames[ShapeCount];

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
    // Its faces are the sides and the top of its box, so that its picture
    // fills the picture of the box.
    bool isPlainBox;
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

// A corner of the shape turned by rotation 0..3 quarter turns: (x, y) goes
// to (y, EX - x) at each, so the turned shape fills 0..EX by 0..EY for even
// rotations and 0..EY by 0..EX for odd ones. Called for every corner drawn,
// so it is inline.
inline void RotateVertex(const BlockShape& shape, const ShapeVertex& vertex, int rotation, std::int32_t& x,
                         std::int32_t& y) {
    switch (rotation) {
    case 1:
        x = vertex.y;
        y = shape.extentX - vertex.x;
        break;
    case 2:
        x = shape.extentX - vertex.x;
        y = shape.extentY - vertex.y;
        break;
    case 3:
        x = shape.extentY - vertex.y;
        y = vertex.x;
        break;
    default:
        x = vertex.x;
        y = vertex.y;
        break;
    }
}

// The class of a face after the same turn: the top stays, and each quarter
// turn moves a side or a slope facing -x to +y, +y to +x, +x to -y and -y to -x.
inline int RotateFaceClass(int faceClass, int rotation) {
    if (faceClass == 0) return 0;
    const int m = faceClass - 1;
    return (m & ~3) + (m + rotation) % 4 + 1;
}
