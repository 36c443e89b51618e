// Aiming at the surface under the pointer: the viewing ray of a projection,
// hand-made scenes whose hit and landing are known (top, the four sides,
// slopes, a concave top, the baseplate, nothing, a block hiding another, in
// every quadrant and at elevations 0 and 90), and the ray cast against a
// slow window-space search on random models and pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/compile_shapes.h"
#include "model/placement.h"
#include "render/surface_ray.h"
#include "support/surface_reference.h"

namespace {

constexpr int ViewWidth = 640;
constexpr int ViewHeight = 480;

Projection View(int azimuth, int elevation) {
    return BuildProjection({azimuth, elevation}, {32, 32, 18}, ViewWidth, ViewHeight);
}

// The camera's viewing direction in model coordinates (a level is 1.5 cells
// high), of length 1.
Vector DirectionInModelSpace(ViewAngles angles) {
    const Vector d = DirectionOfAngles(angles);
    const Vector m{d.x, d.y, d.z / 1.5};
    const double length = VectorLength(m);
    return Vector{m.x / length, m.y / length, m.z / length};
}

bool SameWindowPoint(WindowPoint a, WindowPoint b) { return a.x == b.x && a.y == b.y; }

// A window map given by hand, as zoom and pan will leave it, with its
// viewing direction.
struct HandView {
    Projection projection;
    Vector direction;
};

HandView MakeHandView(double xFromX, double xFromY, double yFromX, double yFromY, double yFromZ, double xOrigin,
                      double yOrigin, Vector direction) {
    Projection p = View(0, 45);
    p.xFromX = xFromX;
    p.xFromY = xFromY;
    p.yFromX = yFromX;
    p.yFromY = yFromY;
    p.yFromZ = yFromZ;
    p.xOrigin = xOrigin;
    p.yOrigin = yOrigin;
    const double length = VectorLength(direction);
    return HandView{p, Vector{direction.x / length, direction.y / length, direction.z / length}};
}

// Whole-numbered maps: every grid corner falls on a pixel, so the rays
// through those pixels run exactly along the edges of faces and cells. The
// model's picture stays at positive pixels, where ProjectPoint rounds to nearest.
const HandView handViews[] = {
    MakeHandView(10, 0, 0, -10, 0, 160, 400, {0, 0, -1}),      // straight down
    MakeHandView(10, 0, 0, 0, -15, 160, 400, {0, 1, 0}),       // level, looking toward +y
    MakeHandView(0, -10, 0, 0, -15, 480, 400, {1, 0, 0}),      // level, looking toward +x
    MakeHandView(10, -10, -5, -5, -12, 320, 520, {6, 6, -5}),  // from the -x -y side, above
    MakeHandView(-10, 10, 5, 5, -12, 320, 200, {-6, -6, -5}),  // from the +x +y side, above
    MakeHandView(10, 10, 5, -5, -12, 0, 360, {-6, 6, -5}),     // from the +x -y side, above
};

class SurfaceRayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CompileShapes(); }
    void SetUp() override { ClearModel(); }

    // Places a block on whatever stands under it; fails the test when refused.
    static Block Place(int shape, int rotation, int x, int y) {
        const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
        const int level = StackHeightOver(x, y, e.x, e.y);
        EXPECT_TRUE(CanPlace(x, y, level, e.x, e.y)) << "shape " << shape << " at " << x << "," << y;
        const Block block = Block::Make(shape, rotation, 1, x, y, level);
        PlaceBlock(block);
        return block;
    }
};

