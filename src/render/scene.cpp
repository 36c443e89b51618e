// Scene drawing by the painter's method. Whatever is drawn later covers what
// was drawn earlier, so the picture rests on the orders used here: levels from
// the bottom up, each level's blocks in its draw order for the view quadrant,
// each block's faces in its shape's face order, then the level's studs.
#include "render/scene.h"

#include "base/assert.h"

namespace {

constexpr int GhostLevel = LevelCount;  // the ghost block floats above the highest level
constexpr double StudInset = 0.5;

// The footprint cell (a, b) of a turned shape.
inline bool HasStud(const BlockShape& shape, int rotation, int a, int b) {
    return shape.footprint[rotation][4 * a + b] == 'o';
}

}  // namespace

int RotateFaceClass(int faceClass, int rotation) {
    if (faceClass == 0) return 0;
    const int m = faceClass - 1;
    return (m & ~3) + (m + rotation) % 4 + 1;
}

void RotateVertex(const BlockShape& shape, const ShapeVertex& vertex, int rotation, std::int32_t& x,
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

void ProjectFace(const Projection& projection, const BlockShape& shape, const ShapeFace& face,
                 const Vector& position, int rotation, gfx::Point* points) {
    for (int v = 0; v < face.vertexCount; ++v) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        RotateVertex(shape, face.vertices[v], rotation, x, y);
        const WindowPoint w =
            ProjectPoint(projection, x + position.x, y + position.y, face.vertices[v].z + position.z);
        points[v] = gfx::Point{w.x, w.y};
    }
}

int CollectVisibleFaces(const Projection& projection, const BlockShape& shape, const Vector& position,
                        int rotation, gfx::Point* points, std::int32_t* cornerCounts,
                        std::int32_t* classes) {
    const int q = (projection.quadrant - rotation + 4) % 4;
    int collected = 0;
    for (int i = 0; i < shape.faceCount; ++i) {
        const ShapeFace& face = shape.faces[shape.faceOrder[q][i]];
        if (face.faceClass < 0 || face.faceClass >= FaceClassCount) continue;  // no direction: never drawn
        const int c = RotateFaceClass(face.faceClass, rotation);
        if (!projection.faceVisible[c]) continue;
        ProjectFace(projection, shape, face, position, rotation, points);
        points += face.vertexCount;
        cornerCounts[collected] = face.vertexCount;
        classes[collected] = c;
        ++collected;
    }
    return collected;
}

void DrawStud(const Projection& projection, DrawTarget& target, const Vector& centre) {
    const Projection& p = projection;
    const double cx = p.xFromY * centre.y + p.xFromX * centre.x + p.xOrigin;
    const double cy = p.yFromZ * centre.z + p.yFromX * centre.x + p.yFromY * centre.y + p.yOrigin;
    const std::int32_t left = TruncateToInt(cx - p.studWidth * 0.5 + 0.5);
    const std::int32_t top = TruncateToInt(cy - p.studHeight * 0.5 + 0.5);
    if (p.studHeight <= 1) {
        gfx::Ellipse(target.dc, left, top - 1, left + p.studWidth, top + 1);
    } else {
        gfx::Ellipse(target.dc, left, top, left + p.studWidth, top + p.studHeight);
    }
}

// The studs on top of a turned shape whose lowest cell is at position,
// drawn with the pen only.
void DrawStuds(const Projection& projection, DrawTarget& target, const BlockShape& shape, int rotation,
               const Vector& position) {
    const CellExtents cells = TurnedExtents(shape, rotation);
    for (int i = 0; i < cells.x; ++i) {
        for (int j = 0; j < cells.y; ++j) {
            if (!HasStud(shape, rotation, i, j)) continue;
            target.UseBrush(NullTool);
            DrawStud(projection, target,
                     Vector{i + position.x + StudInset, j + position.y + StudInset, position.z + 1});
        }
    }
}

void DrawBlock(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const BlockShape& shape, const Vector& position, int rotation, int colour,
               bool withStuds) {
    VIMO_ASSERT(colour >= 0 && colour < BlockColourCount);
    VIMO_ASSERT(rotation >= 0 && rotation <= 3);
    if (colour < 0 || colour >= BlockColourCount || rotation < 0 || rotation > 3) return;

    gfx::Point points[MaxFacePoints];
    std::int32_t cornerCounts[MaxFaces];
    std::int32_t classes[MaxFaces];
    const int n = CollectVisibleFaces(projection, shape, position, rotation, points, cornerCounts, classes);

    const Colour* shades = scheme.shades + FaceClassCount * colour;
    const gfx::Point* corners = points;
    for (int f = 0; f < n; ++f) {
        target.UseBrush(shades[classes[f]]);
        gfx::Polygon(target.dc, corners, cornerCounts[f]);
        corners += cornerCounts[f];
    }

    if (withStuds) DrawStuds(projection, target, shape, rotation, position);
}

