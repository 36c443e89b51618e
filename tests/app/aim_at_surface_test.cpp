// Aiming at the surface under the pointer: off at start-up and then nothing
// differs; on, the first surface the mouse ray meets decides where a block
// goes or which block a click removes, under the same placing rules; and
// the next start aims as the last run left it.
#include <memory>

#include "fake_desktop.h"

namespace {

class AimTest : public AppTest {
protected:
    void AimOn() {
        app.OnCommand(CommandAimAtSurface, CommandSource::Accelerator);
        ASSERT_TRUE(app.editing.AimsAtSurface());
    }

    // The view point over a model point (on a block's face, say).
    WindowPoint Over(double x, double y, double z) const { return ProjectPoint(app.view.projection, x, y, z); }

    void MoveTo(const WindowPoint& w) { Route(viewWindow, MouseEventKind::Move, w.x, w.y); }
    void ClickAt(const WindowPoint& w) { Route(viewWindow, MouseEventKind::LeftDown, w.x, w.y); }

    void ExpectCursor(int cellX, int cellY, int level) const {
        EXPECT_TRUE(app.editing.Cursor().visible);
        EXPECT_EQ(app.editing.Cursor().cellX, cellX);
        EXPECT_EQ(app.editing.Cursor().cellY, cellY);
        EXPECT_EQ(app.editing.Cursor().level, level);
    }
};

TEST_F(AimTest, OffAtStartUpAndTheCommandTogglesItsCheckMark) {
    EXPECT_FALSE(app.editing.AimsAtSurface());
    EXPECT_FALSE(app.StateOfCommand(CommandAimAtSurface).checked);
    SelectShape(0);
    MoveOverModel(10.5, 10.5);
    EXPECT_FALSE(app.editing.Cursor().landed);  // the ghost floats as it always did
    AimOn();
    EXPECT_TRUE(app.StateOfCommand(CommandAimAtSurface).checked);
    EXPECT_TRUE(app.editing.Cursor().landed);
    app.OnCommand(CommandAimAtSurface, CommandSource::Menu);
    EXPECT_FALSE(app.editing.AimsAtSurface());
    EXPECT_FALSE(app.editing.Cursor().landed);
    EXPECT_EQ(app.editing.Cursor().level, 0);  // back on the plane above the model
}

TEST_F(AimTest, ClickingTheVisibleTopStacksBlocksWhereThePlaneCursorWouldNot) {
    SelectShape(0);  // unit box
    AimOn();
    const WindowPoint base = Over(10.5, 10.5, 0);
    ClickAt(base);
    ASSERT_EQ(TotalBlockCount(), 1);
    for (int level = 1; level <= 5; ++level) {
        const WindowPoint top = Over(10.5, 10.5, level);  // the top face of the stack
        MoveTo(top);
        ExpectCursor(10, 10, level);
        ClickAt(top);
        ASSERT_EQ(model.layers[level].count, 1) << level;
    }
    EXPECT_EQ(desktop.beeps, 0);

    // The same pointer without aiming lands elsewhere: the plane cursor takes
    // the point of the plane at 16.5 under the mouse.
    app.OnCommand(CommandAimAtSurface, CommandSource::Menu);
    MoveTo(Over(10.5, 10.5, 6));
    EXPECT_FALSE(app.editing.Cursor().cellX == 10 && app.editing.Cursor().cellY == 10);
}

TEST_F(AimTest, ASideFaceGivesTheNeighbouringCellOnThatLevelAndTheRulesStillHold) {
    Put(2, 0, 1, 10, 10, 0);  // 2 x 2 on level 0
    Put(2, 0, 1, 10, 10, 1);  // and one on it
    SelectShape(0);
    AimOn();
    // The -y side of the upper block, seen from the start angles.
    const WindowPoint side = Over(11.5, 10, 1.5);
    MoveTo(side);
    ExpectCursor(11, 9, 1);
    ClickAt(side);  // nothing below (11, 9) on level 0: refused
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 2);
    // The -y side of the lower block: on the baseplate beside it.
    const WindowPoint lower = Over(10.5, 10, 0.5);
    ClickAt(lower);
    ASSERT_EQ(model.layers[0].count, 2);
    EXPECT_EQ(model.layers[0].blocks[1].X(), 10);
    EXPECT_EQ(model.layers[0].blocks[1].Y(), 9);
}

