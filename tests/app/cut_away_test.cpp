// The cut-away of the upper levels in the view: the commands and their
// states, and the cursor working within the shown levels in both aiming
// modes, with the placing rules still counting the hidden blocks.
#include "app/editing/refusal_texts.h"
#include "fake_desktop.h"

namespace {

class CutAwayTest : public AppTest {
protected:
    // A tower of 1 x 1 boxes on levels 0 to 5 at (10, 10).
    void SetUp() override {
        AppTest::SetUp();
        for (int level = 0; level < 6; ++level) Put(0, 0, 1, 10, 10, level);
    }

    void CutAway(int presses) {
        for (int k = 0; k < presses; ++k) app.OnCommand(CommandCutAwayAbove, CommandSource::Accelerator);
    }

    // The view's client point over the top of the column at (x, y) that is
    // level high, for aiming at the surface.
    WindowPoint OverTop(double x, double y, double level) const {
        return ProjectPoint(app.view.projection, x, y, level);
    }
};

TEST_F(CutAwayTest, TheCommandsCutAwayAndBringBackLevelsAndSayWhenTheyCan) {
    EXPECT_TRUE(app.StateOfCommand(CommandCutAwayAbove).enabled);
    EXPECT_FALSE(app.StateOfCommand(CommandShowMoreLevels).enabled);
    EXPECT_FALSE(app.StateOfCommand(CommandShowAllLevels).enabled);
    PaintedBoth();
    desktop.invalidations.clear();
    CutAway(3);
    EXPECT_EQ(app.camera.Shown().count, 3);
    EXPECT_EQ(app.dirty & ~(PaletteDirty | ViewDirty), 0u);  // drawn at once
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);
    EXPECT_TRUE(app.StateOfCommand(CommandShowMoreLevels).enabled);
    CutAway(5);
    EXPECT_EQ(app.camera.Shown().count, 1);
    EXPECT_FALSE(app.StateOfCommand(CommandCutAwayAbove).enabled);
    app.OnCommand(CommandShowMoreLevels, CommandSource::Accelerator);
    EXPECT_EQ(app.camera.Shown().count, 2);
    app.OnCommand(CommandShowAllLevels, CommandSource::Accelerator);
    EXPECT_TRUE(app.camera.Shown().AllShown());

    // A new model is shown whole.
    CutAway(2);
    desktop.answers.push_back(BoxAnswer::No);  // the changes are not saved
    app.OnCommand(CommandNew, CommandSource::Menu);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_TRUE(app.camera.Shown().AllShown());
}

TEST_F(CutAwayTest, ThePlaneCursorPlacesOnTheShownLevelsOnly) {
    CutAway(3);  // levels 0 to 2 shown
    SelectShape(0);
    MoveOverModel(10.5, 10.5);
    EXPECT_EQ(app.editing.Cursor().level, 3);  // the tower counts up to its highest shown level
    ClickOverModel(MouseEventKind::LeftDown, 10.5, 10.5);
    EXPECT_EQ(desktop.beeps, 1);  // level 3 is hidden (and its cell is taken by a hidden block)
    EXPECT_EQ(app.editing.RefusalReason(), HiddenLevelText);
    EXPECT_EQ(TotalBlockCount(), 6);

    // Another column: on level 0, then up to the highest shown level, and no further.
    for (int level = 0; level < 3; ++level) {
        ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
        EXPECT_EQ(model.layers[level].grid[20][20] != 0, true) << level;
        EXPECT_EQ(app.editing.RefusalReason(), nullptr);
    }
    ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(app.editing.RefusalReason(), HiddenLevelText);
    EXPECT_EQ(model.layers[3].grid[20][20], 0);

    // All shown again, the cursor stands on the tower's top.
    app.OnCommand(CommandShowAllLevels, CommandSource::Menu);
    MoveOverModel(10.5, 10.6);
    EXPECT_EQ(app.editing.Cursor().level, 6);
}

TEST_F(CutAwayTest, RemovingTakesTheTopShownBlockUnlessAHiddenOneRestsOnIt) {
    Put(0, 0, 3, 20, 20, 0);
    Put(0, 0, 3, 20, 20, 1);
    Put(0, 0, 3, 20, 20, 2);
    CutAway(4);  // levels 0 and 1 shown
    ASSERT_EQ(app.camera.Shown().count, 2);
    // Remove mode: with no shape selected the cursor marks the top shown block.
    MoveOverModel(10.5, 10.5);
    EXPECT_EQ(app.editing.Cursor().level, 2);
    ClickOverModel(MouseEventKind::LeftDown, 10.5, 10.5);
    EXPECT_EQ(desktop.beeps, 1);  // level 2 of the tower rests on it
    EXPECT_EQ(app.editing.RefusalReason(), HiddenBlockAboveText);
    EXPECT_EQ(TotalBlockCount(), 9);

    app.OnCommand(CommandShowMoreLevels, CommandSource::Menu);  // levels 0 to 2
    ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
    EXPECT_EQ(desktop.beeps, 1);  // the short column's top has nothing on it
    EXPECT_EQ(model.layers[2].grid[20][20], 0);
    EXPECT_EQ(TotalBlockCount(), 8);
}

TEST_F(CutAwayTest, AimingAtTheSurfaceHitsOnlyTheShownBlocks) {
    app.OnCommand(CommandAimAtSurface, CommandSource::Menu);
    SelectShape(0);
    CutAway(3);  // levels 0 to 2 shown
    // The pointer over the tower's shown top (z = 3): the ray passes the
    // hidden levels and lands the cursor on level 3, which is refused.
    const WindowPoint top = OverTop(10.5, 10.5, 3.0);
    Route(viewWindow, MouseEventKind::Move, top.x, top.y);
    ASSERT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(app.editing.Cursor().cellX, 10);
    EXPECT_EQ(app.editing.Cursor().cellY, 10);
    EXPECT_EQ(app.editing.Cursor().level, 3);
    Route(viewWindow, MouseEventKind::LeftDown, top.x, top.y);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(app.editing.RefusalReason(), HiddenLevelText);
    EXPECT_EQ(TotalBlockCount(), 6);

    // Where the hidden part of the tower stood before the baseplate, the
    // block lands on the baseplate behind it.
    const WindowPoint behind = OverTop(10.5, 10.5, 5.5);
    Route(viewWindow, MouseEventKind::Move, behind.x, behind.y);
    ASSERT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(app.editing.Cursor().level, 0);
    Route(viewWindow, MouseEventKind::LeftDown, behind.x, behind.y);
    EXPECT_EQ(TotalBlockCount(), 7);
}

}  // namespace