TEST(ViewingRay, EveryPointOfTheRayProjectsOntoThePointer) {
    const ViewAngles views[] = {{0, 0}, {15, 45}, {90, 0}, {135, 30}, {200, 60}, {270, 90}, {359, 1}, {0, 90}};
    const WindowPoint pointers[] = {{0, 0}, {320, 240}, {17, 401}, {639, 479}, {900, 1300}};
    for (const ViewAngles& angles : views) {
        const Projection plain = BuildProjection(angles, {32, 32, 18}, ViewWidth, ViewHeight);
        // Zoomed and panned: the same map scaled and shifted.
        Projection zoomed = plain;
        zoomed.xFromX *= 2.5;
        zoomed.xFromY *= 2.5;
        zoomed.yFromX *= 2.5;
        zoomed.yFromY *= 2.5;
        zoomed.yFromZ *= 2.5;
        zoomed.xOrigin = zoomed.xOrigin * 2.5 - 417.0;
        zoomed.yOrigin = zoomed.yOrigin * 2.5 + 123.0;
        for (const Projection& p : {plain, zoomed}) {
            for (const WindowPoint& w : pointers) {
                SCOPED_TRACE(testing::Message()
                             << angles.azimuth << "," << angles.elevation << " at " << w.x << "," << w.y);
                Vector origin{};
                Vector direction{};
                ASSERT_TRUE(ViewingRay(p, w, origin, direction));
                const Vector expected = DirectionInModelSpace(angles);
                EXPECT_NEAR(direction.x, expected.x, 1e-12);
                EXPECT_NEAR(direction.y, expected.y, 1e-12);
                EXPECT_NEAR(direction.z, expected.z, 1e-12);
                for (double t = -60.0; t <= 60.0; t += 7.5) {
                    const WindowPoint back = ProjectPoint(p, origin.x + t * direction.x, origin.y + t * direction.y,
                                                          origin.z + t * direction.z);
                    EXPECT_TRUE(SameWindowPoint(back, w)) << "t " << t << ": " << back.x << "," << back.y;
                }
                // The origin is the ray's point nearest the model origin.
                EXPECT_NEAR(origin.x * direction.x + origin.y * direction.y + origin.z * direction.z, 0.0, 1e-9);
            }
        }
    }
}

TEST(ViewingRay, RefusesAFlatProjectionAndChangesNothing) {
    Projection flat = View(15, 45);
    flat.yFromX = flat.xFromX;  // the two rows in line: the window map loses a dimension
    flat.yFromY = flat.xFromY;
    flat.yFromZ = 0.0;
    Projection empty = flat;
    empty.xFromX = empty.xFromY = empty.yFromX = empty.yFromY = empty.yFromZ = 0.0;
    for (const Projection& p : {flat, empty}) {
        Vector origin{7, 8, 9};
        Vector direction{1, 2, 3};
        EXPECT_FALSE(ViewingRay(p, {100, 100}, origin, direction));
        EXPECT_EQ(origin.x, 7);
        EXPECT_EQ(direction.z, 3);
        SurfaceHit hit{SurfaceKind::BlockFace, Block{5}, 3, {1, 2, 3}, 4};
        EXPECT_FALSE(CastSurfaceRay(model, p, {100, 100}, hit));
        EXPECT_EQ(hit.kind, SurfaceKind::BlockFace);
        EXPECT_EQ(hit.block.bits, 5u);
        EXPECT_EQ(hit.depth, 4);
    }
}

// One aim in a hand-made scene: the pointer goes where the target point
// projects, and the hit and the landing for a block of the given extents
// are known.
struct AimCase {
    const char* name;
    ViewAngles view;
    Vector target;
    SurfaceKind kind;
    int block;  // index into the scene's placed blocks, -1 for none
    int faceClass;
    int extentX;
    int extentY;
    Landing landing;
    bool targetSeen;  // the target is the visible point, not one hidden behind the hit
};

