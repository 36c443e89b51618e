// The scene leaves out the blocks that later boxes cover wholly: its picture
// stays, to the pixel, the one that drawing every block of every level gives,
// also from views close to edge-on and on surfaces so small that a cell is a
// few pixels wide.
#include <cstring>
#include <string>

#include "render/hidden_blocks.h"
#include "scene_fixture.h"
#include "support/test_models.h"
#include "support/test_views.h"

namespace {

using scene_test::Picture;
using scene_test::SceneTest;

// The painter's picture with nothing left out: background, baseplate and
// every level with all of its blocks and studs.
void DrawEveryBlock(const Projection& projection, Picture& picture, const ColourScheme& scheme) {
    gfx::FillRect(picture.target.dc, gfx::Rect{0, 0, picture.Width(), picture.Height()}, scheme.backgroundBrush.handle);
    picture.target.UsePen(scheme.edgeColour);
    picture.target.UseBrush(scheme.baseplateColour);
    DrawBaseplate(projection, picture.target, Vector{0, 0, 0}, GridSize, GridSize);
    for (const ModelLayer& layer : model.layers) DrawLayer(projection, picture.target, scheme, layer);
}

int DifferingPixels(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
    }
    return differing;
}

int HiddenCount(const Projection& projection) {
    static HiddenBlocks hidden;
    hidden.Prepare(model, projection);
    int count = 0;
    for (int level = 0; level < LevelCount; ++level) {
        if (!hidden.LevelMayHide(model, level)) continue;
        for (int i = 0; i < model.layers[level].count; ++i) count += hidden.IsHidden(model, level, i) ? 1 : 0;
    }
    return count;
}

class SceneHiddenBlocks : public SceneTest {};

}  // namespace

TEST_F(SceneHiddenBlocks, LeavingThemOutChangesNoPixel) {
    const DenseModel models[] = {
        {"full", BuildUnitBoxModel}, {"pyramid", BuildSteppedPyramidModel}, {"random", BuildRandomMixedModel}};
    // The test views, and views close to edge-on where little or nothing is left out.
    ViewAngles views[TestViewCount + 8];
    for (int k = 0; k < TestViewCount; ++k) views[k] = testViews[k];
    const ViewAngles nearEdgeOn[8] = {{1, 30}, {89, 30}, {179, 20}, {271, 50}, {45, 1}, {135, 3}, {225, 87}, {315, 89}};
    for (int k = 0; k < 8; ++k) views[TestViewCount + k] = nearEdgeOn[k];
    const int sizes[][2] = {{1600, 1000}, {400, 250}};
    int leftOut = 0;  // pictures with blocks left out, so that the comparison means something
    for (const DenseModel& dense : models) {
        dense.build();
        for (const ViewAngles& view : views) {
            for (const auto& size : sizes) {
                SCOPED_TRACE(std::string(dense.name) + " from " + std::to_string(view.azimuth) + "," +
                             std::to_string(view.elevation) + " at " + std::to_string(size[0]));
                const Projection projection = BuildProjection(view, Vector{32.0, 32.0, 18.0}, size[0], size[1]);
                Picture scene(size[0], size[1]);
                Picture painted(size[0], size[1]);
                DrawScene(model, projection, scene.target, scheme, nullptr, sceneState);
                DrawEveryBlock(projection, painted, scheme);
                EXPECT_EQ(DifferingPixels(scene, painted), 0);
                leftOut += HiddenCount(projection) > 0;
            }
        }
    }
    EXPECT_GE(leftOut, 40) << leftOut;
}

// What the scene leaves out: the inside of the full model from an ordinary
// view, and nothing where the view is edge-on or a cell only a few pixels wide.
TEST_F(SceneHiddenBlocks, OnlyWhatTheViewLeavesRoomFor) {
    BuildUnitBoxModel();
    struct Case {
        ViewAngles view;
        int width;
        int height;
        int minimum;
        int maximum;
    };
    const Case cases[] = {
        {{30, 45}, 1600, 1000, 15 * 31 * 31, 15 * 31 * 31},  // all but the top and the two front walls
        {{210, 80}, 3840, 2160, 15 * 31 * 31, 15 * 31 * 31},
        {{210, 80}, 400, 250, 0, 0},    // the sides too thin at this size
        {{45, 0}, 1600, 1000, 0, 0},    // from the horizon the tops are edge-on
        {{135, 90}, 1600, 1000, 0, 0},  // straight down the sides are
        {{90, 45}, 1600, 1000, 0, 0},   // along an axis one side is
        {{30, 45}, 60, 40, 0, 0},       // cells too small for the margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.azimuth) + "," + std::to_string(c.view.elevation));
        const int hidden = HiddenCount(BuildProjection(c.view, Vector{32.0, 32.0, 18.0}, c.width, c.height));
        EXPECT_GE(hidden, c.minimum);
        EXPECT_LE(hidden, c.maximum);
    }
}
