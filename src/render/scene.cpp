// Scene drawing by the painter's method. Whatever is drawn later covers what
// was drawn earlier, so the picture rests on the orders used here: levels from
// the bottom up, each level's blocks in its draw order for the view quadrant,
// each block's faces in its shape's face order, then the level's studs.
#include "render/scene.h"

#include <atomic>
#include <cmath>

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

namespace {

// A block's faces, each filled with the shade of its class, and its studs
// when asked.
void DrawShadedBlock(const Projection& projection, DrawTarget& target, const Colour* shades, const BlockShape& shape,
                     const Vector& position, int rotation, bool withStuds) {
    VIMO_ASSERT(rotation >= 0 && rotation <= 3);

    gfx::Point points[MaxFacePoints];
    std::int32_t cornerCounts[MaxFaces];
    std::int32_t classes[MaxFaces];
    const int n = CollectVisibleFaces(projection, shape, position, rotation, points, cornerCounts, classes);

    const gfx::Point* corners = points;
    for (int f = 0; f < n; ++f) {
        target.UseBrush(shades[classes[f]]);
        gfx::Polygon(target.dc, corners, cornerCounts[f]);
        corners += cornerCounts[f];
    }

    if (withStuds) DrawStuds(projection, target, shape, rotation, position);
}

}  // namespace

void DrawBlock(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const BlockShape& shape,
               const Vector& position, int rotation, int colour, bool withStuds) {
    VIMO_ASSERT(colour >= 0 && colour < BlockColourCount);
    DrawShadedBlock(projection, target, scheme.shades + FaceClassCount * colour, shape, position, rotation, withStuds);
}

void DrawIdentifiedBlock(const Projection& projection, DrawTarget& target, const BlockShape& shape,
                         const Vector& position, int rotation, std::uint32_t identity) {
    const Colour colour = IdentityColour(identity);
    Colour shades[FaceClassCount];
    for (Colour& shade : shades) shade = colour;
    target.UsePen(colour);
    DrawShadedBlock(projection, target, shades, shape, position, rotation, true);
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
// of the list.
void DrawLayerBlocks(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const Block* blocks,
                     const std::uint16_t* order, int count) {
    target.UsePen(scheme.edgeColour);
    const double z = blocks[0].Level();
    for (int k = 0; k < count; ++k) {
        const int number = order[k];
        VIMO_ASSERT(number >= 1 && number <= count);
        const Block block = blocks[number - 1];
        VIMO_ASSERT(block.Shape() < ShapeCount);
        DrawBlock(projection, target, scheme, blockShapes[block.Shape()],
                  Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), z}, block.Rotation(),
                  block.Colour(), false);
    }
}

// The pen of a block's edges and studs: the highlight for a marked block.
void UseBlockPen(DrawTarget& target, const ColourScheme& scheme, const Selection* marked, Block block) {
    if (marked != nullptr) target.UsePen(marked->Contains(block) ? scheme.highlightColour : scheme.edgeColour);
}

void DrawBlockStuds(const Projection& projection, DrawTarget& target, Block block) {
    DrawStuds(
        projection, target, blockShapes[block.Shape()], block.Rotation(),
        Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), static_cast<double>(block.Level())});
}

// The level's studs, after all of its blocks: the next level's blocks
// cover those that lie behind them.
void DrawLayerStuds(const Projection& projection, DrawTarget& target, const ModelLayer& layer) {
    target.UseBrush(NullTool);
    for (int k = 0; k < layer.count; ++k) DrawBlockStuds(projection, target, layer.blocks[k]);
}

