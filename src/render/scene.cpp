// Scene drawing by the painter's method. Whatever is drawn later covers what
// was drawn earlier, so the picture rests on the orders used here: levels from
// the bottom up, each level's blocks in its draw order for the view quadrant,
// each block's faces in its shape's face order, then the level's studs.
#include "render/scene.h"

#include "base/assert.h"
#include "model/draw_order.h"
#include "render/hidden_blocks.h"

namespace {

constexpr int GhostLevel = LevelCount;  // the ghost block floats above the highest level
constexpr double StudInset = 0.5;

// The footprint cell (a, b) of a turned shape.
inline bool HasStud(const BlockShape& shape, int rotation, int a, int b) {
    return shape.footprint[rotation][4 * a + b] == 'o';
}

}  // namespace

void ProjectFace(const Projection& projection, const BlockShape& shape, const ShapeFace& face, const Vector& position,
                 int rotation, gfx::Point* points) {
    for (int v = 0; v < face.vertexCount; ++v) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        RotateVertex(shape, face.vertices[v], rotation, x, y);
        const WindowPoint w = ProjectPoint(projection, x + position.x, y + position.y, face.vertices[v].z + position.z);
        points[v] = gfx::Point{w.x, w.y};
    }
}

int CollectVisibleFaces(const Projection& projection, const BlockShape& shape, const Vector& position, int rotation,
                        gfx::Point* points, std::int32_t* cornerCounts, std::int32_t* classes) {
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
    const WindowPosition c = ProjectExactly(p, centre);
    const std::int32_t left = TruncateToInt(c.x - p.studWidth * 0.5 + 0.5);
    const std::int32_t top = TruncateToInt(c.y - p.studHeight * 0.5 + 0.5);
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

void DrawBlock(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const BlockShape& shape,
               const Vector& position, int rotation, int colour, bool withStuds) {
    VIMO_ASSERT(colour >= 0 && colour < BlockColourCount);
    VIMO_ASSERT(rotation >= 0 && rotation <= 3);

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

void DrawBaseplate(const Projection& projection, DrawTarget& target, const Vector& origin, std::int32_t sizeX,
                   std::int32_t sizeY) {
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

namespace {

// A level's blocks in the order given, each number one of the first count
// of the list; number ghost (when not 0) is the ghost block, drawn in the
// cursor's colours.
void DrawLayerBlocks(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const Block* blocks,
                     const std::uint16_t* order, int count, int ghost, const BuildCursor* cursor,
                     const bool* hidden = nullptr, const Selection* marked = nullptr) {
    target.UsePen(scheme.edgeColour);
    const double z = blocks[0].Level();
    for (int k = 0; k < count; ++k) {
        const int number = order[k];
        VIMO_ASSERT(number >= 1 && number <= count);
        if (number == ghost) {
            DrawGhostAt(*cursor, projection, target, scheme, z);
            target.UsePen(scheme.edgeColour);
            continue;
        }
        if (hidden != nullptr && hidden[number - 1]) continue;
        const Block block = blocks[number - 1];
        VIMO_ASSERT(block.Shape() < ShapeCount);
        if (marked != nullptr) target.UsePen(marked->Contains(block) ? scheme.highlightColour : scheme.edgeColour);
        DrawBlock(projection, target, scheme, blockShapes[block.Shape()],
                  Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), z}, block.Rotation(),
                  block.Colour(), false);
    }
}

// The level's studs, after all of its blocks: the next level's blocks
// cover those that lie behind them.
void DrawLayerStuds(const Projection& projection, DrawTarget& target, const ModelLayer& layer,
                    const bool* hidden = nullptr, const Selection* marked = nullptr,
                    const ColourScheme* scheme = nullptr) {
    target.UseBrush(NullTool);
    for (int k = 0; k < layer.count; ++k) {
        if (hidden != nullptr && hidden[k]) continue;
        const Block block = layer.blocks[k];
        if (marked != nullptr) target.UsePen(marked->Contains(block) ? scheme->highlightColour : scheme->edgeColour);
        DrawStuds(
            projection, target, blockShapes[block.Shape()], block.Rotation(),
            Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), static_cast<double>(block.Level())});
    }
}

bool GhostFitsLevel(const BuildCursor& cursor, const ModelLayer& layer) {
    return cursor.shape != nullptr && cursor.cellX >= 0 && cursor.cellY >= 0 &&
           cursor.extentX <= GridSize - cursor.cellX && cursor.extentY <= GridSize - cursor.cellY &&
           layer.count < MaxLevelBlocks;
}

