// Reference renders: whole scenes drawn into memory pictures and reduced to
// checksums. The scene code and the rasteriser may get faster, but every
// picture must stay the same to the pixel; a checksum that changes means the
// picture has changed. The scenes:
//   full      every cell of all 16 levels covered by a unit box
//   typical   2,000 blocks of every shape, placed level by level
//   shapes    every shape in every rotation on level 0, some stacked on them
// seen from all four quadrants, from the horizon to straight down, with the
// ghost block, the remove-mode outline, no cursor, a tiny surface, and the
// 8-bit index picture of the file writer (null pen, grey colour table).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model/draw_order.h"
#include "render/scene_fixture.h"

namespace {

using scene_test::Picture;

enum class ModelKind { Full, Typical, Shapes };
enum class CursorKind { None, Ghost, RemoveOutline, Hidden };

std::uint32_t Next(std::mt19937& random, std::uint32_t bound) { return random() % bound; }

void BuildModel(ModelKind kind) {
    ClearModel();
    switch (kind) {
    case ModelKind::Full:
        for (int level = 0; level < LevelCount; ++level) {
            for (int k = 0; k < MaxLevelBlocks; ++k) {
                const int x = k % GridSize, y = k / GridSize;
                AppendBlock(model.layers[level], Block::Make(0, k % 4, (x + y + level) % 5, x, y, level), 1, 1);
            }
        }
        RebuildAllDrawOrders();
        break;
    case ModelKind::Typical: {
        std::mt19937 random(2024);
        int placed = 0;
        for (int level = 0; level < LevelCount && placed < 2000; ++level) {
            for (int attempt = 0; attempt < 2000 && placed < 2000; ++attempt) {
                const int shape = static_cast<int>(Next(random, ShapeCount));
                const int rotation = static_cast<int>(Next(random, 4));
                const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
                const int x = static_cast<int>(Next(random, GridSize - e.x + 1));
                const int y = static_cast<int>(Next(random, GridSize - e.y + 1));
                if (!CanPlace(x, y, level, e.x, e.y)) continue;
                PlaceBlock(Block::Make(shape, rotation, static_cast<int>(Next(random, 5)), x, y, level));
                ++placed;
            }
        }
        break;
    }
    case ModelKind::Shapes:
        for (int shape = 0; shape < ShapeCount; ++shape) {
            for (int rotation = 0; rotation < 4; ++rotation) {
                const int x = 1 + (shape % 6) * 5, y = 1 + (shape / 6) * 10 + rotation * 2 + (rotation > 1 ? 1 : 0);
                const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
                if (!CanPlace(x, y, 0, e.x, e.y)) continue;
                PlaceBlock(Block::Make(shape, rotation, (shape + rotation) % 5, x, y, 0));
                // A unit box on the block's lowest cell when it has a stud there.
                if (CanPlace(x, y, 1, 1, 1)) PlaceBlock(Block::Make(0, 0, rotation, x, y, 1));
            }
        }
        break;
    }
}

BuildCursor MakeCursor(CursorKind kind) {
    BuildCursor cursor;
    cursor.hoverX = 10;
    cursor.hoverY = 10;
    cursor.cellX = 13;
    cursor.cellY = 9;
    cursor.colour = 3;
    cursor.rotation = 1;
    if (kind == CursorKind::Ghost) {
        cursor.shape = &blockShapes[7];  // slope 4 x 2, turned: 2 x 4
        cursor.extentX = 2;
        cursor.extentY = 4;
    } else {
        cursor.extentX = 1;
        cursor.extentY = 2;
    }
    cursor.level = StackHeightOver(cursor.cellX, cursor.cellY, cursor.extentX, cursor.extentY);
    cursor.visible = kind != CursorKind::Hidden;
    return cursor;
}

// FNV-1a over the pixel rows in picture order, padding left out.
std::uint64_t Checksum(const Picture& picture, bool indexed) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t p = static_cast<std::uint32_t>(picture.At(x, y));
            for (int byte = 0; byte < (indexed ? 1 : 4); ++byte) {
                hash ^= (p >> (8 * byte)) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

class SceneReference : public scene_test::SceneTest {};

TEST_F(SceneReference, RendersKeepTheirChecksums) {
    struct Case {
        const char* name;
        ModelKind model;
        ViewAngles camera;
        int width, height;
        CursorKind cursor;
        bool indexed;
        std::uint64_t checksum;
    };
    const Case cases[] = {
        {"full, view at its largest", ModelKind::Full, {15, 45}, 1600, 1000, CursorKind::Ghost, false,
         0x7219b3ccb89ea8d8ull},
        {"full, quadrant 2, low", ModelKind::Full, {200, 10}, 640, 400, CursorKind::RemoveOutline, false,
         0x43c054a8d69be856ull},
        {"typical, quadrant 0", ModelKind::Typical, {15, 45}, 800, 500, CursorKind::Ghost, false,
         0xd1d0189a0a40298aull},
        {"typical, quadrant 1", ModelKind::Typical, {100, 30}, 800, 500, CursorKind::RemoveOutline, false,
         0xdf590ad632a2538ull},
        {"typical, quadrant 2", ModelKind::Typical, {200, 60}, 800, 500, CursorKind::None, false,
         0xebe04436dda9db6eull},
        {"typical, quadrant 3", ModelKind::Typical, {300, 80}, 800, 500, CursorKind::Hidden, false,
         0x29f0f7aa7ffe353bull},
        {"typical, horizon", ModelKind::Typical, {45, 0}, 800, 500, CursorKind::Ghost, false,
         0x91f551469335fe23ull},
        {"typical, straight down", ModelKind::Typical, {135, 90}, 800, 500, CursorKind::Ghost, false,
         0xc49360c69e7205e3ull},
        {"typical, tiny surface", ModelKind::Typical, {15, 45}, 97, 61, CursorKind::Ghost, false,
         0x42aa6691111d3a9cull},
        {"typical, file picture", ModelKind::Typical, {15, 45}, 512, 384, CursorKind::None, true,
         0xa007b18668532fb3ull},
        {"shapes, quadrant 0", ModelKind::Shapes, {15, 45}, 1000, 700, CursorKind::Ghost, false,
         0x9f9f02859c058251ull},
        {"shapes, quadrant 1", ModelKind::Shapes, {135, 20}, 1000, 700, CursorKind::Ghost, false,
         0x528966439653e7b1ull},
        {"shapes, quadrant 2", ModelKind::Shapes, {225, 70}, 1000, 700, CursorKind::RemoveOutline, false,
         0x88f66c59b1719472ull},
        {"shapes, quadrant 3", ModelKind::Shapes, {359, 45}, 1000, 700, CursorKind::None, false,
         0xb82713979a2901abull},
    };

    std::uint32_t greys[256];
    for (std::uint32_t i = 0; i < 256; ++i) greys[i] = i << 16 | i << 8 | i;
    ColourScheme indexScheme;
    indexScheme.SetSlotColour(0, NullTool);
    for (int s = 1; s < SchemeSlotCount; ++s) indexScheme.SetSlotColour(s, s * 0x040404);
    indexScheme.backgroundBrush.SetColour(indexScheme.SlotColour(1));
    indexScheme.highlightBrush.SetColour(indexScheme.SlotColour(2));

    ModelKind built = ModelKind::Shapes;
    bool any = false;
    for (const Case& c : cases) {
        if (!any || c.model != built) BuildModel(c.model);
        built = c.model;
        any = true;
        const Projection projection = BuildProjection(c.camera, Vector{32.0, 32.0, 18.0}, c.width, c.height);
        const BuildCursor cursor = MakeCursor(c.cursor);
        const BuildCursor* shown = c.cursor == CursorKind::None ? nullptr : &cursor;
        if (c.indexed) {
            Picture picture(c.width, c.height, greys);
            DrawScene(projection, picture.target, indexScheme, shown);
            EXPECT_EQ(Checksum(picture, true), c.checksum) << c.name << ": 0x" << std::hex << Checksum(picture, true);
        } else {
            Picture picture(c.width, c.height);
            DrawScene(projection, picture.target, scheme, shown);
            EXPECT_EQ(Checksum(picture, false), c.checksum) << c.name << ": 0x" << std::hex << Checksum(picture, false);
        }
    }
}

}  // namespace