void CheckAim(const AimCase& c, const Block* placed) {
    SCOPED_TRACE(c.name);
    const Projection p = View(c.view.azimuth, c.view.elevation);
    const WindowPoint pointer = ProjectPoint(p, c.target.x, c.target.y, c.target.z);
    SurfaceHit hit{};
    ASSERT_TRUE(CastSurfaceRay(model, p, pointer, hit));
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.faceClass, c.faceClass);
    if (c.block >= 0) {
        EXPECT_EQ(hit.block, placed[c.block])
            << "got the block at " << hit.block.X() << "," << hit.block.Y() << "," << hit.block.Level();
    }
    Landing landing{-99, -99, -99};
    if (c.kind == SurfaceKind::None) {
        EXPECT_FALSE(LandingForHit(hit, c.extentX, c.extentY, landing));
        EXPECT_EQ(landing.cellX, -99);
        return;
    }
    // The hit lies on the ray, near the aimed-at point.
    EXPECT_TRUE(SameWindowPoint(ProjectPoint(p, hit.point.x, hit.point.y, hit.point.z), pointer));
    if (c.targetSeen) {
        EXPECT_NEAR(hit.point.x, c.target.x, 0.25);
        EXPECT_NEAR(hit.point.y, c.target.y, 0.25);
        EXPECT_NEAR(hit.point.z, c.target.z, 0.25);
    }
    ASSERT_TRUE(LandingForHit(hit, c.extentX, c.extentY, landing));
    EXPECT_EQ(landing.cellX, c.landing.cellX);
    EXPECT_EQ(landing.cellY, c.landing.cellY);
    EXPECT_EQ(landing.level, c.landing.level);
}

TEST_F(SurfaceRayTest, TopFacesAndTheBaseplate) {
    const Block placed[] = {Place(2, 0, 10, 10), Place(0, 0, 20, 5), Place(0, 0, 20, 5), Place(4, 1, 3, 20)};
    const AimCase cases[] = {
        {"top of a box", {15, 45}, {11.5, 10.5, 1}, SurfaceKind::BlockFace, 0, 0, 1, 1, {11, 10, 1}, true},
        {"top, a 2x2 landing", {15, 45}, {11.3, 11.7, 1}, SurfaceKind::BlockFace, 0, 0, 2, 2, {10, 11, 1}, true},
        {"top of a stack", {300, 60}, {20.5, 5.8, 2}, SurfaceKind::BlockFace, 2, 0, 1, 2, {20, 5, 2}, true},
        {"top of a turned box", {100, 30}, {3.5, 22.5, 1}, SurfaceKind::BlockFace, 3, 0, 1, 1, {3, 22, 1}, true},
        {"straight down on a top", {0, 90}, {10.5, 11.5, 1}, SurfaceKind::BlockFace, 0, 0, 1, 1, {10, 11, 1}, true},
        {"straight down, other quadrant",
         {250, 90},
         {3.8, 23.5, 1},
         SurfaceKind::BlockFace,
         3,
         0,
         2,
         1,
         {3, 23, 1},
         true},
        {"baseplate", {15, 45}, {6.0, 17.0, 0}, SurfaceKind::Baseplate, -1, -1, 2, 2, {5, 16, 0}, true},
        {"baseplate from behind", {200, 20}, {28.5, 28.5, 0}, SurfaceKind::Baseplate, -1, -1, 1, 1, {28, 28, 0}, true},
        {"baseplate straight down", {90, 90}, {0.3, 31.7, 0}, SurfaceKind::Baseplate, -1, -1, 1, 1, {0, 31, 0}, true},
        {"beyond the baseplate", {15, 45}, {-3.0, 16.0, 0}, SurfaceKind::None, -1, -1, 1, 1, {}, true},
        {"past the far corner", {135, 10}, {34.0, -2.0, 0}, SurfaceKind::None, -1, -1, 1, 1, {}, true},
    };
    for (const AimCase& c : cases) CheckAim(c, placed);
}