// The level with the ghost block among its blocks, as if it were placed:
// a copy of the level with the ghost appended and its draw order for the
// view's quadrant built anew.
void DrawLayerWithGhost(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                        const ModelLayer& layer, int level, const BuildCursor& cursor, SceneState& state,
                        const Selection* marked) {
    ModelLayer& ghostLayer = state.ghostLayer;
    ghostLayer = layer;
    const Block ghost =
        Block::Make(cursor.shape->index, cursor.rotation, cursor.colour, cursor.cellX, cursor.cellY, level);
    AppendBlock(ghostLayer, ghost, cursor.extentX, cursor.extentY);
    BuildDrawOrder(ghostLayer, state.ghostOrder, projection.quadrant);
    DrawLayerBlocks(projection, target, scheme, ghostLayer.blocks, state.ghostOrder, ghostLayer.count, ghostLayer.count,
                    &cursor, nullptr, marked);
    DrawLayerStuds(projection, target, layer, nullptr, marked, &scheme);
}

// A whole level with the marks of the selection, when there is one.
void DrawMarkedLayer(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                     const ModelLayer& layer, const Selection* marked) {
    if (layer.count < 1) return;
    DrawLayerBlocks(projection, target, scheme, layer.blocks, layer.drawOrders[projection.quadrant], layer.count, 0,
                    nullptr, nullptr, marked);
    DrawLayerStuds(projection, target, layer, nullptr, marked, &scheme);
}

// A level of the model in the scene, without what later blocks cover wholly.
void DrawSceneLayer(const Model& store, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                    int level, HiddenBlocks& hiddenBlocks, const Selection* marked) {
    const ModelLayer& layer = store.layers[level];
    if (layer.count < 1) return;
    const bool* hidden = hiddenBlocks.MarkLevel(store, level) ? hiddenBlocks.hidden : nullptr;
    DrawLayerBlocks(projection, target, scheme, layer.blocks, layer.drawOrders[projection.quadrant], layer.count, 0,
                    nullptr, hidden, marked);
    DrawLayerStuds(projection, target, layer, hidden, marked, &scheme);
}

}  // namespace

void DrawLayer(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const ModelLayer& layer) {
    if (layer.count < 1) return;
    VIMO_ASSERT(projection.quadrant >= 0 && projection.quadrant < 4);
    DrawLayerBlocks(projection, target, scheme, layer.blocks, layer.drawOrders[projection.quadrant], layer.count, 0,
                    nullptr);
    DrawLayerStuds(projection, target, layer);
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
    target.UsePen(cursor.refused ? scheme.refusedColour : scheme.cursorColour);
    gfx::Polyline(target.dc, points, 5);
}

namespace {

// One block of the ghost: in the shades of its colour with the pen in
// use, or, for a refused ghost or one seen straight down, only its outline.
void DrawGhostShape(const BlockShape& shape, const Projection& projection, DrawTarget& target,
                    const ColourScheme& scheme, const Vector& position, int rotation, int colour, bool outlineOnly) {
    if (!outlineOnly) {
        DrawBlock(projection, target, scheme, shape, position, rotation, colour, true);
        return;
    }
    gfx::Point points[MaxFacePoints];
    std::int32_t cornerCounts[MaxFaces];
    std::int32_t classes[MaxFaces];
    const int n = CollectVisibleFaces(projection, shape, position, rotation, points, cornerCounts, classes);
    target.UseBrush(NullTool);
    const gfx::Point* corners = points;
    for (int f = 0; f < n; ++f) {
        gfx::Polygon(target.dc, corners, cornerCounts[f]);
        corners += cornerCounts[f];
    }
    DrawStuds(projection, target, shape, rotation, position);
}

void UseGhostPen(const BuildCursor& cursor, DrawTarget& target, const ColourScheme& scheme) {
    target.UsePen(cursor.refused ? scheme.refusedColour : scheme.cursorColour);
}

}  // namespace

