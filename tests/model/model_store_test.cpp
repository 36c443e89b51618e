// The packed Block, clearing and counting the model, and what covers a cell.
#include <cstring>

#include "model/edit_history.h"
#include "model_fixture.h"

namespace {

class ModelStoreTest : public ModelTest {};

TEST(BlockTest, FieldsRoundTripAndHighBitsAreIgnored) {
    struct Case {
        int shape, rotation, colour, x, y, level;
    };
    const Case cases[] = {{0, 0, 0, 0, 0, 0}, {16, 3, 4, 31, 31, 15}, {7, 1, 2, 17, 5, 9}};
    for (const Case& c : cases) {
        const Block b = Block::Make(c.shape, c.rotation, c.colour, c.x, c.y, c.level);
        EXPECT_EQ(b.bits >> 24, 0u);
        const Block noisy{b.bits | 0xFF000000u};
        for (const Block& read : {b, noisy}) {
            EXPECT_EQ(read.Shape(), c.shape);
            EXPECT_EQ(read.Rotation(), c.rotation);
            EXPECT_EQ(read.Colour(), c.colour);
            EXPECT_EQ(read.X(), c.x);
            EXPECT_EQ(read.Y(), c.y);
            EXPECT_EQ(read.Level(), c.level);
        }
    }
    EXPECT_EQ(Block::Make(1, 2, 3, 4, 5, 6).bits, 1u | 2u << 5 | 3u << 7 | 4u << 10 | 5u << 15 | 6u << 20);
}

TEST_F(ModelStoreTest, ClearModelEmptiesEveryLevelAndStartsTheHistoryAfresh) {
    ASSERT_TRUE(history.PlaceAndRecord(MakeBlock(Box2x2, 0, 5, 7, 0)));
    Append(MakeBlock(Box1x1, 0, 31, 31, 15));
    model.layers[4].drawOrders[2][0] = 9;
    ASSERT_TRUE(history.IsModified());
    ClearModel();
    EXPECT_EQ(TotalBlockCount(), 0);
    // The step that placed the box belongs to the model that is gone.
    EXPECT_FALSE(history.IsModified());
    EXPECT_FALSE(history.CanUndo());
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; ++x) {
            for (int y = 0; y < GridSize; ++y) ASSERT_EQ(CellAt(model.layers[level], x, y), ' ') << level;
        }
    }
    EXPECT_EQ(model.layers[4].drawOrders[2][0], 0);
}

TEST_F(ModelStoreTest, AppendMarksTheRectangleWithTheNewBlockNumber) {
    Append(MakeBlock(Box2x2, 0, 5, 7, 0));
    const ModelLayer& layer = model.layers[0];
    for (int x = 5; x <= 6; ++x) {
        for (int y = 7; y <= 8; ++y) {
            EXPECT_EQ(layer.grid[x][y], 1);
            EXPECT_EQ(CellAt(layer, x, y), 'o');
        }
    }
    EXPECT_EQ(CellAt(layer, 7, 7), ' ');
    EXPECT_EQ(CellAt(layer, 4, 7), ' ');

    const Block second = MakeBlock(Box1x2, 1, 7, 7, 0);
    Append(second);
    EXPECT_EQ(layer.count, 2);
    EXPECT_EQ(layer.blocks[1], second);
    EXPECT_EQ(layer.grid[7][7], 2);
    EXPECT_EQ(layer.grid[8][7], 2);
    EXPECT_EQ(layer.grid[7][8], 0);
    // Appending leaves the draw orders to the caller.
    EXPECT_EQ(layer.drawOrders[0][0], 0);
}

TEST_F(ModelStoreTest, CellCharactersFollowTheTurnedFootprint) {
    struct Case {
        Block block;
        int ex, ey;
        const char* cells;  // cells of the rectangle, row by row from y = block.y, x ascending
    };
    const Case cases[] = {
        {MakeBlock(Slope1x2, 0, 0, 0, 0), 1, 2, "-o"},         {MakeBlock(Slope1x2, 1, 0, 0, 0), 2, 1, "-o"},
        {MakeBlock(Slope1x2, 2, 3, 3, 0), 1, 2, "o-"},         {MakeBlock(Slope1x2, 3, 3, 3, 0), 2, 1, "o-"},
        {MakeBlock(Ridge4x2, 3, 10, 10, 0), 2, 4, "--------"}, {MakeBlock(15, 1, 20, 20, 0), 2, 2, "oo-o"},
    };
    for (const Case& c : cases) {
        ClearModel();
        Append(c.block);
        SCOPED_TRACE(c.cells);
        const CellExtents e = BlockExtents(c.block);
        EXPECT_EQ(e.x, c.ex);
        EXPECT_EQ(e.y, c.ey);
        EXPECT_EQ(BlockExtentX(c.block), c.ex);
        EXPECT_EQ(BlockExtentY(c.block), c.ey);
        const char* cell = c.cells;
        for (int y = c.block.Y(); y < c.block.Y() + c.ey; ++y) {
            for (int x = c.block.X(); x < c.block.X() + c.ex; ++x, ++cell) {
                EXPECT_EQ(BlockCellAt(c.block, x, y), *cell) << x << "," << y;
                EXPECT_EQ(CellAt(model.layers[0], x, y), *cell) << x << "," << y;
            }
        }
        EXPECT_EQ(CellAt(model.layers[0], c.block.X() + c.ex, c.block.Y()), ' ');
        EXPECT_EQ(CellAt(model.layers[0], c.block.X(), c.block.Y() + c.ey), ' ');
    }
}

TEST_F(ModelStoreTest, TotalBlockCountAddsAllLevels) {
    Append(MakeBlock(Box1x1, 0, 0, 0, 0));
    Append(MakeBlock(Box1x1, 0, 0, 0, 3));
    Append(MakeBlock(Box1x1, 0, 1, 0, 3));
    EXPECT_EQ(TotalBlockCount(), 3);
}

}  // namespace
