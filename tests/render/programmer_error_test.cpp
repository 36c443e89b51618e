// The programmer-error checks, which are live only in the sanitizer build:
// a value no caller may pass stops the program with the check it broke.
#include <gtest/gtest.h>

#include "render/scene_fixture.h"
#include "render/surface_ray.h"

namespace {

#if defined(VIMO_ASSERTS)

using ProgrammerErrorTest = scene_test::SceneTest;

TEST_F(ProgrammerErrorTest, ABadColourOrTurnReachingDrawBlockStops) {
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 200, 150);
    scene_test::Picture picture(200, 150);
    EXPECT_DEATH(DrawBlock(p, picture.target, scheme, blockShapes[0], {1, 1, 0}, 0, BlockColourCount, true),
                 "assertion failed: colour >= 0 && colour < BlockColourCount");
    EXPECT_DEATH(DrawBlock(p, picture.target, scheme, blockShapes[0], {1, 1, 0}, 4, 0, true),
                 "assertion failed: rotation >= 0 && rotation <= 3");
}

TEST_F(ProgrammerErrorTest, ADrawOrderNamingNoBlockStops) {
    Place(0, 0, 1, 3, 3);
    model.layers[0].drawOrders[0][0] = 2;  // the level has one block
    const Projection p = BuildProjection({15, 45}, {32, 32, 18}, 200, 150);
    scene_test::Picture picture(200, 150);
    EXPECT_DEATH(DrawLayer(p, picture.target, scheme, model.layers[0]), "assertion failed: number >= 1");
}

TEST_F(ProgrammerErrorTest, ABadQuadrantOrABlockOfNoShapeReachingTheSceneStops) {
    Place(0, 0, 1, 3, 3);
    Projection p = BuildProjection({15, 45}, {32, 32, 18}, 200, 150);
    scene_test::Picture picture(200, 150);
    Projection turnedTooFar = p;
    turnedTooFar.quadrant = 4;
    EXPECT_DEATH(DrawScene(model, turnedTooFar, picture.target, scheme, nullptr, sceneState),
                 "assertion failed: projection.quadrant >= 0");
    model.layers[0].blocks[0] = Block::Make(ShapeCount + 3, 0, 1, 3, 3, 0);
    for (const Projection& view : {p, BuildProjection({15, 45}, {32, 32, 18}, 1600, 1000)}) {
        EXPECT_DEATH(DrawScene(model, view, picture.target, scheme, nullptr, sceneState),
                     "assertion failed: .*Shape\\(\\) < ShapeCount");
    }
}

TEST_F(ProgrammerErrorTest, AGridCellNamingNoBlockStopsTheRay) {
    Place(0, 0, 1, 3, 3);
    model.layers[0].grid[3][3] = 2;  // the level has one block
    const Projection p = BuildProjection({15, 90}, {32, 32, 18}, 640, 480);
    const WindowPoint over = ProjectPoint(p, 3.5, 3.5, 1.0);
    SurfaceHit hit{};
    EXPECT_DEATH(CastSurfaceRay(model, p, over, hit), "assertion failed: number <= layer.count");
}

#endif

}  // namespace
