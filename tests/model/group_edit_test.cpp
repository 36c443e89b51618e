// Operations on groups of blocks as single steps of the edit history: each
// made whole, or refused by the rule it breaks with the model and the
// history unchanged; one undo and one redo for the whole step, the saved
// state through them, and the ring dropping its oldest step whole.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "model/draw_order.h"
#include "model/edit_history.h"
#include "model/group_edit.h"
#include "model/placement.h"
#include "model_fixture.h"

namespace {

std::set<std::uint32_t> BlocksOf(const Model& m) {
    std::set<std::uint32_t> blocks;
    for (const ModelLayer& layer : m.layers) {
        for (int k = 0; k < layer.count; ++k) blocks.insert(layer.blocks[k].bits);
    }
    return blocks;
}

std::set<std::uint32_t> BitsOf(const std::vector<Block>& blocks) {
    std::set<std::uint32_t> bits;
    for (Block b : blocks) bits.insert(b.bits);
    return bits;
}

bool DrawOrdersAreRebuilt() {
    static Model rebuilt;
    rebuilt = model;
    for (ModelLayer& layer : rebuilt.layers) RebuildDrawOrders(layer);
    return std::memcmp(&rebuilt, &model, sizeof model) == 0;
}

class GroupEditTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearModel();
    }

    void Place(Block b) { ASSERT_TRUE(history.PlaceAndRecord(b)) << b.Shape() << " at " << b.X() << "," << b.Y(); }

    // A wall of two courses: three boxes 1 x 2 on level 0 at x = 4..6,
    // y = 4..5, and a box 2 x 2 with a slope beside it on level 1.
    std::vector<Block> BuildWall() {
        const std::vector<Block> wall = {
            MakeBlock(Box1x2, 0, 4, 4, 0, 1), MakeBlock(Box1x2, 0, 5, 4, 0, 1),   MakeBlock(Box1x2, 0, 6, 4, 0, 1),
            MakeBlock(Box2x2, 0, 4, 4, 1, 2), MakeBlock(Slope1x2, 0, 6, 4, 1, 3),
        };
        for (Block b : wall) Place(b);
        return wall;
    }

    std::vector<Block> result = std::vector<Block>(64);
};

