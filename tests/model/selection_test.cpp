// The selection's marks: adding, taking out and toggling blocks, selecting
// every block of the shown levels, stale marks after the blocks went, and
// the marked blocks collected in model order with their bounds.
#include "model/selection.h"
#include "model/edit_history.h"
#include "model/group_edit.h"
#include "model_fixture.h"

namespace {

class SelectionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearModel();
        selection.Clear();
    }
    void Place(Block b) { ASSERT_TRUE(history.PlaceAndRecord(b)); }

    Selection selection{};
    Block collected[LevelCount * MaxLevelBlocks];
};

TEST_F(SelectionTest, MarksAreByLowestCellAndLevelAndCountOnce) {
    const Block a = MakeBlock(Box2x2, 0, 0, 0, 0);
    const Block b = MakeBlock(Box1x1, 0, 31, 31, 15);
    EXPECT_TRUE(selection.Add(a));
    EXPECT_FALSE(selection.Add(a));
    EXPECT_TRUE(selection.Add(b));
    EXPECT_EQ(selection.count, 2);
    EXPECT_TRUE(selection.Contains(MakeBlock(Box1x1, 1, 0, 0, 0, 3)));  // the same lowest cell and level
    EXPECT_FALSE(selection.Contains(MakeBlock(Box2x2, 0, 0, 0, 1)));
    EXPECT_FALSE(selection.Contains(MakeBlock(Box2x2, 0, 1, 0, 0)));
    selection.Toggle(a);
    EXPECT_FALSE(selection.Contains(a));
    selection.Toggle(a);
    EXPECT_TRUE(selection.Contains(a));
    EXPECT_TRUE(selection.Remove(b));
    EXPECT_FALSE(selection.Remove(b));
    EXPECT_EQ(selection.count, 1);
}

TEST_F(SelectionTest, SelectAllTakesTheShownLevelsAndCollectGivesModelOrder) {
    Place(MakeBlock(Box2x2, 0, 4, 4, 0));
    Place(MakeBlock(Box1x1, 0, 0, 0, 0));
    Place(MakeBlock(Box4x2, 1, 4, 4, 1));  // x 4..5, y 4..7
    Place(MakeBlock(Box1x1, 0, 5, 7, 2));
    selection.SelectAll(model, LevelCount);
    EXPECT_EQ(selection.count, 4);
    ASSERT_EQ(selection.Collect(model, collected), 4);
    EXPECT_EQ(collected[0], model.layers[0].blocks[0]);
    EXPECT_EQ(collected[1], model.layers[0].blocks[1]);
    EXPECT_EQ(collected[3], model.layers[2].blocks[0]);
    const GroupBounds bounds = BoundsOf(collected, 4);
    EXPECT_EQ(bounds.x0, 0);
    EXPECT_EQ(bounds.y0, 0);
    EXPECT_EQ(bounds.SizeX(), 6);
    EXPECT_EQ(bounds.SizeY(), 8);
    EXPECT_EQ(bounds.Levels(), 3);

    selection.SelectAll(model, 2);  // levels 2 and up hidden
    EXPECT_EQ(selection.count, 3);
    EXPECT_FALSE(selection.Contains(model.layers[2].blocks[0]));
    // Levels cut away take their marks with them.
    selection.SelectAll(model, LevelCount);
    EXPECT_TRUE(selection.DropHiddenLevels(1));
    EXPECT_EQ(selection.count, 2);
    EXPECT_EQ(selection.Collect(model, collected), 2);
    EXPECT_FALSE(selection.Contains(model.layers[1].blocks[0]));
    EXPECT_TRUE(selection.Contains(model.layers[0].blocks[1]));
    EXPECT_FALSE(selection.DropHiddenLevels(1));
    EXPECT_FALSE(selection.DropHiddenLevels(LevelCount));
    selection.SelectAll(model, 0);
    EXPECT_TRUE(selection.Empty());
}

TEST_F(SelectionTest, MarksOfBlocksThatWentAreDroppedAndARepaintedBlockKeepsItsMark) {
    const Block a = MakeBlock(Box2x2, 0, 4, 4, 0);
    const Block b = MakeBlock(Box1x1, 0, 10, 10, 0);
    Place(a);
    Place(b);
    selection.SelectAll(model, LevelCount);
    EXPECT_FALSE(selection.DropStale(model));

    Block result[1];
    ASSERT_FALSE(PaintGroup(history, &a, 1, 3, result).Refused());
    EXPECT_FALSE(selection.DropStale(model));
    EXPECT_TRUE(selection.Contains(result[0]));

    ASSERT_TRUE(history.Undo());  // the paint
    ASSERT_TRUE(history.Undo());  // b's placement
    EXPECT_TRUE(selection.DropStale(model));
    EXPECT_EQ(selection.count, 1);
    EXPECT_FALSE(selection.Contains(b));
    // A mark on a cell inside a block, not its lowest, is stale too.
    selection.Add(MakeBlock(Box1x1, 0, 5, 5, 0));
    EXPECT_TRUE(selection.DropStale(model));
    EXPECT_EQ(selection.count, 1);
    ClearModel();
    EXPECT_TRUE(selection.DropStale(model));
    EXPECT_TRUE(selection.Empty());
}

}  // namespace
