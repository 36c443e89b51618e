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
#include <filesystem>
#include <string>

#include "render/scene_fixture.h"
#include "support/test_models.h"

namespace {

using scene_test::Picture;

enum class ModelKind { Full, Typical, Shapes };
enum class CursorKind { None, Ghost, RemoveOutline, Hidden };

void BuildModel(ModelKind kind) {
    switch (kind) {
    case ModelKind::Full:
        BuildUnitBoxModel();
        break;
    case ModelKind::Typical:
        BuildTypicalModel();
        break;
    case ModelKind::Shapes:
        ClearModel();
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

// Writes a picture whose checksum changed under the build folder, so the
// change can be looked at, and says where.
std::string WriteChanged(const Picture& picture, const std::string& name) {
    std::string file;
    for (char c : name) file += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '-';
    const std::string folder = std::string(VIMO_TEST_OUTPUT_DIR) + "/scene-reference";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + file + ".bmp";
    return picture.WriteBmp(path) ? path : "(not written: " + path + ")";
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
    MakeIndexColourScheme(indexScheme);

    ModelKind built = ModelKind::Shapes;
    bool any = false;
    for (const Case& c : cases) {
        if (!any || c.model != built) BuildModel(c.model);
        built = c.model;
        any = true;
        const Projection projection = BuildProjection(c.camera, Vector{32.0, 32.0, 18.0}, c.width, c.height);
        const BuildCursor cursor = MakeCursor(c.cursor);
        const BuildCursor* shown = c.cursor == CursorKind::None ? nullptr : &cursor;
        Picture picture = c.indexed ? Picture(c.width, c.height, greys) : Picture(c.width, c.height);
        DrawScene(projection, picture.target, c.indexed ? indexScheme : scheme, shown);
        const std::uint64_t checksum = Checksum(picture, c.indexed);
        if (checksum != c.checksum) {
            ADD_FAILURE() << c.name << ": checksum 0x" << std::hex << checksum << ", expected 0x" << c.checksum
                          << "; the picture drawn now is " << WriteChanged(picture, c.name);
        }
    }
}

}  // namespace