// The place of the lowest set bit of a word that is not 0.
int LowestBit(std::uint64_t word) {
    static const std::uint8_t places[64] = {0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,
                                            62, 55, 59, 36, 53, 51, 43, 22, 45, 39, 33, 30, 24, 18, 12, 5,
                                            63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21, 44, 32, 23, 11,
                                            46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    return places[((word & (0 - word)) * 0x03F79D71B4CB0A89u) >> 58];
}

// The studs of the blocks marked in drawn, in the order of the level's
// list, those of the selection's blocks in the highlight colour, or each
// block's in the colour of its identity.
void DrawMarkedStuds(const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                     const ModelLayer& layer, const std::uint64_t* drawn, const Selection* marked, bool identities) {
    target.UseBrush(NullTool);
    for (int w = 0; w * 64 < layer.count; ++w) {
        for (std::uint64_t bits = drawn[w]; bits != 0; bits &= bits - 1) {
            const int place = w * 64 + LowestBit(bits);
            const Block block = layer.blocks[place];
            if (identities) {
                target.UsePen(IdentityColour(BlockIdentity(block.Level(), place)));
            } else {
                UseBlockPen(target, scheme, marked, block);
            }
            DrawBlockStuds(projection, target, block);
        }
    }
}

bool GhostFitsLevel(const BuildCursor& cursor, const ModelLayer& layer) {
    return cursor.shape != nullptr && cursor.cellX >= 0 && cursor.cellY >= 0 &&
           cursor.extentX <= GridSize - cursor.cellX && cursor.extentY <= GridSize - cursor.cellY &&
           layer.count < MaxLevelBlocks;
}

}  // namespace

