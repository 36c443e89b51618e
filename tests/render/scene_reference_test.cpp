// Reference renders: whole scenes drawn into memory pictures and reduced to
// checksums. The scene code and the rasteriser may get faster, but every
// picture must stay the same to the pixel; a checksum that changes means the
// picture has changed. The scenes:
//   full      every cell of all 16 levels covered by a unit box
//   typical   2,000 blocks of every shape, placed level by level
//   shapes    every shape in every rotation on level 0, some stacked on them
//   checker   unit-box pillars through all levels on every second cell
//   grid      unit-box pillars on every second cell both ways
//   pyramid   a stepped pyramid of 2 x 2 boxes
//   random    every shape, turn and colour, all 16 levels thick with them
// seen from all four quadrants, from the horizon to straight down, with the
// ghost block floating, landed among the blocks, landed as its outline, the
// remove-mode outline, no cursor, a tiny surface, surfaces of a 4K screen,
// and the 8-bit index picture of the file writer (null pen, grey colour table).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "render/scene_fixture.h"
#include "support/test_models.h"
#include "support/test_views.h"

namespace {

using scene_test::Picture;

enum class ModelKind { Full, Typical, Shapes, Checker, Grid, Pyramid, Random };
enum class CursorKind { None, Ghost, Landed, LandedOutline, RemoveOutline, Hidden };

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
    case ModelKind::Checker:
        BuildCheckerPillarModel();
        break;
    case ModelKind::Grid:
        BuildGridPillarModel();
        break;
    case ModelKind::Pyramid:
        BuildSteppedPyramidModel();
        break;
    case ModelKind::Random:
        BuildRandomMixedModel();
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
    if (kind == CursorKind::Ghost || kind == CursorKind::Landed || kind == CursorKind::LandedOutline) {
        cursor.shape = &blockShapes[7];  // slope 4 x 2, turned: 2 x 4
        cursor.extentX = 2;
        cursor.extentY = 4;
    } else {
        cursor.extentX = 1;
        cursor.extentY = 2;
    }
    cursor.level = StackHeightOver(cursor.cellX, cursor.cellY, cursor.extentX, cursor.extentY);
    cursor.visible = kind != CursorKind::Hidden;
    cursor.landed = kind == CursorKind::Landed || kind == CursorKind::LandedOutline;
    cursor.outlineOnly = kind == CursorKind::LandedOutline;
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

class SceneReference : public scene_test::SceneTest {
protected:
    // Draws the model built last as seen from camera on a surface of
    // width x height, an 8-bit one with the file writer's scheme, and
    // fails when its checksum is not the one expected.
    void ExpectChecksum(const std::string& name, ViewAngles camera, int width, int height, CursorKind cursorKind,
                        bool indexed, std::uint64_t expected) {
        const Projection projection = BuildProjection(camera, Vector{32.0, 32.0, 18.0}, width, height);
        const BuildCursor cursor = MakeCursor(cursorKind);
        const BuildCursor* shown = cursorKind == CursorKind::None ? nullptr : &cursor;
        std::uint32_t greys[256];
        for (std::uint32_t i = 0; i < 256; ++i) greys[i] = i << 16 | i << 8 | i;
        ColourScheme indexScheme;
        MakeIndexColourScheme(indexScheme);
        Picture picture = indexed ? Picture(width, height, greys) : Picture(width, height);
        DrawScene(model, projection, picture.target, indexed ? indexScheme : scheme, shown, sceneState);
        const std::uint64_t checksum = Checksum(picture, indexed);
        if (checksum != expected) {
            ADD_FAILURE() << name << ": checksum 0x" << std::hex << checksum << ", expected 0x" << expected
                          << "; the picture drawn now is " << WriteChanged(picture, name);
        }
    }
};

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
    // clang-format off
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
    // clang-format on

    ModelKind built = ModelKind::Shapes;
    bool any = false;
    for (const Case& c : cases) {
        if (!any || c.model != built) BuildModel(c.model);
        built = c.model;
        any = true;
        ExpectChecksum(c.name, c.camera, c.width, c.height, c.cursor, c.indexed, c.checksum);
    }
}

