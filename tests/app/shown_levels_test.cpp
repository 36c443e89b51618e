// The cut-away of the upper levels: which levels each step shows on models
// of different heights, and the text that names them.
#include <gtest/gtest.h>

#include <string>

#include "app/camera/shown_levels.h"
#include "model/compile_shapes.h"
#include "model/placement.h"

namespace {

class ShownLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { CompileShapes(); }  // also clears the model
    void TearDown() override { ClearModel(); }
};

// A column of 1 x 1 boxes at (x, y) on levels 0 to top.
void Column(int x, int y, int top) {
    for (int level = 0; level <= top; ++level) PlaceBlock(Block::Make(0, 0, 0, x, y, level));
}

std::string Described(const ShownLevels& shown) {
    char text[64];
    shown.DescribeShown(text, sizeof text);
    return text;
}

TEST_F(ShownLevelsTest, CutAwayFromTheHighestUsedLevelDownToLevelZeroAndBack) {
    Column(3, 3, 5);  // a tower on levels 0 to 5
    ShownLevels shown;
    EXPECT_TRUE(shown.AllShown());
    struct Step {
        char key;  // D: Cut Away Above, U: Show More Levels, H: Show All Levels
        bool changed;
        std::int32_t count;
    };
    const Step steps[] = {
        {'D', true, 5},  // the tower's top goes first
        {'D', true, 4},           {'D', true, 3},           {'U', true, 4},  {'D', true, 3},
        {'D', true, 2},           {'D', true, 1},           {'D', false, 1},  // level 0 always stays
        {'U', true, 2},           {'U', true, 3},           {'U', true, 4},  {'U', true, 5},
        {'U', true, LevelCount},  // the tower's top, and the empty levels above it with it
        {'U', false, LevelCount}, {'H', false, LevelCount}, {'D', true, 5},  {'H', true, LevelCount},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.key) + " to " + std::to_string(s.count));
        const bool could = s.key == 'D' ? shown.CanCutAway(model) : true;
        const bool changed =
            s.key == 'D' ? shown.CutAway(model) : (s.key == 'U' ? shown.ShowMore(model) : shown.ShowAll());
        EXPECT_EQ(changed, s.changed);
        if (s.key == 'D') {
            EXPECT_EQ(could, s.changed);
        }
        EXPECT_EQ(shown.count, s.count);
        EXPECT_EQ(shown.AllShown(), s.count == LevelCount);
        for (int level = -1; level <= LevelCount; ++level) {
            EXPECT_EQ(shown.IsShown(level), level >= 0 && level < s.count) << level;
        }
    }
}

TEST(ShownLevels, NameTheShownLevelsWhileSomeAreHidden) {
    const std::string dash = "\xE2\x80\x93";  // an en dash in UTF-8
    ShownLevels shown;
    EXPECT_EQ(Described(shown), "");
    shown.count = 3;
    EXPECT_EQ(Described(shown), "Levels 0" + dash + "2 shown of 0" + dash + "15");
    shown.count = 1;
    EXPECT_EQ(Described(shown), "Levels 0" + dash + "0 shown of 0" + dash + "15");
    shown.count = 15;
    EXPECT_EQ(Described(shown), "Levels 0" + dash + "14 shown of 0" + dash + "15");
    // Cut off at the buffer, and always ended.
    char small[9];
    shown.DescribeShown(small, sizeof small);
    EXPECT_EQ(std::string(small), "Levels 0");
}

TEST_F(ShownLevelsTest, ModelsWithNothingAboveLevelZeroCutNothingAway) {
    ShownLevels shown;
    EXPECT_FALSE(shown.CanCutAway(model));  // empty
    EXPECT_FALSE(shown.CutAway(model));
    Column(0, 0, 0);
    EXPECT_FALSE(shown.CutAway(model));  // level 0 alone
    EXPECT_TRUE(shown.AllShown());

    // With the levels above the shown ones emptied meanwhile, the next cut
    // goes to the highest level that still holds blocks.
    Column(10, 10, 12);
    ASSERT_TRUE(shown.CutAway(model));
    EXPECT_EQ(shown.count, 12);
    for (int level = 12; level >= 3; --level) ASSERT_TRUE(RemoveBlockAt(10, 10, level));
    ASSERT_TRUE(shown.CutAway(model));
    EXPECT_EQ(shown.count, 2);
}

}  // namespace