void DrawLayer(const Projection& projection, DrawTarget& target, const ColourScheme& scheme, const ModelLayer& layer) {
    if (layer.count < 1) return;
    VIMO_ASSERT(projection.quadrant >= 0 && projection.quadrant < 4);
    DrawLayerBlocks(projection, target, scheme, layer.blocks, layer.drawOrders[projection.quadrant], layer.count);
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

namespace {

// Where a ghost that has not landed floats: a group with its top level where
// the single ghost floats.
double FloatingLevel(const BuildCursor& cursor) {
    const int levels = cursor.group != nullptr ? cursor.group->levels : 1;
    return levels > GhostLevel ? 0.0 : static_cast<double>(GhostLevel + 1 - levels);
}

}  // namespace

namespace {

// Whether the cursor is drawn, and its ghost among the blocks of a level as
// if it were placed there: that level, or -1.
bool CursorShown(const BuildCursor* cursor) { return cursor != nullptr && cursor->visible; }

int GhostLevelOf(const Model& store, const BuildCursor* cursor, int levels) {
    if (!CursorShown(cursor) || cursor->shape == nullptr || cursor->group != nullptr || !cursor->landed) return -1;
    if (cursor->level < 0 || cursor->level >= levels) return -1;
    return GhostFitsLevel(*cursor, store.layers[cursor->level]) ? cursor->level : -1;
}

// The copy of the ghost's level with the ghost appended, and the level's
// draw order for the view's quadrant with the ghost put in, made once for
// all bands. The level's blocks keep their order wherever the ghost leaves
// room for that: the order of two blocks that meet only at a corner is
// free, and the later one's pen (a mark's or not) draws the edge there, so
// an order built anew would change the picture far from the ghost.
void PrepareGhostLayer(const Model& store, const Projection& projection, const BuildCursor& cursor, int level,
                       SceneState& state) {
    ModelLayer& ghostLayer = state.ghostLayer;
    ghostLayer = store.layers[level];
    const Block ghost =
        Block::Make(cursor.shape->index, cursor.rotation, cursor.colour, cursor.cellX, cursor.cellY, level);
    AppendBlock(ghostLayer, ghost, cursor.extentX, cursor.extentY);
    state.ghostMoved = InsertIntoDrawOrder(ghostLayer, store.layers[level].drawOrders[projection.quadrant],
                                           projection.quadrant, state.ghostOrder);
}

// How far a block's picture, studs and edges included, reaches from the
// window position of its lowest corner.
struct Reach {
    double left, top, right, bottom;
};

Reach ReachOf(const Projection& p, double ex, double ey) {
    const WindowPosition o = ProjectExactly(p, Vector{0.0, 0.0, 0.0});
    Reach r{0.0, 0.0, 0.0, 0.0};  // the lowest corner itself
    for (int c = 1; c < 8; ++c) {
        const WindowPosition w =
            ProjectExactly(p, Vector{(c & 1) != 0 ? ex : 0.0, (c & 2) != 0 ? ey : 0.0, (c & 4) != 0 ? 1.0 : 0.0});
        const double x = w.x - o.x, y = w.y - o.y;
        r.left = x < r.left ? x : r.left;
        r.right = x > r.right ? x : r.right;
        r.top = y < r.top ? y : r.top;
        r.bottom = y > r.bottom ? y : r.bottom;
    }
    // Studs stand out of the top by their size, and rounding and edges
    // take a pixel or two more.
    const double margin = p.studWidth + p.studHeight + 3.0;
    return Reach{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// How far the blocks of each turned extent reach in the view; found once a picture.
struct SceneReach {
    Reach blocks[HiddenBlocks::MaxExtent + 1][HiddenBlocks::MaxExtent + 1];

    void Make(const Projection& p) {
        for (int ex = 1; ex <= HiddenBlocks::MaxExtent; ++ex) {
            for (int ey = 1; ey <= HiddenBlocks::MaxExtent; ++ey) blocks[ex][ey] = ReachOf(p, ex, ey);
        }
    }
};

// The bands of one level's blocks in the part box of the picture, split
// into bands of bandRows rows from its top, and which of the blocks later
// ones cover. A block is left out of a band only when its whole reach lies
// to one side of it; a position that is not a number leaves out nothing.
void MarkRows(const Model& store, const Projection& projection, const SceneReach& reach, const HiddenBlocks* hidden,
              const gfx::Rect& box, std::int32_t bandRows, int bandCount, int level, SceneRows& rows) {
    const ModelLayer& layer = store.layers[level];
    const bool mayHide = hidden != nullptr && hidden->LevelMayHide(store, level);
    const int lastBand = bandCount - 1;
    int levelFirst = lastBand + 1, levelLast = -1;
    for (int i = 0; i < layer.count; ++i) {
        const Block block = layer.blocks[i];
        VIMO_ASSERT(block.Shape() < ShapeCount);
        const BlockShape& shape = blockShapes[block.Shape()];
        const bool turned = (block.Rotation() & 1) != 0;
        const Reach& r = reach.blocks[turned ? shape.extentY : shape.extentX][turned ? shape.extentX : shape.extentY];
        const WindowPosition w = ProjectExactly(
            projection,
            Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), static_cast<double>(block.Level())});
        const double x0 = w.x + r.left, x1 = w.x + r.right, y0 = w.y + r.top, y1 = w.y + r.bottom;
        if (x1 < box.left || x0 > box.right || y1 < box.top || y0 > box.bottom) {
            rows.firstBand[level][i] = 1;
            rows.lastBand[level][i] = 0;
            continue;
        }
        // Rows from the box's top, and the bands they fall in.
        const double top = y0 - box.top, bottom = y1 - box.top;
        const int first = top > 0.0 ? static_cast<int>(top) / bandRows : 0;
        const int last = bottom < box.bottom - box.top ? static_cast<int>(bottom) / bandRows : lastBand;
        rows.firstBand[level][i] = static_cast<std::uint8_t>(first < lastBand ? first : lastBand);
        rows.lastBand[level][i] = static_cast<std::uint8_t>(last < lastBand ? last : lastBand);
        rows.hidden[level][i] = mayHide && hidden->IsHidden(store, level, i);
        levelFirst = first < levelFirst ? first : levelFirst;
        levelLast = last > levelLast ? last : levelLast;
    }
    rows.levelFirst[level] = static_cast<std::uint8_t>(levelFirst < lastBand ? levelFirst : lastBand);
    rows.levelLast[level] =
        static_cast<std::uint8_t>(levelLast < 0 ? 0 : (levelLast < lastBand ? levelLast : lastBand));
    if (levelLast < 0) rows.levelFirst[level] = 1, rows.levelLast[level] = 0;
}

// One picture, or one band of it, in the painter's order; or, when it
// measures, only the cursor's parts, each measured where it comes in that
// order.
struct SceneDrawing {
    const Model& store;
    const Projection& projection;
    DrawTarget& target;
    const ColourScheme& scheme;
    const BuildCursor* cursor;  // null unless shown
    const SceneState& state;
    int levels;               // the levels shown, from level 0
    const Selection* marked;  // null: no marks
    bool identities;          // each block in the colour of its identity
    int ghostLevel;           // the level whose prepared copy holds the ghost, or -1
    int band;                 // the band drawn, of those the rows were marked for
    std::uint64_t* drawn;     // the band's marks
    CursorPicture* measured;  // not null: only the cursor's parts, measured into it

    void Draw();

private:
    bool Reaches(int level, int index) const;
    // The block at place of a level's list, its pen chosen and its place marked as drawn.
    void DrawListed(const Block* blocks, int place);
    void Level(int level, bool hide);
    void LevelWithGhost(int level);
    void Outline(int stage);
    void GhostAt(int stage, int place, double z);
};

// A part of the cursor measured while it lives: its bounds join the
// picture's, and its place in the painter's order and its drawing join the
// digest. Every part of the cursor is drawn inside one, so that the view
// learns where the cursor is and what it shows from the drawing itself.
class CursorPart {
public:
    CursorPart(DrawTarget& target, CursorPicture* picture, int stage, int place) : target_(target), picture_(picture) {
        if (picture_ == nullptr) return;
        Mix(static_cast<std::uint64_t>(stage) << 32 | static_cast<std::uint32_t>(place));
        gfx::BeginMeasuring(target_.dc);
    }
    ~CursorPart() {
        if (picture_ == nullptr) return;
        const gfx::DrawingMeasure m = gfx::EndMeasuring(target_.dc);
        picture_->bounds = picture_->bounds.United(m.bounds);
        Mix(m.digest);
    }
    CursorPart(const CursorPart&) = delete;
    CursorPart& operator=(const CursorPart&) = delete;

private:
    void Mix(std::uint64_t value) {
        std::uint64_t& d = picture_->digest;
        d = (d ^ value) * 0x9E3779B97F4A7C15u;
        d ^= d >> 29;
    }

    DrawTarget& target_;
    CursorPicture* picture_;
};

// The stages of the painter's order at which cursor parts come: before a
// level, among its blocks, and after all levels.
constexpr int StageBefore(int level) { return 2 * level; }
constexpr int StageAmong(int level) { return 2 * level + 1; }
constexpr int StageLast = 2 * LevelCount + 1;

void SceneDrawing::Outline(int stage) {
    const CursorPart part(target, measured, stage, 0);
    DrawCursorOutline(*cursor, projection, target, scheme);
}

void SceneDrawing::GhostAt(int stage, int place, double z) {
    const CursorPart part(target, measured, stage, place);
    DrawGhostAt(*cursor, projection, target, scheme, z);
}

bool SceneDrawing::Reaches(int level, int index) const {
    const SceneRows& rows = state.rows;
    return rows.firstBand[level][index] <= band && rows.lastBand[level][index] >= band;
}

void SceneDrawing::DrawListed(const Block* blocks, int place) {
    drawn[place / 64] |= std::uint64_t{1} << (place % 64);
    const Block block = blocks[place];
    VIMO_ASSERT(block.Shape() < ShapeCount);
    const Vector position{static_cast<double>(block.X()), static_cast<double>(block.Y()),
                          static_cast<double>(block.Level())};
    if (identities) {
        const Colour colour = IdentityColour(BlockIdentity(block.Level(), place));
        Colour shades[FaceClassCount];
        for (Colour& shade : shades) shade = colour;
        target.UsePen(colour);
        DrawShadedBlock(projection, target, shades, blockShapes[block.Shape()], position, block.Rotation(), false);
        return;
    }
    UseBlockPen(target, scheme, marked, block);
    DrawBlock(
        projection, target, scheme, blockShapes[block.Shape()],
        Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), static_cast<double>(block.Level())},
        block.Rotation(), block.Colour(), false);
}