// The dense models from each of the twelve views, with the cursor in turn
// floating, landed, landed as its outline, in remove mode and not given;
// then each on the surface of a 4K screen and the full model on the largest
// view of a smaller one.
TEST_F(SceneReference, DenseModelsKeepTheirChecksumsFromEveryView) {
    struct Views {
        const char* name;
        ModelKind model;
        std::uint64_t checksums[TestViewCount];
    };
    const Views views[] = {
        {"full",
         ModelKind::Full,
         {0x8dbd03c839e3651full, 0xede86a6989b83ull, 0x36b8504119e1c543ull, 0xa528be7442ff2747ull,
          0xe2251bc29a7f5b3eull, 0x4ebf5053524fa8bull, 0x1d7cf8709914097full, 0x27566397b59b015bull,
          0xcf18f8adef34f23bull, 0x53899592a5e8c053ull, 0x516685b7e5054988ull, 0xf81e9eb370ec0dbaull}},
        {"checker",
         ModelKind::Checker,
         {0xfddf0fc8836fe598ull, 0x6996c1fe5be653a4ull, 0x51449eef375eb856ull, 0x39704272bee67172ull,
          0xcb03d33b163ea254ull, 0xc7abd19665b5519aull, 0x287ecbc65a5920e7ull, 0x4573df4a9e3a44a8ull,
          0x76eea6e9738209c7ull, 0x54e561b0ad08d2d8ull, 0x29434d7524aeee4cull, 0x8faebe757c1b479cull}},
        {"grid",
         ModelKind::Grid,
         {0x5e0a7481b20d0279ull, 0xcadd22e5747451f2ull, 0xa8f718e119d1688cull, 0x43b2a2b984bb64f8ull,
          0x9b73bb56e13e3c82ull, 0x3841e12db18c866full, 0x4a8716e40ed253ffull, 0x4061fc95ecd244c8ull,
          0x9d189d622e16ba1dull, 0x680d57a5aa168f22ull, 0xbdff8363977118d4ull, 0x6734773fa0f4e1b4ull}},
        {"pyramid",
         ModelKind::Pyramid,
         {0xb0f518aabb2fbba9ull, 0x5eff7c81acc849a5ull, 0xf49748175b7dfef0ull, 0xeede80efc2c5f793ull,
          0xa6cae3d3da864d86ull, 0x571a1c671c84e50bull, 0xf184254ebca9bfe9ull, 0x2ec05f5ecb7e82f2ull,
          0xa65f544be7dd62fbull, 0xdc4e2e903a37dc55ull, 0x1035701585a42503ull, 0xf2b831f6cb00d760ull}},
        {"random",
         ModelKind::Random,
         {0x2b8bd799c53c1b5cull, 0xae247bac4e993b64ull, 0x8ebeff998d2ea5d8ull, 0x9c3468fd03126117ull,
          0x3c88fbc1aff9b8d2ull, 0x888c044f63ebb2f4ull, 0xf82a9a8ed8494d7full, 0x91c7110d98a516a6ull,
          0xc4fd74308d64b4d1ull, 0x1ecf83ba582d8f00ull, 0x1baa4690f348fa96ull, 0x8d68edee8083bb99ull}},
    };
    const CursorKind cursors[] = {CursorKind::Ghost, CursorKind::Landed, CursorKind::LandedOutline,
                                  CursorKind::RemoveOutline, CursorKind::None};
    struct Large {
        int view;  // into testViews
        int width, height;
        CursorKind cursor;
        bool indexed;
        std::uint64_t checksum;
    };
    struct LargeCases {
        Large cases[3];
    };
    const LargeCases large[] = {
        // for the models in the order of views
        {{{0, 3840, 2160, CursorKind::Ghost, false, 0xce62a5b59f56bc47ull},
          {8, 3840, 2160, CursorKind::Landed, false, 0xd1894b861cc29aa6ull},
          {3, 1600, 1000, CursorKind::Ghost, false, 0x7caff6c0596b5580ull}}},
        {{{6, 3840, 2160, CursorKind::Ghost, false, 0x2b4948f87cbb52a9ull},
          {5, 3840, 2160, CursorKind::Landed, false, 0xcb175a00f7d152cdull},
          {10, 1024, 768, CursorKind::None, true, 0x45d06556753e4a0bull}}},
        {{{9, 3840, 2160, CursorKind::Landed, false, 0xd83fb81f4307eaecull},
          {1, 3840, 2160, CursorKind::RemoveOutline, false, 0xad0f6c2dd8df9127ull},
          {4, 1600, 1000, CursorKind::LandedOutline, false, 0x1753a46a8796d995ull}}},
        {{{3, 3840, 2160, CursorKind::Landed, false, 0xf0c5e82851f488abull},
          {11, 3840, 2160, CursorKind::LandedOutline, false, 0x1009f5a3a2c93c85ull},
          {7, 1024, 768, CursorKind::None, true, 0x7a1fcdea5025403ull}}},
        {{{0, 3840, 2160, CursorKind::Landed, false, 0x72c76d1721022465ull},
          {7, 3840, 2160, CursorKind::Ghost, false, 0xad49f06cad8ff8dfull},
          {2, 1024, 768, CursorKind::None, true, 0x80d51aac48a383afull}}},
    };

    for (int m = 0; m < 5; ++m) {
        BuildModel(views[m].model);
        for (int k = 0; k < TestViewCount; ++k) {
            const ViewAngles camera = testViews[k];
            const std::string name = std::string(views[m].name) + ", camera " + std::to_string(camera.azimuth) + "," +
                                     std::to_string(camera.elevation);
            ExpectChecksum(name, camera, 960, 540, cursors[(k + m) % 5], false, views[m].checksums[k]);
        }
        for (const Large& c : large[m].cases) {
            const ViewAngles camera = testViews[c.view];
            const std::string name = std::string(views[m].name) + ", camera " + std::to_string(camera.azimuth) + "," +
                                     std::to_string(camera.elevation) + ", " + std::to_string(c.width) + "x" +
                                     std::to_string(c.height) + (c.indexed ? ", file picture" : "");
            ExpectChecksum(name, camera, c.width, c.height, c.cursor, c.indexed, c.checksum);
        }
    }
}

}  // namespace
