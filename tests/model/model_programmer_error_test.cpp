// The model's programmer-error checks, live only in the sanitizer build: a
// number that names no block of the level stops the program instead of
// being passed over.
#include <gtest/gtest.h>

#include "model/placement.h"
#include "model_fixture.h"

namespace {

#if defined(VIMO_ASSERTS)

using ModelProgrammerError = ModelTest;

TEST_F(ModelProgrammerError, DeletingABlockNumberTheLevelDoesNotHoldStops) {
    Append(MakeBlock(Box1x1, 0, 3, 4, 0));
    for (const int number : {0, 2}) {
        EXPECT_DEATH(DeleteBlock(model.layers[0], number), "assertion failed: k >= 1 && k <= n") << number;
    }
}

#endif

}  // namespace
