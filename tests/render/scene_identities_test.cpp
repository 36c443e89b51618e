// The picture of which block drew each pixel, against the scene itself: on
// dense models from several cameras every pixel that names a block shows
// that block's colours or an edge, every pixel that names none shows the
// background or the baseplate; a marked block changes only pixels that
// name it; a clipped picture is the whole one inside the clip; and a block
// drawn alone covers the pixels of its identity.
#include <set>

#include "model/selection.h"
#include "scene_fixture.h"
#include "support/test_models.h"

namespace {

using scene_test::Picture;
using scene_test::Plain;
using scene_test::SceneTest;

constexpr int W = 320;
constexpr int H = 240;

// The block that identity names in the store, or false.
bool BlockOf(std::uint32_t identity, Block& block) {
    if (identity == 0) return false;
    const std::uint32_t level = (identity - 1) / MaxLevelBlocks;
    const std::uint32_t place = (identity - 1) % MaxLevelBlocks;
    if (level >= LevelCount || static_cast<std::int32_t>(place) >= model.layers[level].count) return false;
    block = model.layers[level].blocks[place];
    return true;
}

class SceneIdentitiesTest : public SceneTest {};

}  // namespace

TEST_F(SceneIdentitiesTest, EveryPixelNamesTheBlockWhoseColoursItShows) {
    const ViewAngles cameras[] = {{15, 45}, {105, 45}, {195, 45}, {285, 80}, {60, 10}};
    for (const auto build : {BuildRandomMixedModel, BuildSteppedPyramidModel}) {
        build();
        for (const ViewAngles& camera : cameras) {
            SCOPED_TRACE(testing::Message() << camera.azimuth << "/" << camera.elevation);
            const Projection p = BuildProjection(camera, {32, 32, 18}, W, H);
            Picture real(W, H);
            Picture ids(W, H);
            DrawScene(model, p, real.target, scheme, nullptr, sceneState);
            DrawSceneIdentities(model, p, ids.target, sceneState);
            std::set<std::uint32_t> named;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const auto identity = static_cast<std::uint32_t>(ids.At(x, y));
                    const Colour shown = real.At(x, y);
                    Block block{};
                    if (identity == 0) {
                        ASSERT_TRUE(shown == Plain(scheme.backgroundColour) || shown == scheme.baseplateColour ||
                                    shown == scheme.edgeColour)
                            << x << "," << y;
                        continue;
                    }
                    ASSERT_TRUE(BlockOf(identity, block)) << identity << " at " << x << "," << y;
                    named.insert(identity);
                    bool itsOwn = shown == scheme.edgeColour;
                    for (int c = 0; c < FaceClassCount && !itsOwn; ++c) {
                        itsOwn = shown == scheme.shades[c + FaceClassCount * block.Colour()];
                    }
                    ASSERT_TRUE(itsOwn) << x << "," << y << " names a block of colour " << block.Colour();
                }
            }
            EXPECT_GT(named.size(), 100u);
        }
    }
}

TEST_F(SceneIdentitiesTest, AMarkedBlockChangesOnlyItsOwnPixelsAndAClippedPictureIsTheWholeOne) {
    BuildRandomMixedModel();
    const Projection p = BuildProjection({195, 45}, {32, 32, 18}, W, H);
    Picture plain(W, H);
    Picture ids(W, H);
    DrawScene(model, p, plain.target, scheme, nullptr, sceneState);
    DrawSceneIdentities(model, p, ids.target, sceneState);
    int changed = 0;
    for (int level = 3; level < LevelCount; level += 4) {
        for (int place = 0; place < model.layers[level].count; place += 17) {
            Selection marked{};
            marked.Clear();
            marked.Add(model.layers[level].blocks[place]);
            Picture withMark(W, H);
            DrawScene(model, p, withMark.target, scheme, nullptr, sceneState, LevelCount, &marked);
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    if (withMark.At(x, y) == plain.At(x, y)) continue;
                    ++changed;
                    ASSERT_EQ(static_cast<std::uint32_t>(ids.At(x, y)), BlockIdentity(level, place)) << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(changed, 50);

    Picture clipped(W, H);
    const gfx::Rect box{70, 50, 190, 150};
    gfx::SetClipRect(clipped.target.dc, &box);
    DrawSceneIdentities(model, p, clipped.target, sceneState);
    gfx::SetClipRect(clipped.target.dc, nullptr);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            ASSERT_EQ(clipped.At(x, y), inside ? ids.At(x, y) : 0) << x << "," << y;
        }
    }
}

TEST_F(SceneIdentitiesTest, ABlockDrawnAloneCoversThePixelsOfItsIdentity) {
    // Each block of the top level shows no more of itself in the scene than alone.
    BuildRandomMixedModel();
    const Projection p = BuildProjection({285, 45}, {32, 32, 18}, W, H);
    Picture ids(W, H);
    DrawSceneIdentities(model, p, ids.target, sceneState);
    const ModelLayer& top = model.layers[LevelCount - 1];
    ASSERT_GT(top.count, 0);
    for (int place = 0; place < top.count; ++place) {
        const Block block = top.blocks[place];
        const std::uint32_t identity = BlockIdentity(LevelCount - 1, place);
        Picture alone(W, H);
        DrawIdentifiedBlock(p, alone.target, blockShapes[block.Shape()],
                            Vector{static_cast<double>(block.X()), static_cast<double>(block.Y()), LevelCount - 1.0},
                            block.Rotation(), identity);
        int own = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (static_cast<std::uint32_t>(ids.At(x, y)) != identity) continue;
                ++own;
                ASSERT_EQ(static_cast<std::uint32_t>(alone.At(x, y)), identity) << place << ": " << x << "," << y;
            }
        }
        EXPECT_GT(own, 0) << "nothing stands over the top level";
    }
}