void DrawBaseplate(const Projection& projection, DrawTarget& target, const Vector& origin,
                   std::int32_t sizeX, std::int32_t sizeY) {
    const Vector corners[4] = {
        origin,
        Vector{origin.x, origin.y + sizeY, origin.z},
        Vector{origin.x + sizeX, origin.y + sizeY, origin.z},
        Vector{origin.x + sizeX, origin.y, origin.z},
    };
    gfx::Point points[4];
    for (int k = 0; k < 4; ++k) {
        const WindowPoint w = ProjectPoint(projection, corners[k].x, corners[k].y, corners[k].z);
        points[k] = gfx::Point{w.x, w.y};
    }
    gfx::Polygon(target.dc, points, 4);
}

void DrawLayer(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const ModelLayer& layer) {
    const int count = layer.count;
    if (count < 1) return;
    target.UsePen(scheme.edgeColour);
    const double z = layer.blocks[0].Level();

    const std::uint16_t* order = layer.drawOrders[projection.quadrant & 3];
    for (int k = 0; k < count; ++k) {
        const int number = order[k];
        VIMO_ASSERT(number >= 1 && number <= count);
        if (number < 1 || number > count) continue;  // not a block of this layer
        const Block block = layer.blocks[number - 1];
        VIMO_ASSERT(block.Shape() < ShapeCount);
        if (block.Shape() >= ShapeCount) continue;
        DrawBlock(projection, target, scheme, blockShapes[block.Shape()],
                  Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), z},
                  block.Rotation(), block.Colour(), false);
    }

    // The level's studs, after all of its blocks: the next level's blocks
    // cover those that lie behind them.
    target.UseBrush(NullTool);
    for (int k = 0; k < count; ++k) {
        const Block block = layer.blocks[k];
        if (block.Shape() >= ShapeCount) continue;
        DrawStuds(projection, target, blockShapes[block.Shape()], block.Rotation(),
                  Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), z});
    }
}

void DrawCursorOutline(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                       const ColourScheme& scheme) {
    const double x0 = cursor.cellX;
    const double y0 = cursor.cellY;
    const double x1 = x0 + cursor.extentX;
    const double y1 = y0 + cursor.extentY;
    const double z = cursor.level;
    const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    gfx::Point points[5];
    for (int k = 0; k < 5; ++k) {
        const WindowPoint w = ProjectPoint(projection, corners[k][0], corners[k][1], z);
        points[k] = gfx::Point{w.x, w.y};
    }
    target.UsePen(scheme.cursorColour);
    gfx::Polyline(target.dc, points, 5);
}

void DrawGhostBlock(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                    const ColourScheme& scheme) {
    if (cursor.shape == nullptr) return;
    target.UsePen(scheme.cursorColour);
    DrawBlock(projection, target, scheme, *cursor.shape,
              Vector{static_cast<double>(cursor.cellX), static_cast<double>(cursor.cellY),
                     static_cast<double>(GhostLevel)},
              cursor.rotation, cursor.colour, true);
}

void DrawScene(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const BuildCursor* cursor) {
    // Held for the whole scene and played on return from the front back, so
    // that faces and studs which later ones cover are never drawn.
    const gfx::HeldDrawing held(target.dc);
    gfx::FillRect(target.dc, gfx::Rect{0, 0, target.width, target.height}, scheme.backgroundBrush.handle);
    target.UsePen(scheme.edgeColour);
    target.UseBrush(scheme.baseplateColour);
    DrawBaseplate(projection, target, Vector{0, 0, 0}, GridSize, GridSize);

    if (cursor != nullptr && cursor->visible) {
        for (int i = 0; i < LevelCount; ++i) {
            if (cursor->level == i) DrawCursorOutline(*cursor, projection, target, scheme);
            DrawLayer(projection, target, scheme, model.layers[i]);
            if (i == LevelCount - 1 && cursor->level == LevelCount) {
                DrawCursorOutline(*cursor, projection, target, scheme);
            }
        }
        DrawGhostBlock(*cursor, projection, target, scheme);
        return;
    }
    for (int i = 0; i < LevelCount; ++i) DrawLayer(projection, target, scheme, model.layers[i]);
}
