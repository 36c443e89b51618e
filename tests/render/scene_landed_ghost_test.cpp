// The ghost block drawn where it lands: among its level's blocks in their
// painter's order, so that it looks just as the block will once placed, and
// seen straight down as its outline only, with what lies under it in sight.
#include "scene_fixture.h"

namespace {

using scene_test::Picture;
using scene_test::SceneTest;

constexpr int Box2x2 = 2;

class LandedGhostTest : public SceneTest {
protected:
    // The cursor of a 2 x 2 box landing at (x, y) on level.
    static BuildCursor LandedBox(int x, int y, int level, int colour) {
        BuildCursor cursor = Cursor(&blockShapes[Box2x2], x, y, level);
        cursor.colour = colour;
        cursor.landed = true;
        return cursor;
    }

    static int DifferingPixels(const Picture& a, const Picture& b) {
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
        return differing;
    }
};

TEST_F(LandedGhostTest, LooksExactlyAsThePlacedBlockAmongItsNeighboursInEveryQuadrant) {
    // Neighbours behind and in front on the ghost's level, and a wall on the
    // level above that stands in front of it in some quadrants.
    const int neighbours[][2] = {{10, 12}, {14, 12}, {12, 10}, {12, 14}, {10, 10}, {14, 14}};
    for (const auto& n : neighbours) Place(Box2x2, 0, 4, n[0], n[1]);
    for (const auto& n : neighbours) Place(Box2x2, 0, 0, n[0], n[1]);  // level 1 over each
    Place(Box2x2, 0, 2, 12, 12);  // the ghost's cell gets a block on level 0 to stand on
    ASSERT_EQ(StackHeightOver(12, 12, 2, 2), 1);
    scheme.cursorColour = scheme.edgeColour;  // the ghost's pen is then the blocks' pen

    for (int azimuth : {15, 100, 200, 300}) {
        SCOPED_TRACE(azimuth);
        const Projection p = BuildProjection({azimuth, 35}, {32, 32, 18}, 640, 480);
        const BuildCursor ghost = LandedBox(12, 12, 1, 3);
        Picture withGhost(640, 480);
        DrawScene(model, p, withGhost.target, scheme, &ghost, sceneState);

        PlaceBlock(Block::Make(Box2x2, 0, 3, 12, 12, 1));
        Picture placed(640, 480);
        DrawScene(model, p, placed.target, scheme, nullptr, sceneState);
        EXPECT_EQ(DifferingPixels(withGhost, placed), 0);
        RemoveBlockAt(12, 12, 1);
    }
}

TEST_F(LandedGhostTest, AFloatingGhostStaysAsItWasAndALandedOneIsHiddenByWhatStandsInFront) {
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 640, 480);
    for (int level = 0; level < 4; ++level) Place(Box2x2, 0, 1, 12, 8);  // a tower in front of (12, 12)
    BuildCursor ghost = LandedBox(12, 12, 0, 3);
    // A point of the ghost's top face that the tower hides.
    const WindowPoint hidden = ProjectPoint(p, 13, 13, 1);
    Picture landed(640, 480);
    DrawScene(model, p, landed.target, scheme, &ghost, sceneState);
    EXPECT_NE(landed.At(hidden), scheme.shades[0 + 9 * 3]);

    ghost.landed = false;  // floating above the model, drawn last, as the cursor always was
    Picture floating(640, 480);
    DrawScene(model, p, floating.target, scheme, &ghost, sceneState);
    Picture plain(640, 480);
    DrawScene(model, p, plain.target, scheme, nullptr, sceneState);
    EXPECT_EQ(floating.At(ProjectPoint(p, 13, 13, 17)), scheme.shades[0 + 9 * 3]);
    EXPECT_GT(DifferingPixels(floating, plain), 0);
}

TEST_F(LandedGhostTest, SeenStraightDownAnOutlineGhostLeavesTheBlocksUnderItInSight) {
    const Projection above = BuildProjection({0, 90}, {32, 32, 18}, 642, 642);
    Place(Box2x2, 0, 4, 12, 12);  // grey, under the ghost
    BuildCursor ghost = LandedBox(12, 12, 1, 3);
    const WindowPoint inside = ProjectPoint(above, 12.25, 12.75, 2);  // between the studs

    Picture filled(642, 642);
    DrawScene(model, above, filled.target, scheme, &ghost, sceneState);
    EXPECT_EQ(filled.At(inside), scheme.shades[0 + 9 * 3]);  // the yellow ghost covers it

    ghost.outlineOnly = true;
    Picture outlined(642, 642);
    DrawScene(model, above, outlined.target, scheme, &ghost, sceneState);
    EXPECT_EQ(outlined.At(inside), scheme.shades[0 + 9 * 4]);  // the grey block shows through
    // The outline itself is drawn in the cursor's colour, over the block's edges.
    EXPECT_EQ(outlined.At(ProjectPoint(above, 13, 12, 2)), scene_test::Plain(scheme.cursorColour));
    EXPECT_EQ(filled.At(ProjectPoint(above, 13, 12, 2)), scene_test::Plain(scheme.cursorColour));
}

}  // namespace
