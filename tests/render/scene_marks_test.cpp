// The selection's marks and the build cursor's new looks in the scene:
// nothing selected draws every pixel as before; selected blocks are outlined
// in the highlight colour in every quadrant and at every zoom, and nothing
// else changes; a refused ghost is only its outline in the refused colour;
// a pasted group's ghost is drawn block for block as the group will stand.
#include <set>

#include "model/block_group.h"
#include "model/selection.h"
#include "scene_fixture.h"
#include "support/test_models.h"

namespace {

using scene_test::Picture;
using scene_test::Plain;
using scene_test::SceneTest;

constexpr int Box2x2 = 2;
constexpr int W = 480;
constexpr int H = 360;

class SceneMarksTest : public SceneTest {
protected:
    void Draw(Picture& picture, const Projection& p, const BuildCursor* cursor, const Selection* marked) {
        DrawScene(model, p, picture.target, scheme, cursor, sceneState, LevelCount, marked);
    }

    Selection selection{};
};

TEST_F(SceneMarksTest, WithNothingSelectedEveryPixelIsAsBefore) {
    BuildRandomMixedModel();
    selection.Clear();
    for (int azimuth : {15, 100, 200, 300}) {
        const Projection p = BuildProjection({azimuth, 40}, {32, 32, 18}, W, H);
        Picture without(W, H);
        Picture empty(W, H);
        Draw(without, p, nullptr, nullptr);
        Draw(empty, p, nullptr, &selection);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) ASSERT_EQ(without.At(x, y), empty.At(x, y)) << azimuth << ": " << x << "," << y;
        }
    }
}

TEST_F(SceneMarksTest, SelectedBlocksAreOutlinedInTheHighlightColourInEveryQuadrantAndAtEveryZoom) {
    // A row of grey boxes; the middle one selected, on top of another.
    for (int x = 4; x <= 20; x += 4) Place(Box2x2, 0, 4, x, 14);
    Place(Box2x2, 0, 1, 12, 14);
    const Block marked = model.layers[1].blocks[0];
    selection.Add(marked);
    const Colour highlight = Plain(scheme.highlightColour);
    for (int elevation : {30, 90}) {
        for (int azimuth : {15, 100, 200, 300}) {
            for (double zoom : {1.0, 8.0}) {
                SCOPED_TRACE(testing::Message() << azimuth << "/" << elevation << " x" << zoom);
                Projection p = BuildProjection({azimuth, elevation}, {32, 32, 18}, W, H);
                if (zoom > 1.0) {
                    // Zoomed onto the marked block, so that its edges are long.
                    p = ZoomProjection(p, zoom, 0, 0, W, H);
                    const WindowPosition c = ProjectExactly(p, Vector{13, 15, 2});
                    p.xOrigin += W / 2 - c.x;
                    p.yOrigin += H / 2 - c.y;
                }
                Picture plain(W, H);
                Picture marks(W, H);
                Draw(plain, p, nullptr, nullptr);
                Draw(marks, p, nullptr, &selection);
                int changed = 0;
                bool onlyHighlight = true;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x) {
                        if (plain.At(x, y) == marks.At(x, y)) continue;
                        ++changed;
                        onlyHighlight = onlyHighlight && marks.At(x, y) == highlight;
                    }
                }
                EXPECT_TRUE(onlyHighlight);
                EXPECT_GT(changed, zoom > 1.0 ? 400 : 40);
                // The top's own colour stays inside the outline.
                const WindowPoint inside = ProjectPoint(p, 13, 15, 2);  // between its four studs
                EXPECT_EQ(marks.At(inside), plain.At(inside));
            }
        }
    }
}

TEST_F(SceneMarksTest, ARefusedGhostIsItsOutlineInTheRefusedColourAndAGroupGhostIsTheGroupAsItWillStand) {
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, W, H);
    BuildCursor ghost = Cursor(&blockShapes[Box2x2], 10, 10, 0);
    ghost.colour = 3;
    const WindowPoint top = ProjectPoint(p, 11, 11, 17);  // the floating ghost's top, between its studs
    Picture standing(W, H);
    Draw(standing, p, &ghost, nullptr);
    EXPECT_EQ(standing.At(top), Plain(scheme.shades[0 + 9 * 3]));
    ghost.refused = true;
    Picture refused(W, H);
    Draw(refused, p, &ghost, nullptr);
    EXPECT_EQ(refused.At(top), Plain(scheme.backgroundColour));  // no faces: the background shows
    int refusedPixels = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) refusedPixels += refused.At(x, y) == Plain(scheme.refusedColour) ? 1 : 0;
    }
    EXPECT_GT(refusedPixels, 100);  // the ghost's edges and its outline on the baseplate

    // A group of two levels landed on an empty baseplate, drawn with the
    // blocks' own pen, is the picture of the same blocks placed.
    const Block blocks[3] = {Block::Make(Box2x2, 0, 1, 4, 4, 0), Block::Make(5, 1, 3, 6, 4, 0),
                             Block::Make(0, 0, 2, 5, 5, 1)};
    static BlockGroup group;
    group.TakeBlocks(blocks, 3);
    scheme.cursorColour = scheme.edgeColour;
    for (int azimuth : {15, 100, 200, 300}) {
        const Projection q = BuildProjection({azimuth, 45}, {32, 32, 18}, W, H);
        BuildCursor pasting = Cursor(nullptr, 4, 4, 0);
        pasting.group = &group;
        pasting.extentX = group.sizeX;
        pasting.extentY = group.sizeY;
        pasting.landed = true;
        ClearModel();
        Picture ghosted(W, H);
        Draw(ghosted, q, nullptr, nullptr);
        DrawGroupGhostAt(pasting, q, ghosted.target, scheme, 0);
        for (const Block& b : blocks) PlaceBlock(b);
        Picture placed(W, H);
        Draw(placed, q, nullptr, nullptr);
        int differing = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) differing += ghosted.At(x, y) != placed.At(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << azimuth;
    }
}

}  // namespace