TEST_F(SurfaceRayTest, SideFacesInEveryQuadrant) {
    // A box with a box on it, so that the sides of both levels can be aimed at.
    const Block placed[] = {Place(0, 0, 10, 10), Place(0, 0, 10, 10)};
    // Each side seen from the two quadrants it faces, on both levels; the
    // landing of a 2 x 1 block starts at a +x or +y face and ends at a -x or -y face.
    const struct {
        int faceClass;
        Vector target;
        Landing landing;
    } sides[] = {
        {1, {10.0, 10.5, 0.5}, {8, 10, 0}},
        {2, {10.8, 11.0, 0.5}, {10, 11, 0}},
        {3, {11.0, 10.5, 0.5}, {11, 10, 0}},
        {4, {10.8, 10.0, 0.5}, {10, 9, 0}},
    };
    const int azimuths[4][2] = {{45, 135}, {135, 225}, {225, 315}, {315, 45}};
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 2; ++k) {
            for (int level = 0; level < 2; ++level) {
                AimCase c{"side",
                          {azimuths[s][k], 25},
                          sides[s].target,
                          SurfaceKind::BlockFace,
                          level,
                          sides[s].faceClass,
                          2,
                          1,
                          sides[s].landing,
                          true};
                c.target.z += level;
                c.landing.level = level;
                SCOPED_TRACE(testing::Message() << "class " << sides[s].faceClass << ", azimuth " << azimuths[s][k]
                                                << ", level " << level);
                CheckAim(c, placed);
            }
        }
    }
}

TEST_F(SurfaceRayTest, HorizontalViewSeesSidesOnly) {
    const Block placed[] = {Place(0, 0, 10, 10), Place(1, 1, 20, 20)};
    const AimCase cases[] = {
        {"front side", {0, 0}, {10.5, 10.0, 0.5}, SurfaceKind::BlockFace, 0, 4, 1, 1, {10, 9, 0}, true},
        {"left side", {90, 0}, {20.0, 20.5, 0.5}, SurfaceKind::BlockFace, 1, 1, 1, 1, {19, 20, 0}, true},
        {"far side", {180, 0}, {21.3, 21.0, 0.5}, SurfaceKind::BlockFace, 1, 2, 1, 1, {21, 21, 0}, true},
        // Level with the baseplate, the view never meets it.
        {"over the baseplate", {0, 0}, {16.0, 16.0, 0.5}, SurfaceKind::None, -1, -1, 1, 1, {}, true},
        {"above the block", {0, 0}, {10.5, 10.0, 1.5}, SurfaceKind::None, -1, -1, 1, 1, {}, true},
    };
    for (const AimCase& c : cases) CheckAim(c, placed);
}

TEST_F(SurfaceRayTest, SlopesAreHitOnTheirExactFaces) {
    const Block placed[] = {
        Place(5, 0, 10, 10),   // slope 1 x 2 facing -y: slope over y 10..11, top over y 11..12
        Place(5, 1, 20, 10),   // the same turned: slope facing -x over x 20..21
        Place(8, 2, 4, 4),     // ridge 1 x 2 turned half: slopes facing -y (y 4..5) and +y (y 5..6)
        Place(15, 0, 24, 24),  // box with a sloped corner: an L-shaped top round the corner at 24..25, 24..25
    };
    const AimCase cases[] = {
        {"slope facing -y", {15, 45}, {10.5, 10.5, 0.5}, SurfaceKind::BlockFace, 0, 8, 1, 1, {10, 9, 0}, true},
        {"its top", {15, 45}, {10.5, 11.5, 1}, SurfaceKind::BlockFace, 0, 0, 1, 1, {10, 11, 1}, true},
        {"slope from above", {0, 90}, {10.5, 10.3, 0.3}, SurfaceKind::BlockFace, 0, 8, 1, 1, {10, 9, 0}, true},
        {"turned slope facing -x", {60, 40}, {20.5, 10.5, 0.5}, SurfaceKind::BlockFace, 1, 5, 2, 1, {18, 10, 0}, true},
        {"ridge slope facing -y", {10, 40}, {4.5, 4.5, 0.5}, SurfaceKind::BlockFace, 2, 8, 1, 1, {4, 3, 0}, true},
        {"ridge slope facing +y", {190, 40}, {4.5, 5.5, 0.5}, SurfaceKind::BlockFace, 2, 6, 1, 2, {4, 6, 0}, true},
        {"sloped corner, one half", {0, 90}, {24.3, 24.7, 0.7}, SurfaceKind::BlockFace, 3, 8, 1, 1, {24, 23, 0}, true},
        {"sloped corner, other half",
         {0, 90},
         {24.7, 24.3, 0.7},
         SurfaceKind::BlockFace,
         3,
         5,
         1,
         1,
         {23, 24, 0},
         true},
        {"the L top", {0, 90}, {25.5, 24.5, 1}, SurfaceKind::BlockFace, 3, 0, 1, 1, {25, 24, 1}, true},
        {"the L top's other arm", {0, 90}, {24.5, 25.5, 1}, SurfaceKind::BlockFace, 3, 0, 1, 1, {24, 25, 1}, true},
    };
    for (const AimCase& c : cases) CheckAim(c, placed);
}

