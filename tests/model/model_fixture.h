// Shared set-up for the model tests: every test starts from freshly built
// shapes and an empty model, whose observer is the test program's history.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/block.h"
#include "model/compile_shapes.h"
#include "model/edit_history.h"
#include "model/model.h"
#include "support/test_history.h"

// Shape numbers used by the tests.
enum TestShape {
    Box1x1 = 0,
    Box1x2 = 1,
    Box2x2 = 2,
    Box4x2 = 4,
    Slope1x2 = 5,
    Slope2x2 = 6,
    Ridge1x2 = 8,
    Ridge4x2 = 10,
};

class ModelTest : public ::testing::Test {
protected:
    EditHistory& history = TestHistory();

    void SetUp() override {
        history.ObserveModel();
        CompileShapes();
    }
};

inline Block MakeBlock(int shape, int rotation, int x, int y, int level, int colour = 0) {
    return Block::Make(shape, rotation, colour, x, y, level);
}

// Appends without the placement rules and without touching the draw orders.
inline void Append(Block block) {
    const CellExtents e = BlockExtents(block);
    AppendBlock(model.layers[block.Level()], block, e.x, e.y);
}

// What the history holds besides its ring.
struct Counters {
    std::int64_t oldest, current, newest, saved;
    bool operator==(const Counters& o) const {
        return oldest == o.oldest && current == o.current && newest == o.newest && saved == o.saved;
    }
};

inline Counters CountersOf(const EditHistory& h) {
    return Counters{h.oldestState, h.currentState, h.newestState, h.savedState};
}