void SceneDrawing::Level(int level, bool hide) {
    const ModelLayer& layer = store.layers[level];
    const SceneRows& rows = state.rows;
    if (level >= levels || layer.count < 1 || measured != nullptr) return;
    if (rows.levelFirst[level] > band || rows.levelLast[level] < band) return;
    const std::uint16_t* order = layer.drawOrders[projection.quadrant];
    for (int w = 0; w * 64 < layer.count; ++w) drawn[w] = 0;
    target.UsePen(scheme.edgeColour);
    for (int k = 0; k < layer.count; ++k) {
        const int number = order[k];
        VIMO_ASSERT(number >= 1 && number <= layer.count);
        if (!Reaches(level, number - 1) || (hide && rows.hidden[level][number - 1])) continue;
        DrawListed(layer.blocks, number - 1);
    }
    DrawMarkedStuds(projection, target, scheme, layer, drawn, marked, identities);
}

void SceneDrawing::LevelWithGhost(int level) {
    const ModelLayer& ghostLayer = state.ghostLayer;
    const int ghost = ghostLayer.count;
    for (int w = 0; w * 64 < ghostLayer.count; ++w) drawn[w] = 0;
    target.UsePen(scheme.edgeColour);
    for (int k = 0; k < ghostLayer.count; ++k) {
        const int number = state.ghostOrder[k];
        VIMO_ASSERT(number >= 1 && number <= ghostLayer.count);
        if (number == ghost) {
            GhostAt(StageAmong(level), k, level);
            target.UsePen(scheme.edgeColour);
            continue;
        }
        // Blocks that the ghost moved in the order are its picture's too.
        if (measured != nullptr) {
            if (k < state.ghostMoved.first || k > state.ghostMoved.last) continue;
            const CursorPart part(target, measured, StageAmong(level), k);
            DrawListed(ghostLayer.blocks, number - 1);
            continue;
        }
        // The level's own blocks keep their places in its list.
        if (!Reaches(level, number - 1)) continue;
        DrawListed(ghostLayer.blocks, number - 1);
    }
    if (measured == nullptr) DrawMarkedStuds(projection, target, scheme, store.layers[level], drawn, marked, false);
}