TEST_F(SurfaceRayTest, TheNearerBlockHidesTheOneBehind) {
    Place(0, 0, 10, 10);
    const Block front = Place(0, 0, 10, 10);
    Place(0, 0, 10, 10);
    Place(0, 0, 10, 10);
    const Block behind = Place(0, 0, 10, 13);
    const Block placed[] = {front, behind};
    // Aimed at the far box's front, the ray meets the stack's front on its
    // second level first; seen from the other side, the far box is in front.
    const AimCase cases[] = {
        {"hidden", {0, 20}, {10.5, 13.0, 0.5}, SurfaceKind::BlockFace, 0, 4, 1, 1, {10, 9, 1}, false},
        {"in front", {180, 20}, {10.5, 14.0, 0.5}, SurfaceKind::BlockFace, 1, 2, 1, 1, {10, 14, 0}, true},
        {"the baseplate behind", {0, 45}, {10.5, 12.0, 0}, SurfaceKind::BlockFace, 0, 4, 1, 1, {10, 9, 1}, false},
    };
    for (const AimCase& c : cases) CheckAim(c, placed);
}

// A pointer exactly on a block's outline aims at the block, whose pen draws
// it: the ray running down a cell line, or through a cell corner, still
// meets the top edge of the stack beside it rather than the baseplate.
TEST_F(SurfaceRayTest, ThePointerOnAnOutlineAimsAtTheBlock) {
    const Projection& down = handViews[0].projection;
    Place(0, 0, 15, 10);
    Place(0, 0, 15, 10);
    const Block edge = Place(0, 0, 15, 10);
    Place(0, 0, 15, 15);
    const Block corner = Place(0, 0, 15, 15);
    const struct {
        Vector over;
        Block block;
    } cases[] = {{{16, 10.5, 0}, edge}, {{16, 16, 0}, corner}, {{15.5, 11, 0}, edge}};
    for (const auto& c : cases) {
        const WindowPoint pointer = ProjectPoint(down, c.over.x, c.over.y, 0);
        SurfaceHit hit{};
        ASSERT_TRUE(CastSurfaceRay(model, down, pointer, hit));
        EXPECT_EQ(hit.kind, SurfaceKind::BlockFace) << c.over.x << "," << c.over.y;
        EXPECT_EQ(hit.block, c.block);
        EXPECT_EQ(hit.faceClass, 0);
        EXPECT_EQ(hit.point.z, c.block.Level() + 1);
    }
}

