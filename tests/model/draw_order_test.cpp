// Draw orders of small levels in all four view quadrants.
#include <algorithm>
#include <vector>

#include "model/draw_order.h"
#include "model_fixture.h"

namespace {

class DrawOrderTest : public ModelTest {};

struct Rect {
    int x, y, ex, ey;
};

Block BlockFor(const Rect& r, int level = 0) {
    if (r.ex == 1 && r.ey == 1) return MakeBlock(Box1x1, 0, r.x, r.y, level);
    if (r.ex == 1 && r.ey == 2) return MakeBlock(Box1x2, 0, r.x, r.y, level);
    if (r.ex == 2 && r.ey == 1) return MakeBlock(Box1x2, 1, r.x, r.y, level);
    if (r.ex == 2 && r.ey == 2) return MakeBlock(Box2x2, 0, r.x, r.y, level);
    if (r.ex == 4 && r.ey == 2) return MakeBlock(Box4x2, 0, r.x, r.y, level);
    return MakeBlock(Box4x2, 1, r.x, r.y, level);  // 2 x 4
}

std::vector<int> OrderOf(const ModelLayer& layer, int quadrant) {
    return std::vector<int>(layer.drawOrders[quadrant], layer.drawOrders[quadrant] + layer.count);
}

TEST_F(DrawOrderTest, OrdersOfSmallLevels) {
    struct Case {
        const char* name;
        std::vector<Rect> blocks;  // in block-list order
        std::vector<int> orders[4];
    };
    const Case cases[] = {
        {"box 2x2 with two boxes beside it",
         {{0, 0, 2, 2}, {2, 0, 1, 1}, {0, 2, 1, 1}},
         {{2, 3, 1}, {2, 1, 3}, {1, 2, 3}, {3, 1, 2}}},
        {"row along x", {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}}, {{3, 2, 1}, {3, 2, 1}, {1, 2, 3}, {1, 2, 3}}},
        {"diagonal pair keeps list order where no rule holds",
         {{5, 5, 1, 1}, {0, 0, 1, 1}},
         {{1, 2}, {1, 2}, {2, 1}, {1, 2}}},
        {"pinwheel around a free cell",
         {{0, 0, 2, 1}, {2, 0, 1, 2}, {1, 2, 2, 1}, {0, 1, 1, 2}},
         {{3, 2, 4, 1}, {2, 1, 3, 4}, {1, 4, 2, 3}, {4, 3, 1, 2}}},
        {"single block", {{7, 9, 2, 2}}, {{1}, {1}, {1}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearModel();
        for (const Rect& r : c.blocks) Append(BlockFor(r));
        RebuildDrawOrders(model.layers[0]);
        for (int q = 0; q < 4; ++q) EXPECT_EQ(OrderOf(model.layers[0], q), c.orders[q]) << "quadrant " << q;
    }
}

TEST_F(DrawOrderTest, MustDrawFirstIsFalseForOverlapAndForItself) {
    const Block big = BlockFor({0, 0, 2, 2});
    const Block inside = BlockFor({1, 1, 1, 1});
    for (int q = 0; q < 4; ++q) {
        EXPECT_FALSE(MustDrawFirst(q, big, big));
        EXPECT_FALSE(MustDrawFirst(q, big, inside));
        EXPECT_FALSE(MustDrawFirst(q, inside, big));
    }
}

TEST_F(DrawOrderTest, EmptyLevelKeepsItsOldOrder) {
    std::uint16_t order[3] = {7, 8, 9};
    BuildDrawOrder(model.layers[5], order, 2);
    EXPECT_EQ(order[0], 7);
    EXPECT_EQ(order[1], 8);
    EXPECT_EQ(order[2], 9);
}

TEST_F(DrawOrderTest, RebuildAllReachesEveryLevel) {
    Append(BlockFor({0, 0, 1, 1}, 0));
    Append(BlockFor({1, 0, 1, 1}, 0));
    Append(BlockFor({4, 4, 1, 1}, 15));
    RebuildAllDrawOrders();
    EXPECT_EQ(OrderOf(model.layers[0], 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(OrderOf(model.layers[0], 2), (std::vector<int>{1, 2}));
    for (int q = 0; q < 4; ++q) EXPECT_EQ(OrderOf(model.layers[15], q), std::vector<int>{1});
}

// Overlapping rectangles never stand on one level, but they can make every
// block of the window wait for another; the order must still hold each number once.
TEST_F(DrawOrderTest, CycleOfOverlappingBlocksStillGivesEveryNumberOnce) {
    const std::vector<Rect> cycle = {{0, 3, 1, 1}, {1, 0, 2, 4}, {3, 0, 1, 1}, {0, 1, 4, 2}};
    for (const Rect& r : cycle) Append(BlockFor(r));
    const ModelLayer& layer = model.layers[0];
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MustDrawFirst(0, layer.blocks[i], layer.blocks[(i + 1) % 4])) << i;
    }
    RebuildDrawOrders(model.layers[0]);
    EXPECT_EQ(OrderOf(layer, 0), (std::vector<int>{1, 2, 3, 4}));
    for (int q = 1; q < 4; ++q) {
        std::vector<int> sorted = OrderOf(layer, q);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "quadrant " << q;
    }
}

}  // namespace