TEST_F(AimTest, RemoveModeMarksTheBlockWhoseSurfaceIsHit) {
    Put(2, 0, 1, 10, 10, 0);
    Put(0, 0, 2, 11, 11, 1);  // rests on the 2 x 2
    AimOn();
    const WindowPoint lowerSide = Over(10.5, 10, 0.5);
    MoveTo(lowerSide);
    ExpectCursor(10, 10, 1);
    EXPECT_EQ(app.editing.Cursor().extentX, 2);
    ClickAt(lowerSide);  // held by the block on it
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 2);

    const WindowPoint upperTop = Over(11.5, 11.5, 2);
    ClickAt(upperTop);
    EXPECT_EQ(TotalBlockCount(), 1);
    ClickAt(lowerSide);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(AimTest, NothingUnderThePointerHidesTheCursorAndAClickOnlyBeeps) {
    SelectShape(0);
    AimOn();
    MoveTo(Over(10.5, 10.5, 0));
    ASSERT_TRUE(app.editing.Cursor().visible);
    Route(viewWindow, MouseEventKind::Move, 2, 2);  // the sky in the view's corner
    EXPECT_FALSE(app.editing.Cursor().visible);
    Route(viewWindow, MouseEventKind::LeftDown, 2, 2);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(AimTest, TheGhostIsAnOutlineOnlySeenStraightDownAndAimingWorksFromTheHorizon) {
    SelectShape(0);
    AimOn();
    app.ChangeElevation(AnglesOf::Camera, 90);
    MoveTo(Over(10.5, 10.5, 0));
    EXPECT_TRUE(app.editing.Cursor().outlineOnly);
    app.ChangeElevation(AnglesOf::Camera, -90);  // level with the baseplate: the plane cursor cannot follow
    EXPECT_FALSE(app.editing.Cursor().outlineOnly);
    Put(2, 0, 1, 14, 14, 0);
    const WindowPoint side = Over(15, 14, 0.5);  // the -y side, seen head on
    MoveTo(side);
    ExpectCursor(14, 13, 0);
    ClickAt(side);
    EXPECT_EQ(model.layers[0].count, 2);
}

TEST_F(AimTest, AimedStepsAreStepsOfTheHistoryToo) {
    SelectShape(0);
    AimOn();
    ClickAt(Over(5.5, 5.5, 0));
    ClickAt(Over(5.5, 5.5, 1));
    ASSERT_EQ(TotalBlockCount(), 2);
    app.OnCommand(CommandUndo, CommandSource::Accelerator);
    EXPECT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(app.editing.Cursor().level, 1);  // the pointer is over the remaining block's top
}

// As the status bar is, the aiming is kept from run to run: on at the next
// start after a run that ended with it on, off after one that turned it off.
TEST_F(AimTest, TheAimingStaysAsTheLastRunLeftIt) {
    MemorySettings store;
    for (bool aimed : {true, false}) {
        {
            auto run = std::make_unique<Application>();
            FakeDesktop screen;
            StartFrame(*run, screen, &store);
            EXPECT_EQ(run->editing.AimsAtSurface(), !aimed);  // the first start's is off
            run->OnCommand(CommandAimAtSurface, CommandSource::Menu);
            EXPECT_EQ(run->editing.AimsAtSurface(), aimed);
            run->ReleaseResources();
        }
        std::uint32_t kept = 7;
        ASSERT_TRUE(store.ReadNumber(AimAtSurfaceSetting, kept));
        EXPECT_EQ(kept, aimed ? 1u : 0u);
        auto next = std::make_unique<Application>();
        FakeDesktop screen;
        StartFrame(*next, screen, &store);
        MakeChildren(*next);
        next->OnFrameSize(FrameSize{800, 600, false});
        EXPECT_EQ(next->editing.AimsAtSurface(), aimed);
        EXPECT_EQ(next->StateOfCommand(CommandAimAtSurface).checked, aimed);
        // The cursor lands on the surface from the first move on.
        next->RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::Move, {400, 400}, MouseKeys{}, 0});
        EXPECT_EQ(next->editing.Cursor().landed, aimed);
        next->ReleaseResources();
    }
}

}  // namespace