// The ray cast against the slow search, on random models seen from random
// angles (including the horizontal view, the view straight down and views
// along the grid lines) and at random pointers. Near a face's edge the two
// may pick either face; the ray cast must then pick one that the search also
// finds there, and never one behind a face that clearly covers the pointer.
TEST_F(SurfaceRayTest, MatchesTheSlowSearchOnRandomModels) {
    std::mt19937 random(20240611);
    const int specialAzimuths[] = {0, 90, 180, 270, 45, 359};
    const int specialElevations[] = {0, 90, 1, 89};
    int hitsOnBlocks = 0;
    int hitsOnBaseplate = 0;
    for (int round = 0; round < 24; ++round) {
        ClearModel();
        const int attempts = 100 + static_cast<int>(random() % 1500);
        const int spread = round % 3 == 0 ? 32 : 10;  // some models built up high over a few cells
        for (int a = 0; a < attempts; ++a) {
            const int shape = static_cast<int>(random() % ShapeCount);
            const int rotation = static_cast<int>(random() % 4);
            const int x = static_cast<int>(random() % spread) + (32 - spread) / 2;
            const int y = static_cast<int>(random() % spread) + (32 - spread) / 2;
            const CellExtents e = TurnedExtents(blockShapes[shape], rotation);
            const int level = StackHeightOver(x, y, e.x, e.y);
            if (CanPlace(x, y, level, e.x, e.y)) PlaceBlock(Block::Make(shape, rotation, 0, x, y, level));
        }
        for (int v = 0; v < 6; ++v) {
            ViewAngles angles{static_cast<int>(random() % 360), static_cast<int>(random() % 91)};
            if (v == 0) angles.azimuth = specialAzimuths[round % 6];
            if (v == 1) angles.elevation = specialElevations[round % 4];
            if (v == 2) angles = ViewAngles{specialAzimuths[round % 6], specialElevations[round % 4]};
            Projection p = BuildProjection(angles, {32, 32, 18}, ViewWidth, ViewHeight);
            Vector view = DirectionInModelSpace(angles);
            if (v == 3) {
                p = handViews[round % 6].projection;
                view = handViews[round % 6].direction;
            }
            for (int k = 0; k < 60; ++k) {
                // Anywhere in the window, over a random point of the model's
                // box, or over a corner of the cell grid, where faces meet.
                WindowPoint pointer{static_cast<int>(random() % ViewWidth), static_cast<int>(random() % ViewHeight)};
                const double gx = random() % 33;
                const double gy = random() % 33;
                const double gz = random() % 17;
                if (k % 3 == 1) pointer = ProjectPoint(p, gx, gy, gz);
                if (k % 3 == 2) pointer = ProjectPoint(p, gx * 0.97 + 0.5, gy * 0.97 + 0.5, gz * 0.9 + 0.5);
                if (k == 0) pointer = WindowPoint{ViewWidth / 2, ViewHeight / 2};
                SCOPED_TRACE(testing::Message() << "round " << round << ", view " << angles.azimuth << ","
                                                << angles.elevation << ", pointer " << pointer.x << "," << pointer.y);
                SurfaceHit hit{};
                ASSERT_TRUE(CastSurfaceRay(model, p, pointer, hit));
                const auto faces = surface_reference::FacesUnder(p, pointer, view, 1e-6);
                double clearNearest = HUGE_VAL;
                for (const auto& f : faces) {
                    if (f.clearlyIn && f.depth < clearNearest) clearNearest = f.depth;
                }
                if (hit.kind == SurfaceKind::BlockFace) {
                    ++hitsOnBlocks;
                    bool listed = false;
                    for (const auto& f : faces) {
                        if (f.block == hit.block && f.faceClass == hit.faceClass &&
                            std::fabs(f.depth - hit.depth) < 1e-6) {
                            listed = true;
                        }
                    }
                    EXPECT_TRUE(listed) << "a face the search does not find under the pointer";
                    EXPECT_LE(hit.depth, clearNearest + 1e-6);
                } else {
                    EXPECT_EQ(clearNearest, HUGE_VAL) << "missed a face that covers the pointer";
                    const int plate = surface_reference::BaseplateCoverage(p, pointer, 1e-6);
                    if (plate != 0) {
                        EXPECT_EQ(hit.kind, plate > 0 ? SurfaceKind::Baseplate : SurfaceKind::None);
                    }
                    if (hit.kind == SurfaceKind::Baseplate) ++hitsOnBaseplate;
                }
                if (hit.kind != SurfaceKind::None) {
                    EXPECT_TRUE(SameWindowPoint(ProjectPoint(p, hit.point.x, hit.point.y, hit.point.z), pointer));
                    EXPECT_NEAR(hit.point.x * view.x + hit.point.y * view.y + hit.point.z * view.z, hit.depth, 1e-9);
                }
            }
        }
    }
    // The draw covered both kinds of hit often enough to mean something.
    EXPECT_GT(hitsOnBlocks, 1500);
    EXPECT_GT(hitsOnBaseplate, 1000);
}

}  // namespace