void DrawGhostAt(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                 const ColourScheme& scheme, double z) {
    if (cursor.group != nullptr) {
        DrawGroupGhostAt(cursor, projection, target, scheme, z);
        return;
    }
    if (cursor.shape == nullptr) return;
    UseGhostPen(cursor, target, scheme);
    const Vector position{static_cast<double>(cursor.cellX), static_cast<double>(cursor.cellY), z};
    DrawGhostShape(*cursor.shape, projection, target, scheme, position, cursor.rotation, cursor.colour,
                   cursor.outlineOnly || cursor.refused);
}

void DrawGroupGhostAt(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                      const ColourScheme& scheme, double z) {
    const BlockGroup& group = *cursor.group;
    const bool outlineOnly = cursor.outlineOnly || cursor.refused;
    UseGhostPen(cursor, target, scheme);
    for (std::int32_t k = 0; k < group.count; ++k) {
        const GroupBlock& b = group.blocks[group.drawOrders[projection.quadrant][k]];
        const Vector position{static_cast<double>(cursor.cellX + b.x), static_cast<double>(cursor.cellY + b.y),
                              z + b.level};
        DrawGhostShape(blockShapes[b.shape], projection, target, scheme, position, b.rotation, b.colour, outlineOnly);
    }
}

void DrawGhostBlock(const BuildCursor& cursor, const Projection& projection, DrawTarget& target,
                    const ColourScheme& scheme) {
    // A group floats with its top level where the single ghost floats.
    const int levels = cursor.group != nullptr ? cursor.group->levels : 1;
    const int z = levels > GhostLevel ? 0 : GhostLevel + 1 - levels;
    DrawGhostAt(cursor, projection, target, scheme, static_cast<double>(z));
}

void DrawScene(const Model& store, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const BuildCursor* cursor, SceneState& state, std::int32_t shownLevels, const Selection* marked) {
    if (marked != nullptr && marked->Empty()) marked = nullptr;
    VIMO_ASSERT(projection.quadrant >= 0 && projection.quadrant < 4);
    // The background at once, under everything: a plain fill of every pixel
    // costs less than filling only those that the shapes leave open.
    gfx::FillRect(target.dc, gfx::Rect{0, 0, target.width, target.height}, scheme.backgroundBrush.handle);
    // The rest held for the whole scene and played on return from the front
    // back, so that faces and studs which later ones cover are never drawn.
    const gfx::HeldDrawing held(target.dc);
    target.UsePen(scheme.edgeColour);
    target.UseBrush(scheme.baseplateColour);
    DrawBaseplate(projection, target, Vector{0, 0, 0}, GridSize, GridSize);
    const int levels = shownLevels < 0 ? 0 : (shownLevels > LevelCount ? LevelCount : shownLevels);
    state.hiddenBlocks.Prepare(store, projection, levels);

    if (cursor != nullptr && cursor->visible) {
        // A landed ghost is drawn on its level; one above the highest level,
        // or a floating one, after everything.
        bool ghostDrawn = cursor->shape == nullptr && cursor->group == nullptr;
        for (int i = 0; i < LevelCount; ++i) {
            const ModelLayer& layer = store.layers[i];
            const bool shown = i < levels;
            if (cursor->level == i) DrawCursorOutline(*cursor, projection, target, scheme);
            if (!ghostDrawn && cursor->landed && cursor->group == nullptr && cursor->level == i) {
                if (!shown) {
                    DrawGhostAt(*cursor, projection, target, scheme, i);
                } else if (GhostFitsLevel(*cursor, layer)) {
                    DrawLayerWithGhost(projection, target, scheme, layer, i, *cursor, state, marked);
                } else {
                    DrawMarkedLayer(projection, target, scheme, layer, marked);
                    DrawGhostAt(*cursor, projection, target, scheme, i);
                }
                ghostDrawn = true;
            } else if (shown) {
                DrawSceneLayer(store, projection, target, scheme, i, state.hiddenBlocks, marked);
            }
            if (i == LevelCount - 1 && cursor->level == LevelCount) {
                DrawCursorOutline(*cursor, projection, target, scheme);
            }
        }
        // A landed group is drawn where it lands, over the model.
        if (!ghostDrawn && cursor->group != nullptr && cursor->landed) {
            DrawGroupGhostAt(*cursor, projection, target, scheme, cursor->level);
        } else if (!ghostDrawn) {
            DrawGhostBlock(*cursor, projection, target, scheme);
        }
        return;
    }
    for (int i = 0; i < levels; ++i) DrawSceneLayer(store, projection, target, scheme, i, state.hiddenBlocks, marked);
}