TEST_F(GroupEditTest, AMoveIsOneStepThatUndoAndRedoTakeWhole) {
    const std::vector<Block> wall = BuildWall();
    static Model before;
    before = model;
    const Counters start = CountersOf(history);
    history.MarkSaved();

    ASSERT_FALSE(MoveGroup(history, wall.data(), 5, 3, -2, 0, LevelCount, result.data()).Refused());
    std::vector<Block> moved(result.begin(), result.begin() + 5);
    for (std::size_t k = 0; k < wall.size(); ++k) {
        EXPECT_EQ(moved[k], MakeBlock(wall[k].Shape(), wall[k].Rotation(), wall[k].X() + 3, wall[k].Y() - 2,
                                      wall[k].Level(), wall[k].Colour()));
    }
    static Model after;
    after = model;
    EXPECT_EQ(BlocksOf(model), BitsOf(moved));
    EXPECT_TRUE(DrawOrdersAreRebuilt());
    EXPECT_EQ(history.currentState, start.current + 10);  // five blocks taken, five added
    EXPECT_TRUE(history.IsModified());

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(std::memcmp(&before, &model, sizeof model), 0);
    EXPECT_FALSE(history.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(std::memcmp(&after, &model, sizeof model), 0);
    EXPECT_TRUE(history.IsModified());
    // The placements before it are steps of their own.
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(TotalBlockCount(), 4);
    EXPECT_TRUE(history.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(history.IsModified());
}

TEST_F(GroupEditTest, EveryOperationIsRefusedWholeByTheRuleItBreaks) {
    const std::vector<Block> wall = BuildWall();
    const Block outside = MakeBlock(Box1x1, 0, 10, 4, 0, 4);
    Place(outside);
    const Block onTop = MakeBlock(Box1x1, 0, 12, 12, 0);
    Place(onTop);
    Place(MakeBlock(Box1x1, 0, 12, 12, 1));  // rests on onTop
    Place(MakeBlock(Box1x1, 0, 20, 20, 0));
    for (int level = 1; level < LevelCount; ++level) Place(MakeBlock(Box1x1, 0, 20, 20, level));  // a column
    const Block column[1] = {MakeBlock(Box1x1, 0, 20, 20, 15)};
    const Block levelZero[3] = {wall[0], wall[1], wall[2]};  // the wall's lower course
    const Block resting[1] = {onTop};
    static Model kept;
    kept = model;
    const Counters counters = CountersOf(history);

    struct Case {
        const char* what;
        Refusal refusal;
        PlacingRule rule;
        int x, y, level;
    };
    MirrorTable noSlopeImage = shapeMirrors;
    noSlopeImage.images[0][Slope1x2][0].shape = NoMirrorShape;
    const Case cases[] = {
        {"move onto an outside block", MoveGroup(history, wall.data(), 5, 4, 0, 0, LevelCount, result.data()),
         PlacingRule::CellTaken, 10, 4, 0},
        {"move off the low edge", MoveGroup(history, wall.data(), 5, -5, 0, 0, LevelCount, result.data()),
         PlacingRule::OutsideBaseplate, -1, 4, 0},
        {"move off the far edge", MoveGroup(history, wall.data(), 5, 0, 27, 0, LevelCount, result.data()),
         PlacingRule::OutsideBaseplate, 4, 31, 0},
        {"move below level 0", MoveGroup(history, wall.data(), 5, 0, 0, -1, LevelCount, result.data()),
         PlacingRule::BelowBaseplate, 4, 4, -1},
        {"move above level 15", MoveGroup(history, column, 1, 1, 0, 1, LevelCount, result.data()),
         PlacingRule::AboveTopLevel, 21, 20, 16},
        {"move into a hidden level", MoveGroup(history, wall.data(), 5, 0, 10, 1, 2, result.data()),
         PlacingRule::HiddenLevel, 4, 14, 2},
        {"lower course moved from under the upper",
         MoveGroup(history, levelZero, 3, 0, 10, 0, LevelCount, result.data()), PlacingRule::RestsOnStuds, 4, 4, 1},
        {"lift over nothing", MoveGroup(history, wall.data(), 5, 0, 10, 1, LevelCount, result.data()),
         PlacingRule::NoSupport, 4, 14, 1},
        {"delete under a block", DeleteGroup(history, resting, 1), PlacingRule::RestsOnStuds, 12, 12, 1},
        {"delete the lower course", DeleteGroup(history, levelZero, 3), PlacingRule::RestsOnStuds, 4, 4, 1},
        // Turned, the lower course still holds the box 2 x 2 above it, not the slope beside it.
        {"turn from under the upper course", TurnGroup(history, levelZero, 3, result.data()), PlacingRule::RestsOnStuds,
         6, 4, 1},
        {"mirror without the image", MirrorGroup(history, wall.data(), 5, MirrorAxis::X, result.data(), noSlopeImage),
         PlacingRule::NoMirrorImage, 4, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.refusal.rule, c.rule);
        EXPECT_EQ(c.refusal.x, c.x);
        EXPECT_EQ(c.refusal.y, c.y);
        EXPECT_EQ(c.refusal.level, c.level);
    }
    EXPECT_EQ(std::memcmp(&kept, &model, sizeof model), 0);
    EXPECT_EQ(CountersOf(history), counters);
}

TEST_F(GroupEditTest, PlacingAGroupIsRefusedOnTakenCellsAFullLevelAndNoSupport) {
    Place(MakeBlock(Box4x2, 0, 0, 2, 0));  // x 0..3, y 2..3
    static BlockGroup group;
    const Block two[2] = {MakeBlock(Box1x1, 0, 0, 0, 0), MakeBlock(Box1x1, 0, 3, 3, 1)};
    group.TakeBlocks(two, 2);
    EXPECT_EQ(PlaceGroup(history, group, 1, 2, 0, LevelCount, result.data()).rule, PlacingRule::CellTaken);
    EXPECT_EQ(PlaceGroup(history, group, 5, 0, 0, LevelCount, result.data()).rule, PlacingRule::NoSupport);
    EXPECT_EQ(PlaceGroup(history, group, 30, 0, 1, LevelCount, result.data()).rule, PlacingRule::OutsideBaseplate);
    EXPECT_EQ(PlaceGroup(history, group, 0, 0, 0, 1, result.data()).rule, PlacingRule::HiddenLevel);
    EXPECT_EQ(TotalBlockCount(), 1);

    // The upper block stands on a stud of the box, the lower one on the baseplate.
    EXPECT_EQ(LandingLevel(group, 0, 0), 0);
    ASSERT_FALSE(PlaceGroup(history, group, 0, 0, 0, LevelCount, result.data()).Refused());
    EXPECT_EQ(result[0], MakeBlock(Box1x1, 0, 0, 0, 0));
    EXPECT_EQ(result[1], MakeBlock(Box1x1, 0, 3, 3, 1));
    EXPECT_EQ(LandingLevel(group, 0, 0), 1);  // on the blocks the group left
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(TotalBlockCount(), 1);

    // A level with room for one block less than the group needs.
    ClearModel();
    for (int k = 1; k < MaxLevelBlocks; ++k) Append(MakeBlock(Box1x1, 0, k % GridSize, k / GridSize, 0));
    RebuildDrawOrders(model.layers[0]);
    const Block pair[2] = {MakeBlock(Box1x1, 0, 0, 0, 0), MakeBlock(Box1x1, 0, 1, 0, 0)};
    group.TakeBlocks(pair, 2);
    const Refusal full = PlaceGroup(history, group, 0, 0, 0, LevelCount, result.data());
    EXPECT_EQ(full.rule, PlacingRule::LevelFull);
    EXPECT_EQ(full.x, 1);
    EXPECT_EQ(LandingLevel(group, 0, 0), 1);
    EXPECT_EQ(model.layers[0].count, MaxLevelBlocks - 1);
}

TEST_F(GroupEditTest, TurnsAndMirrorsKeepTheFootprintsLowestCornerAndComeBackWhole) {
    const std::vector<Block> wall = BuildWall();
    // One hand-worked quarter turn: the footprint is x 4..6, y 4..5 (3 x 2);
    // a block covering u0..u1 along x of the footprint comes to lowest cell
    // y = 4 + 3 - (u1 + 1) along y, and its lowest cell along y to x.
    ASSERT_FALSE(TurnGroup(history, wall.data(), 5, result.data()).Refused());
    EXPECT_EQ(result[0], MakeBlock(Box1x2, 1, 4, 6, 0, 1));    // cells x 4, y 4..5 go to x 4..5, y 6
    EXPECT_EQ(result[2], MakeBlock(Box1x2, 1, 4, 4, 0, 1));    // x 6 goes to y 4
    EXPECT_EQ(result[3], MakeBlock(Box2x2, 1, 4, 5, 1, 2));    // x 4..5 goes to y 5..6
    EXPECT_EQ(result[4], MakeBlock(Slope1x2, 1, 4, 4, 1, 3));  // the slope turns with it
    ASSERT_TRUE(history.Undo());

    // Four turns, and two mirrors along either axis, give the same blocks back.
    std::vector<Block> group = wall;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_FALSE(TurnGroup(history, group.data(), 5, result.data()).Refused()) << turn;
        group.assign(result.begin(), result.begin() + 5);
    }
    EXPECT_EQ(BitsOf(group), BitsOf(wall));
    for (MirrorAxis axis : {MirrorAxis::X, MirrorAxis::Y}) {
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_FALSE(MirrorGroup(history, group.data(), 5, axis, result.data()).Refused());
            group.assign(result.begin(), result.begin() + 5);
        }
        EXPECT_EQ(BitsOf(group), BitsOf(wall));
    }

    // Along x the cells x0..x1 go to lo + hi - x1: the slope on 6 comes to 4.
    ASSERT_FALSE(MirrorGroup(history, wall.data(), 5, MirrorAxis::X, result.data()).Refused());
    EXPECT_EQ(result[4], MakeBlock(Slope1x2, 0, 4, 4, 1, 3));
    EXPECT_EQ(result[3], MakeBlock(Box2x2, 0, 5, 4, 1, 2));
    ASSERT_TRUE(history.Undo());
    // Along y the slope falls the other way.
    ASSERT_FALSE(MirrorGroup(history, wall.data(), 5, MirrorAxis::Y, result.data()).Refused());
    EXPECT_EQ(result[4], MakeBlock(Slope1x2, 2, 6, 4, 1, 3));
}

