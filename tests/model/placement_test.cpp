// Where blocks may stand and when they may go, and what placing and removing
// do to the grid, the block list and the draw orders.
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/draw_order.h"
#include "model/placement.h"
#include "model_fixture.h"

namespace {

class PlacementTest : public ModelTest {
protected:
    // Interactive placement, as the build cursor does it.
    void Place(Block b) {
        const CellExtents e = BlockExtents(b);
        ASSERT_TRUE(CanPlace(b.X(), b.Y(), b.Level(), e.x, e.y)) << b.Shape() << " at " << b.X() << "," << b.Y();
        PlaceBlock(b);
    }

    bool Removable(Block b) {
        const CellExtents e = BlockExtents(b);
        return CanRemove(b.X(), b.Y(), b.Level(), e.x, e.y);
    }
};

std::vector<int> OrderOf(const ModelLayer& layer, int quadrant) {
    return std::vector<int>(layer.drawOrders[quadrant], layer.drawOrders[quadrant] + layer.count);
}

TEST_F(PlacementTest, CanPlaceOnAnEmptyModel) {
    struct Case {
        int x, y, level, ex, ey;
        bool accepted;
    };
    const Case cases[] = {
        {31, 31, 0, 1, 1, true},
        {31, 31, 0, 2, 1, false},
        {31, 31, 0, 1, 2, false},
        {-1, 0, 0, 1, 1, false},
        {0, -1, 0, 1, 1, false},
        {28, 30, 0, 4, 2, true},
        {0, 0, -1, 1, 1, false},
        {0, 0, 16, 1, 1, false},
        {0, 0, 1, 1, 1, false},
        {INT32_MAX, 0, 0, 1, 1, false},
        {0, INT32_MAX - 1, 0, 1, 2, false},
        {0, 0, INT32_MAX, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanPlace(c.x, c.y, c.level, c.ex, c.ey), c.accepted)
            << c.x << "," << c.y << " level " << c.level << " size " << c.ex << "x" << c.ey;
    }
}

TEST_F(PlacementTest, OccupiedCellsAndFullLevelsAreRefused) {
    Place(MakeBlock(Box2x2, 0, 4, 4, 0));
    EXPECT_FALSE(CanPlace(5, 5, 0, 1, 1));
    EXPECT_FALSE(CanPlace(3, 3, 0, 2, 2));
    EXPECT_TRUE(CanPlace(6, 4, 0, 1, 2));

    model.layers[0].count = MaxLevelBlocks;
    EXPECT_FALSE(CanPlace(20, 20, 0, 1, 1));
}

TEST_F(PlacementTest, SupportNeedsAStudDirectlyBelow) {
    Place(MakeBlock(Ridge4x2, 0, 0, 0, 0));  // all '-'
    Place(MakeBlock(Box1x1, 0, 8, 8, 0));
    EXPECT_FALSE(CanPlace(0, 0, 1, 4, 2));  // wholly above the ridge
    EXPECT_FALSE(CanPlace(9, 8, 1, 1, 1));  // beside the stud, not over it
    EXPECT_TRUE(CanPlace(8, 8, 1, 4, 2));   // one cell over the stud, the rest overhangs
    EXPECT_TRUE(CanPlace(5, 7, 1, 4, 2));
}

TEST_F(PlacementTest, HasStudsBelowCountsOnlyStudCellsOfTheRectangle) {
    Place(MakeBlock(Slope2x2, 0, 0, 0, 0));  // '-' at (0, 0) and (1, 0), 'o' at (0, 1) and (1, 1)
    Place(MakeBlock(Box1x1, 0, 2, 0, 0));
    struct Case {
        int x, y, ex, ey, needed;
        bool found;
    };
    const Case cases[] = {
        {0, 0, 3, 2, 1, true}, {0, 0, 3, 2, 3, true},  {0, 0, 3, 2, 4, false}, {0, 0, 2, 1, 1, false},
        {1, 0, 2, 1, 1, true}, {1, 0, 2, 1, 2, false}, {1, 1, 2, 1, 1, true},  {2, 1, 2, 2, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasStudsBelow(model.layers[0], c.x, c.y, c.ex, c.ey, c.needed), c.found)
            << c.x << "," << c.y << " size " << c.ex << "x" << c.ey << " needing " << c.needed;
    }
}

TEST_F(PlacementTest, TopLevelIsTheLastThatAcceptsBlocks) {
    for (int level = 0; level < LevelCount; ++level) Place(MakeBlock(Box1x1, 0, 3, 3, level));
    EXPECT_FALSE(CanPlace(3, 3, 16, 1, 1));
    EXPECT_EQ(StackHeightOver(3, 3, 1, 1), 16);
    Block top{};
    ASSERT_TRUE(TopmostBlockAt(3, 3, top));
    EXPECT_EQ(top.Level(), 15);
    EXPECT_TRUE(Removable(top));
    EXPECT_FALSE(Removable(MakeBlock(Box1x1, 0, 3, 3, 14)));
}

TEST_F(PlacementTest, OnlyBlocksOverStudsHoldABlockInPlace) {
    const Block slope = MakeBlock(Slope2x2, 0, 0, 0, 0);  // studs at (0, 1) and (1, 1)
    const Block box = MakeBlock(Box1x1, 0, 2, 0, 0);
    Place(slope);
    Place(box);
    const Block bridge = MakeBlock(Box1x2, 1, 1, 0, 1);  // over the slope's (1, 0) and the box
    Place(bridge);
    EXPECT_TRUE(Removable(slope));
    EXPECT_FALSE(Removable(box));

    ClearModel();
    const Block base = MakeBlock(Box2x2, 0, 0, 0, 0);
    Place(base);
    Place(MakeBlock(Box1x1, 0, 1, 1, 1));
    EXPECT_FALSE(Removable(base));
    ASSERT_TRUE(RemoveBlockAt(1, 1, 1));
    EXPECT_TRUE(Removable(base));
}

TEST_F(PlacementTest, FreeCellsAndWrongCellsAreNeitherRemovableNorRemoved) {
    const Block base = MakeBlock(Box2x2, 0, 4, 4, 0);
    Place(base);
    Model before;
    std::memcpy(&before, &model, sizeof model);

    EXPECT_FALSE(CanRemove(0, 0, 0, 1, 1));
    EXPECT_FALSE(CanRemove(4, 4, 1, 2, 2));
    EXPECT_FALSE(CanRemove(5, 5, 0, 2, 2));  // not the block's lowest cell
    EXPECT_FALSE(CanRemove(4, 4, 0, 4, 2));  // not the block's extents
    EXPECT_FALSE(CanRemove(4, 4, 16, 2, 2));
    EXPECT_FALSE(CanRemove(32, 4, 0, 1, 1));
    EXPECT_FALSE(RemoveBlockAt(0, 0, 0));
    EXPECT_FALSE(RemoveBlockAt(4, 4, 1));
    EXPECT_FALSE(RemoveBlockAt(-1, 4, 0));
    EXPECT_FALSE(RemoveBlockAt(4, 4, 16));
    EXPECT_EQ(std::memcmp(&before, &model, sizeof model), 0);

    EXPECT_TRUE(Removable(base));
    EXPECT_TRUE(RemoveBlockAt(5, 5, 0));  // any covered cell names the block
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(PlacementTest, RemovalRenumbersGridListAndDrawOrders) {
    const Block b1 = MakeBlock(Box1x1, 0, 0, 0, 0);
    const Block b2 = MakeBlock(Box2x2, 0, 2, 0, 0);
    const Block b3 = MakeBlock(Box1x2, 0, 5, 0, 0);
    Append(b1);
    Append(b2);
    Append(b3);
    ModelLayer& layer = model.layers[0];
    const std::uint16_t orders[4][3] = {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}, {2, 1, 3}};
    for (int q = 0; q < 4; ++q) std::memcpy(layer.drawOrders[q], orders[q], sizeof orders[q]);

    ASSERT_TRUE(RemoveBlockAt(3, 1, 0));
    EXPECT_EQ(layer.count, 2);
    EXPECT_EQ(layer.blocks[0], b1);
    EXPECT_EQ(layer.blocks[1], b3);
    EXPECT_EQ(layer.grid[0][0], 1);
    for (int x = 2; x <= 3; ++x) {
        for (int y = 0; y <= 1; ++y) EXPECT_EQ(layer.grid[x][y], 0);
    }
    EXPECT_EQ(layer.grid[5][0], 2);
    EXPECT_EQ(layer.grid[5][1], 2);
    EXPECT_EQ(OrderOf(layer, 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(OrderOf(layer, 1), (std::vector<int>{2, 1}));
    EXPECT_EQ(OrderOf(layer, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(OrderOf(layer, 3), (std::vector<int>{1, 2}));

    // Taking the last block renumbers nothing.
    ASSERT_TRUE(RemoveBlockAt(5, 1, 0));
    EXPECT_EQ(layer.count, 1);
    EXPECT_EQ(layer.blocks[0], b1);
    EXPECT_EQ(layer.grid[0][0], 1);
    EXPECT_EQ(layer.grid[5][0], 0);
    EXPECT_EQ(layer.grid[5][1], 0);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(OrderOf(layer, q), std::vector<int>{1});
}

TEST_F(PlacementTest, DropFromDrawOrderKeepsTheOthersInOrder) {
    struct Case {
        std::vector<std::uint16_t> order;
        int k;
        std::vector<std::uint16_t> expected;
    };
    const Case cases[] = {
        {{3, 1, 2}, 2, {2, 1}},
        {{2, 3, 1}, 2, {2, 1}},
        {{1, 2, 3}, 3, {1, 2}},
        {{3, 1, 2}, 3, {1, 2}},
        {{4, 2, 5, 1, 3}, 1, {3, 1, 4, 2}},
        {{1}, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> order = c.order;
        DropFromDrawOrder(order.data(), static_cast<int>(order.size()), c.k);
        order.pop_back();
        EXPECT_EQ(order, c.expected) << "k " << c.k;
    }
}

TEST_F(PlacementTest, PlacingRebuildsItsLevelOnly) {
    Append(MakeBlock(Box1x1, 0, 9, 9, 2));  // level 2 without draw orders
    Place(MakeBlock(Box1x1, 0, 0, 0, 0));
    Place(MakeBlock(Box1x1, 0, 1, 0, 0));
    EXPECT_EQ(OrderOf(model.layers[0], 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(OrderOf(model.layers[0], 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(model.layers[2].drawOrders[0][0], 0);

    // After a removal, the next placement rebuilds from the block list.
    ASSERT_TRUE(RemoveBlockAt(0, 0, 0));
    Place(MakeBlock(Box1x1, 0, 0, 0, 0));
    EXPECT_EQ(OrderOf(model.layers[0], 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(OrderOf(model.layers[0], 2), (std::vector<int>{2, 1}));
}

TEST_F(PlacementTest, LoadedBlocksNeedTheirSupportToComeFirst) {
    const Block lower = MakeBlock(Box2x2, 0, 0, 0, 0);
    const Block upper = MakeBlock(Box1x1, 0, 1, 1, 1);

    PlaceLoadedBlock(upper);
    PlaceLoadedBlock(lower);
    EXPECT_EQ(model.layers[0].count, 1);
    EXPECT_EQ(model.layers[1].count, 0);

    ClearModel();
    PlaceLoadedBlock(lower);
    PlaceLoadedBlock(upper);
    EXPECT_EQ(model.layers[0].count, 1);
    EXPECT_EQ(model.layers[1].count, 1);
    EXPECT_EQ(model.layers[1].blocks[0], upper);
    EXPECT_EQ(model.layers[0].drawOrders[0][0], 0);  // the reader rebuilds them at the end
    RebuildAllDrawOrders();
    EXPECT_EQ(model.layers[1].drawOrders[0][0], 1);
}

TEST_F(PlacementTest, LoadedBlocksWithUnknownShapeOrColourAreDropped) {
    PlaceLoadedBlock(Block{Block::Make(0, 0, 0, 4, 4, 0).bits | 17u});  // shape 17
    PlaceLoadedBlock(Block::Make(31, 0, 0, 6, 6, 0));
    PlaceLoadedBlock(Block::Make(0, 0, 5, 8, 8, 0));
    EXPECT_EQ(TotalBlockCount(), 0);
    PlaceLoadedBlock(Block::Make(16, 3, 4, 8, 8, 0));
    EXPECT_EQ(TotalBlockCount(), 1);
}

TEST_F(PlacementTest, TopmostBlockAndStackHeight) {
    Block found{};
    EXPECT_FALSE(TopmostBlockAt(0, 0, found));
    EXPECT_EQ(StackHeightOver(0, 0, 4, 2), 0);

    const Block ground = MakeBlock(Box2x2, 0, 0, 0, 0);
    Place(ground);
    Place(MakeBlock(Box1x1, 0, 0, 0, 1));
    Place(MakeBlock(Box1x1, 0, 0, 0, 2));
    const Block high = MakeBlock(Box1x1, 0, 0, 0, 3);
    Place(high);

    ASSERT_TRUE(TopmostBlockAt(0, 0, found));
    EXPECT_EQ(found, high);
    ASSERT_TRUE(TopmostBlockAt(1, 1, found));
    EXPECT_EQ(found, ground);
    EXPECT_FALSE(TopmostBlockAt(32, 0, found));
    EXPECT_FALSE(TopmostBlockAt(0, -1, found));
    EXPECT_FALSE(TopmostBlockAt(INT32_MAX, 0, found));

    EXPECT_EQ(StackHeightOver(1, 1, 2, 2), 1);
    EXPECT_EQ(StackHeightOver(0, 0, 1, 1), 4);
    EXPECT_EQ(StackHeightOver(2, 2, 2, 2), 0);
    EXPECT_EQ(StackHeightOver(30, 0, 4, 2), 0);  // reaches past the baseplate
    EXPECT_EQ(StackHeightOver(-1, 0, 2, 1), 0);
    EXPECT_EQ(StackHeightOver(INT32_MAX - 1, 0, 2, 1), 0);
}

}  // namespace