void SceneDrawing::Draw() {
    if (measured == nullptr) {
        // The background at once, under everything: a plain fill of every
        // pixel costs less than filling only those that the shapes leave open.
        gfx::FillRect(target.dc, gfx::Rect{0, 0, target.width, target.height}, scheme.backgroundBrush.handle);
    }
    // The rest held for the whole scene and played on return from the front
    // back, so that faces and studs which later ones cover are never drawn.
    const gfx::HeldDrawing held(target.dc);
    target.UsePen(scheme.edgeColour);
    target.UseBrush(scheme.baseplateColour);
    if (measured == nullptr) DrawBaseplate(projection, target, Vector{0, 0, 0}, GridSize, GridSize);

    if (cursor == nullptr) {
        for (int i = 0; i < levels; ++i) Level(i, true);
        return;
    }
    // A landed ghost is drawn on its level, among its blocks when the level
    // is shown; a landed group over the model, after everything; one above
    // the highest level, or a floating one, after everything.
    bool ghostDrawn = cursor->shape == nullptr && cursor->group == nullptr;
    for (int i = 0; i < LevelCount; ++i) {
        if (cursor->level == i) Outline(StageBefore(i));
        if (!ghostDrawn && cursor->landed && cursor->group == nullptr && cursor->level == i) {
            if (ghostLevel == i) {
                LevelWithGhost(i);
            } else {
                Level(i, false);
                GhostAt(StageAmong(i), MaxLevelBlocks, i);
            }
            ghostDrawn = true;
        } else {
            Level(i, true);
        }
        if (i == LevelCount - 1 && cursor->level == LevelCount) Outline(StageBefore(LevelCount));
    }
    if (!ghostDrawn) {
        const bool groupLanded = cursor->group != nullptr && cursor->landed;
        GhostAt(StageLast, 0, groupLanded ? static_cast<double>(cursor->level) : FloatingLevel(*cursor));
    }
}

// The work of one picture for its threads: the rows of the levels first,
// then the bands, each taken in turn by the next thread that is free;
// thread k draws through band context k.
struct BandRun {
    const Model& store;
    const Projection& projection;
    const ColourScheme& scheme;
    const BuildCursor* cursor;
    SceneState& state;
    int levels;
    const Selection* marked;
    bool identities;
    int ghostLevel;
    DrawTarget* targets;
    gfx::Rect box;
    const HiddenBlocks* hidden;  // null: no block is left out for being covered
    SceneReach reach;
    std::int32_t bandRows;
    int bandCount;
    std::atomic<int> next;
};

void MarkLevels(void* context, int) {
    BandRun& run = *static_cast<BandRun*>(context);
    for (int level = run.next.fetch_add(1); level < run.levels; level = run.next.fetch_add(1)) {
        MarkRows(run.store, run.projection, run.reach, run.hidden, run.box, run.bandRows, run.bandCount, level,
                 run.state.rows);
    }
}