TEST_F(GroupEditTest, PaintingRecoloursInPlaceUnderBlocksThatRestOnTheGroup) {
    const std::vector<Block> wall = BuildWall();
    const Block lower[3] = {wall[0], wall[1], wall[2]};
    const Counters before = CountersOf(history);
    ASSERT_FALSE(PaintGroup(history, lower, 3, 4, result.data()).Refused());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(result[k].Colour(), 4);
    EXPECT_EQ(model.layers[1].count, 2);
    EXPECT_EQ(model.layers[0].blocks[2].Colour(), 4);
    EXPECT_TRUE(DrawOrdersAreRebuilt());
    // A group already in the colour is no step.
    const Counters painted = CountersOf(history);
    ASSERT_FALSE(PaintGroup(history, result.data(), 3, 4, result.data() + 8).Refused());
    EXPECT_EQ(CountersOf(history), painted);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(CountersOf(history).current, before.current);
    EXPECT_EQ(model.layers[0].blocks[0].Colour(), 1);
}

TEST_F(GroupEditTest, AFullRingDropsItsOldestStepWholeAndTheSavedStateWithIt) {
    // A paste of 1,000 edits and a repaint of 2,000 first, then single steps
    // up to the ring's end, on top of a column that holds nothing else at
    // its level (so that each rebuilds a level of one block).
    for (int level = 0; level < LevelCount - 1; ++level) Append(MakeBlock(Box1x1, 0, 31, 31, level));
    RebuildAllDrawOrders();
    history.Clear();
    std::vector<Block> group;
    for (int k = 0; k < 1000; ++k) group.push_back(MakeBlock(Box1x1, 0, k / 15 % GridSize, k / 15 / GridSize, k % 15));
    static BlockGroup apart;
    apart.TakeBlocks(group.data(), 1000);
    static Block placed[1000];
    static Block painted[1000];
    ASSERT_FALSE(PlaceGroup(history, apart, 0, 0, 0, LevelCount, placed).Refused());
    ASSERT_FALSE(PaintGroup(history, placed, 1000, 1, painted).Refused());  // 1,000 out, 1,000 in
    history.MarkSaved();
    const Block box = MakeBlock(Box1x1, 0, 31, 31, 15);
    std::int64_t singles = 0;
    const auto single = [&]() {
        if (singles++ % 2 == 0) {
            Place(box);
        } else {
            ASSERT_TRUE(history.RemoveAndRecord(31, 31, 15, 1, 1));
        }
    };
    while (history.newestState - history.oldestState < HistoryCapacity) single();
    EXPECT_EQ(history.oldestState, 0);  // exactly full: nothing dropped yet
    // One more edit drops the paste's 1,000 edits at once, but not the repaint.
    single();
    EXPECT_EQ(history.oldestState, 1000);
    EXPECT_EQ(history.savedState, 3000);  // still in reach
    while (history.Undo()) {
    }
    EXPECT_EQ(history.currentState, 1000);
    EXPECT_EQ(TotalBlockCount(), 1015);  // the paste stays; the repaint is undone
    EXPECT_EQ(model.layers[14].blocks[1].Colour(), 0);
    while (history.Redo()) {
    }

    // A step that needs more room than the oldest single edit drops as many
    // whole steps: the repaint of 2,000 edits, and then the saved state is
    // the oldest.
    ASSERT_FALSE(PaintGroup(history, painted, 1000, 2, placed).Refused());
    EXPECT_EQ(history.oldestState, 3000);
    EXPECT_EQ(history.savedState, 3000);
    EXPECT_TRUE(history.IsModified());
    // Once more, and the saved state drops out with the single steps after it.
    ASSERT_FALSE(PaintGroup(history, placed, 1000, 3, painted).Refused());
    EXPECT_EQ(history.savedState, NoSavedState);
    EXPECT_EQ(history.oldestState, 4001);  // exactly the 1,001 single edits it needs
    while (history.Undo()) ASSERT_TRUE(history.IsModified());
    EXPECT_EQ(history.currentState, 4001);
}

}  // namespace
