// The programmer-error checks, which are live only in the sanitizer build:
// a value no caller may pass stops the program with the check it broke.
#include <gtest/gtest.h>

#include "render/scene_fixture.h"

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

#endif

}  // namespace