void DrawBands(void* context, int k) {
    BandRun& run = *static_cast<BandRun*>(context);
    DrawTarget& target = run.targets[k];
    SceneDrawing drawing{run.store,      run.projection, target,     run.scheme,
                         run.cursor,     run.state,      run.levels, run.marked,
                         run.identities, run.ghostLevel, 0,          run.state.bands[k].drawn,
                         nullptr};
    for (int b = run.next.fetch_add(1); b < run.bandCount; b = run.next.fetch_add(1)) {
        const std::int32_t top = run.box.top + b * run.bandRows;
        const std::int32_t bottom = run.box.bottom - top > run.bandRows ? top + run.bandRows : run.box.bottom;
        const gfx::Rect band{run.box.left, top, run.box.right, bottom};
        gfx::SetClipRect(target.dc, &band);
        drawing.band = b;
        drawing.Draw();
    }
}

}  // namespace

namespace {

int ShownLevels(std::int32_t shownLevels) {
    return shownLevels < 0 ? 0 : (shownLevels > LevelCount ? LevelCount : shownLevels);
}

}  // namespace

namespace {

// Leaving out covered blocks pays where many are drawn: not in a small part
// of the picture, such as the cursor's. Either way the pixels are the same.
bool LeavesOutCovered(std::int64_t pixels, const DrawTarget& target) {
    return pixels * 16 >= std::int64_t{target.width} * target.height;
}

// The threads a part of the picture is drawn with: the state's for a large
// part, one for a small one, never more than it has bands of minRows.
int ThreadsFor(SceneState& state, std::int64_t pixels, std::int32_t rows) {
    const BandSplit& split = state.split;
    const std::int32_t minRows = split.minRows > 0 ? split.minRows : 1;
    const int threads = pixels >= split.minPixels ? state.workers.Threads() : 1;
    return threads > rows / minRows ? rows / minRows : threads;
}

// A band context of target for each of the threads, unless there is one:
// how many were made. What was drawn on target before comes first.
int MakeBandTargets(DrawTarget& target, int threads, DrawTarget* bands) {
    if (threads < 2) return 0;
    gfx::DrawHeld(target.dc);
    int made = 0;
    for (; made < threads; ++made) {
        bands[made].dc = gfx::CreateBandDC(target.dc);
        if (bands[made].dc == nullptr) break;
        bands[made].width = target.width;
        bands[made].height = target.height;
        bands[made].contextColours = true;
    }
    return made;
}

// The rows of each band: bandsPerThread bands for each of made threads (one
// band for fewer than two), each of at least minRows rows, and no more than
// MaxBands bands.
std::int32_t BandRowsFor(std::int32_t rows, int made, const BandSplit& split) {
    const int count = made >= 2 ? made * (split.bandsPerThread > 0 ? split.bandsPerThread : 1) : 1;
    const std::int32_t minRows = split.minRows > 0 ? split.minRows : 1;
    std::int32_t bandRows = rows > 0 ? (rows + count - 1) / count : 1;
    bandRows = made >= 2 && bandRows < minRows ? minRows : bandRows;
    return bandRows * MaxBands < rows ? (rows + MaxBands - 1) / MaxBands : bandRows;
}

// Marks which bands each block reaches, then draws every band: on the band
// contexts' threads when there are at least two, else on the one target.
void DrawRun(BandRun& run, int made) {
    const int runners = made >= 2 ? made : 1;
    run.state.workers.Run(runners, MarkLevels, &run);
    run.next = 0;
    if (made >= 2) {
        run.state.workers.Run(runners, DrawBands, &run);
        return;
    }
    SceneDrawing drawing{
        run.store,  run.projection, *run.targets,   run.scheme,     run.cursor, run.state,
        run.levels, run.marked,     run.identities, run.ghostLevel, 0,          run.state.bands[0].drawn,
        nullptr};
    drawing.Draw();
}

// The scene as DrawScene draws it, or, with identities, the picture of
// which block drew each pixel (no cursor, no marks).
void DrawSceneOf(const Model& store, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
                 const BuildCursor* cursor, SceneState& state, std::int32_t shownLevels, const Selection* marked,
                 bool identities) {
    VIMO_ASSERT(projection.quadrant >= 0 && projection.quadrant < 4);
    if (marked != nullptr && marked->Empty()) marked = nullptr;
    const int levels = ShownLevels(shownLevels);
    const BuildCursor* shown = CursorShown(cursor) ? cursor : nullptr;
    const int ghostLevel = GhostLevelOf(store, shown, levels);
    if (ghostLevel >= 0) PrepareGhostLayer(store, projection, *shown, ghostLevel, state);

    const gfx::Rect box = gfx::GetClipBox(target.dc);
    const std::int32_t rows = box.bottom - box.top;
    const std::int64_t pixels = std::int64_t{box.right - box.left} * rows;
    const bool hide = LeavesOutCovered(pixels, target);
    if (hide) state.hiddenBlocks.Prepare(store, projection, levels);
    DrawTarget bands[SceneWorkers::MaxThreads];
    const int made = MakeBandTargets(target, ThreadsFor(state, pixels, rows), bands);
    const std::int32_t bandRows = BandRowsFor(rows, made, state.split);
    BandRun run{store,
                projection,
                scheme,
                shown,
                state,
                levels,
                marked,
                identities,
                ghostLevel,
                made >= 2 ? bands : &target,
                box,
                hide ? &state.hiddenBlocks : nullptr,
                {},
                bandRows,
                (rows + bandRows - 1) / bandRows,
                {0}};
    run.reach.Make(projection);
    DrawRun(run, made);
    for (int k = 0; k < made; ++k) bands[k].Release();
}

}  // namespace

