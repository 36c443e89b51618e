// Levels cut away from the top: the scene and the surface ray treat them as
// empty, to the pixel and to the hit, however many stay shown, also where
// the blocks that later boxes cover would otherwise be left out.
#include <cstring>
#include <string>

#include "render/surface_ray.h"
#include "scene_fixture.h"
#include "support/test_models.h"
#include "support/test_views.h"

namespace {

using scene_test::Picture;
using scene_test::SceneTest;

// The model with the levels from shown up emptied, in static storage.
const Model& WithoutLevelsFrom(int shown) {
    static Model cut;
    cut = model;
    for (int level = shown; level < LevelCount; ++level) std::memset(&cut.layers[level], 0, sizeof cut.layers[level]);
    return cut;
}

bool SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

class SceneCutAway : public SceneTest {};

TEST_F(SceneCutAway, DrawsAndAimsAsIfTheLevelsCutAwayWereEmpty) {
    const DenseModel models[] = {{"full", BuildUnitBoxModel}, {"random", BuildRandomMixedModel}};
    const int shownCounts[] = {1, 6, 15};
    const ViewAngles views[] = {testViews[1], testViews[5], testViews[6], testViews[10]};
    for (const DenseModel& dense : models) {
        dense.build();
        for (const int shown : shownCounts) {
            const Model& cut = WithoutLevelsFrom(shown);
            for (const ViewAngles& view : views) {
                SCOPED_TRACE(std::string(dense.name) + ", " + std::to_string(shown) + " levels, from " +
                             std::to_string(view.azimuth) + "," + std::to_string(view.elevation));
                const Projection p = BuildProjection(view, Vector{32.0, 32.0, 18.0}, 1600, 1000);
                Picture scene(1600, 1000);
                Picture expected(1600, 1000);
                DrawScene(model, p, scene.target, scheme, nullptr, sceneState, shown);
                DrawScene(cut, p, expected.target, scheme, nullptr, sceneState);
                EXPECT_TRUE(SamePixels(scene, expected));

                for (int y = 4; y < 1000; y += 61) {
                    for (int x = 3; x < 1600; x += 83) {
                        SurfaceHit hit{};
                        SurfaceHit empty{};
                        ASSERT_TRUE(CastSurfaceRay(model, p, WindowPoint{x, y}, hit, shown));
                        ASSERT_TRUE(CastSurfaceRay(cut, p, WindowPoint{x, y}, empty));
                        ASSERT_EQ(static_cast<int>(hit.kind), static_cast<int>(empty.kind)) << x << "," << y;
                        EXPECT_EQ(hit.block.bits, empty.block.bits) << x << "," << y;
                        EXPECT_EQ(hit.faceClass, empty.faceClass) << x << "," << y;
                        EXPECT_EQ(hit.depth, empty.depth) << x << "," << y;
                    }
                }
            }
        }
    }
}

// The landed ghost goes on its level also where that level is cut away.
TEST_F(SceneCutAway, TheCursorIsDrawnOnALevelCutAway) {
    Place(0, 0, 1, 10, 10);
    Place(0, 0, 1, 10, 10);
    Place(0, 0, 1, 10, 10);
    const Projection p = BuildProjection({30, 45}, Vector{32.0, 32.0, 18.0}, 1600, 1000);
    BuildCursor ghost = Cursor(&blockShapes[2], 10, 10, 2);
    ghost.landed = true;
    Picture cutWithGhost(1600, 1000);
    Picture cutAlone(1600, 1000);
    DrawScene(model, p, cutWithGhost.target, scheme, &ghost, sceneState, 2);
    DrawScene(model, p, cutAlone.target, scheme, nullptr, sceneState, 2);
    const WindowPoint centre = ProjectPoint(p, 11, 11, 3);
    EXPECT_NE(cutWithGhost.At(centre), cutAlone.At(centre));
}

}  // namespace