void DrawScene(const Model& store, const Projection& projection, DrawTarget& target, const ColourScheme& scheme,
               const BuildCursor* cursor, SceneState& state, std::int32_t shownLevels, const Selection* marked) {
    DrawSceneOf(store, projection, target, scheme, cursor, state, shownLevels, marked, false);
}

void DrawSceneIdentities(const Model& store, const Projection& projection, DrawTarget& target, SceneState& state,
                         std::int32_t shownLevels) {
    // Background, baseplate and every slot in colour 0, the identity of none.
    ColourScheme scheme;
    for (int slot = 0; slot < SchemeSlotCount; ++slot) scheme.SetSlotColour(slot, 0);
    scheme.refusedColour = 0;
    scheme.backgroundBrush.SetColour(0);
    // Each block's colour is its own: the context's own pen and brush take
    // them, so that no tool is made for each block.
    DrawTarget ids;
    ids.dc = target.dc;
    ids.width = target.width;
    ids.height = target.height;
    ids.contextColours = true;
    const gfx::Handle oldPen = gfx::SelectObject(ids.dc, gfx::GetStockObject(gfx::Stock::DcPen));
    const gfx::Handle oldBrush = gfx::SelectObject(ids.dc, gfx::GetStockObject(gfx::Stock::DcBrush));
    DrawSceneOf(store, projection, ids, scheme, nullptr, state, shownLevels, nullptr, true);
    gfx::SelectObject(ids.dc, oldPen);
    gfx::SelectObject(ids.dc, oldBrush);
    ids.dc = nullptr;  // the caller's
}

CursorPicture MeasureCursor(const Model& store, const Projection& projection, const ColourScheme& scheme,
                            const BuildCursor& cursor, SceneState& state, std::int32_t shownLevels) {
    CursorPicture picture{gfx::Rect{0, 0, 0, 0}, 0};
    if (!CursorShown(&cursor)) return picture;
    const int levels = ShownLevels(shownLevels);
    const int ghostLevel = GhostLevelOf(store, &cursor, levels);
    if (ghostLevel >= 0) PrepareGhostLayer(store, projection, cursor, ghostLevel, state);
    // A context without pixels: the parts are measured, nothing is drawn.
    DrawTarget target;
    target.dc = gfx::CreateCompatibleDC(nullptr);
    SceneDrawing drawing{store,   projection, target, scheme,     &cursor, state,
                         levels,  nullptr,    false,  ghostLevel, 0,       state.bands[0].drawn,
                         &picture};
    drawing.Draw();
    target.Release();
    return picture;
}
