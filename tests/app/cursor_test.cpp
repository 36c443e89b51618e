// The build cursor: following the mouse, its footprint and level, and the
// click actions with their refusals; the mouse wheel.
#include "fake_desktop.h"

class CursorTest : public AppTest {};

TEST_F(CursorTest, FootprintIsCentredOnThePlanePointAndTurnsWithTheRotation) {
    app.editing.UseShape(&blockShapes[11], app.editing.Cursor().colour);  // ridge end, 2 x 1
    ASSERT_EQ(blockShapes[11].extentX, 2);
    ASSERT_EQ(blockShapes[11].extentY, 1);
    app.editing.RecomputeCursor(5.3, 7.8, app.camera.Shown());
    EXPECT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(app.editing.Cursor().cellX, 4);
    EXPECT_EQ(app.editing.Cursor().cellY, 7);
    EXPECT_EQ(app.editing.Cursor().extentX, 2);
    EXPECT_EQ(app.editing.Cursor().extentY, 1);

    app.editing.UseTurn(1);
    app.editing.RecomputeCursor(5.3, 7.8, app.camera.Shown());
    EXPECT_EQ(app.editing.Cursor().cellX, 5);
    EXPECT_EQ(app.editing.Cursor().cellY, 7);
    EXPECT_EQ(app.editing.Cursor().extentX, 1);
    EXPECT_EQ(app.editing.Cursor().extentY, 2);

    // Off the baseplate on the low side the cells go negative and the level is 0.
    app.editing.UseTurn(0);
    app.editing.RecomputeCursor(0.2, -0.4, app.camera.Shown());
    EXPECT_EQ(app.editing.Cursor().cellX, -1);
    EXPECT_EQ(app.editing.Cursor().cellY, -1);
    EXPECT_EQ(app.editing.Cursor().level, 0);
}

TEST_F(CursorTest, LevelStandsOnTheHighestBlockUnderTheFootprint) {
    Put(0, 0, 1, 20, 20, 0);
    Put(0, 0, 1, 20, 20, 1);
    Put(0, 0, 1, 20, 20, 2);
    Put(0, 0, 1, 20, 20, 3);  // a column up to level 3
    for (int level = 0; level < LevelCount; ++level) {
        Put(0, 0, 1, 25, 5, level);  // a column up to level 15
    }
    app.editing.UseShape(&blockShapes[2], app.editing.Cursor().colour);  // 2 x 2
    struct Case {
        double x;
        double y;
        std::int32_t level;
    };
    const Case cases[] = {
        {10.0, 10.0, 0},  // empty baseplate
        {21.0, 21.0, 4},  // one cell over the level-3 column
        {20.4, 20.6, 4},  // footprint (19, 20)-(20, 21) still covers it
        {22.5, 22.5, 0},  // beside it
        {26.0, 6.0, 16},  // over the full column
        {31.9, 10.0, 0},  // footprint partly off the baseplate
    };
    for (const Case& c : cases) {
        app.editing.RecomputeCursor(c.x, c.y, app.camera.Shown());
        EXPECT_EQ(app.editing.Cursor().level, c.level) << c.x << "," << c.y;
    }
}

TEST_F(CursorTest, MouseOverTheViewShowsTheCursorAndLeavingHidesIt) {
    PaintedBoth();
    EXPECT_FALSE(app.editing.Cursor().visible);
    MoveOverModel(12.5, 8.5);
    EXPECT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(desktop.leaveRequests, 1);
    EXPECT_EQ(app.editing.Cursor().cellX, 12);
    EXPECT_EQ(app.editing.Cursor().cellY, 8);
    EXPECT_EQ(app.editing.Cursor().extentX, 1);
    EXPECT_EQ(app.editing.Cursor().level, 0);

    // The same point again, and a button-up there, change nothing.
    PaintedBoth();
    desktop.invalidations.clear();
    const WindowPoint p = OverModel(12.5, 8.5);
    Route(viewWindow, MouseEventKind::Move, p.x, p.y);
    Route(viewWindow, MouseEventKind::LeftUp, p.x, p.y);
    EXPECT_TRUE(desktop.invalidations.empty());
    EXPECT_EQ(app.dirty, 0u);
    EXPECT_EQ(desktop.leaveRequests, 1);

    Route(paletteWindow, MouseEventKind::Leave, 0, 0);  // not the view's
    EXPECT_TRUE(app.editing.Cursor().visible);
    Route(viewWindow, MouseEventKind::Leave, 0, 0);
    EXPECT_FALSE(app.editing.Cursor().visible);
    EXPECT_EQ(app.editing.Cursor().hoverX, -1);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);

    MoveOverModel(12.5, 8.5);  // coming back asks for a new leave notification
    EXPECT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(desktop.leaveRequests, 2);
}

// The system sends one leave notification per request. A cursor hidden by a
// command leaves the request standing, so no second one is made for it;
// once the notification has come, the next move asks again.
TEST_F(CursorTest, ALeaveNotificationIsAskedForOnlyWhenNoneIsPending) {
    MoveOverModel(12.5, 8.5);
    EXPECT_EQ(desktop.leaveRequests, 1);
    app.OnCommand(CommandAbout, CommandSource::Menu);  // hides the cursor
    ASSERT_EQ(app.editing.Cursor().hoverX, -1);
    MoveOverModel(10.5, 8.5);
    EXPECT_TRUE(app.editing.Cursor().visible);
    EXPECT_EQ(desktop.leaveRequests, 1);

    Route(viewWindow, MouseEventKind::Leave, 0, 0);
    Route(viewWindow, MouseEventKind::Leave, 0, 0);  // from the main loop and a box's: no harm
    EXPECT_FALSE(app.editing.Cursor().visible);
    MoveOverModel(10.5, 8.5);
    MoveOverModel(11.5, 8.5);
    EXPECT_EQ(desktop.leaveRequests, 2);
}

TEST_F(CursorTest, LeftClickPlacesWhereTheCursorShowsOrBeeps) {
    Route(paletteWindow, MouseEventKind::LeftDown, 5, 5 + 2 * PaletteCellHeight);  // box 2 x 2, white
    ASSERT_EQ(app.editing.Cursor().shape, &blockShapes[2]);
    ASSERT_FALSE(app.document.History().IsModified());

    ClickOverModel(MouseEventKind::LeftDown, 6.0, 6.0);  // a click at a new point acts there at once
    ASSERT_EQ(model.layers[0].count, 1);
    const Block placed = model.layers[0].blocks[0];
    EXPECT_EQ(placed.Shape(), 2);
    EXPECT_EQ(placed.Colour(), 1);
    EXPECT_EQ(placed.Rotation(), 0);
    EXPECT_EQ(placed.X(), 5);
    EXPECT_EQ(placed.Y(), 5);
    EXPECT_TRUE(app.document.History().IsModified());
    EXPECT_EQ(app.editing.Cursor().level, 1);  // now on top of the new block
    EXPECT_EQ(desktop.beeps, 0);

    ClickOverModel(MouseEventKind::LeftDown, 6.0, 6.0);  // stacks on it
    EXPECT_EQ(model.layers[1].count, 1);

    ClickOverModel(MouseEventKind::LeftDown, 31.8, 6.0);  // footprint off the baseplate
    ClickOverModel(MouseEventKind::LeftDown, 16.0, 16.0);
    ClickOverModel(MouseEventKind::LeftDown, 16.0, 16.0);
    ASSERT_EQ(model.layers[1].count, 2);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 4);
}

TEST_F(CursorTest, APlacementTheHistoryRefusesBeepsAndChangesNothing) {
    SelectShape(0);
    MoveOverModel(6.5, 6.5);
    PaintedBoth();
    desktop.invalidations.clear();
    // A colour no block can have: the placing rules accept the free cell and
    // the history refuses the block. Set once the cursor is drawn, since
    // drawing takes real colours only, and the click comes at the same point.
    app.editing.UseShape(app.editing.Cursor().shape, BlockColourCount);
    ClickOverModel(MouseEventKind::LeftDown, 6.5, 6.5);
    app.editing.UseShape(app.editing.Cursor().shape, 0);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_FALSE(app.document.History().CanUndo());
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_TRUE(desktop.invalidations.empty());
}

TEST_F(CursorTest, AFullColumnGivesLevelSixteenAndTheClickBeeps) {
    for (int level = 0; level < LevelCount; ++level) {
        Put(0, 0, 1, 9, 9, level);
    }
    SelectShape(0);
    ClickOverModel(MouseEventKind::LeftDown, 9.5, 9.5);
    EXPECT_EQ(app.editing.Cursor().level, 16);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 16);
}

TEST_F(CursorTest, RemoveModeOutlinesTheTopBlockAndRemovesIt) {
    Put(2, 0, 1, 4, 4, 0);
    Put(0, 0, 1, 5, 5, 1);  // holds the 2 x 2 below by its stud (5, 5)
    ASSERT_EQ(app.editing.Cursor().shape, nullptr);

    MoveOverModel(4.5, 4.5);
    EXPECT_EQ(app.editing.Cursor().cellX, 4);
    EXPECT_EQ(app.editing.Cursor().cellY, 4);
    EXPECT_EQ(app.editing.Cursor().level, 1);
    EXPECT_EQ(app.editing.Cursor().extentX, 2);
    EXPECT_EQ(app.editing.Cursor().extentY, 2);
    ClickOverModel(MouseEventKind::LeftDown, 4.5, 4.5);
    EXPECT_EQ(desktop.beeps, 1);  // held from above
    EXPECT_EQ(TotalBlockCount(), 2);

    ClickOverModel(MouseEventKind::LeftDown, 5.5, 5.5);  // the upper block
    EXPECT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(app.editing.Cursor().level, 1);  // now marks the 2 x 2 under the mouse
    EXPECT_EQ(app.editing.Cursor().cellX, 4);
    ClickOverModel(MouseEventKind::LeftDown, 5.5, 5.5);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(app.editing.Cursor().level, 0);

    ClickOverModel(MouseEventKind::LeftDown, 5.5, 5.5);   // nothing left to remove
    ClickOverModel(MouseEventKind::RightDown, 5.5, 5.5);  // no sound in remove mode
    EXPECT_EQ(desktop.beeps, 2);
}

TEST_F(CursorTest, RightClicksCycleTheRotationAndSwapTheExtents) {
    SelectShape(11);  // 2 x 1
    MoveOverModel(10.0, 10.5);
    const std::int32_t expected[][3] = {{1, 1, 2}, {2, 2, 1}, {3, 1, 2}, {0, 2, 1}};
    for (const auto& e : expected) {
        ClickOverModel(MouseEventKind::RightDown, 10.0, 10.5);
        EXPECT_EQ(app.editing.Cursor().rotation, e[0]);
        EXPECT_EQ(app.editing.Cursor().extentX, e[1]);
        EXPECT_EQ(app.editing.Cursor().extentY, e[2]);
    }
    EXPECT_EQ(desktop.beeps, 0);
    ClickOverModel(MouseEventKind::RightDown, 10.0, 10.5);
    SelectShape(2);
    EXPECT_EQ(app.editing.Cursor().rotation, 1);  // the rotation outlives a change of shape
}

TEST_F(CursorTest, ClicksWithAStaleCursorNeverActOnAMismatchedBlock) {
    // Remove mode marks a block; the view then turns flat, so that the cursor
    // can no longer be recomputed, and New clears the model under it.
    Put(2, 0, 1, 4, 4, 0);
    MoveOverModel(4.5, 4.5);
    ASSERT_EQ(app.editing.Cursor().level, 1);
    app.ChangeElevation(AnglesOf::Camera, -90);
    desktop.answers.push_back(BoxAnswer::No);
    app.OnCommand(CommandNew, CommandSource::Accelerator);
    ASSERT_EQ(TotalBlockCount(), 0);
    Route(viewWindow, MouseEventKind::LeftDown, 300, 300);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(TotalBlockCount(), 0);

    // In place mode, turning the shape while the cursor cannot follow must
    // not place the turned block on the old footprint.
    app.ChangeElevation(AnglesOf::Camera, 45);
    SelectShape(4);             // 4 x 2
    MoveOverModel(16.0, 31.0);  // fits along the edge; turned it would reach past it
    ASSERT_EQ(app.editing.Cursor().cellX, 14);
    ASSERT_EQ(app.editing.Cursor().cellY, 30);
    app.ChangeElevation(AnglesOf::Camera, -90);
    Route(viewWindow, MouseEventKind::RightDown, 310, 300);
    Route(viewWindow, MouseEventKind::LeftDown, 310, 300);
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(CursorTest, WheelTurnsCameraOrLightByKeys) {
    struct Case {
        bool shift;
        bool control;
        std::int32_t steps;
        ViewAngles camera;
        ViewAngles light;
    };
    // Each from camera 15/45, light 30/60.
    const Case cases[] = {
        {false, false, 2, {13, 45}, {28, 60}},  // away from the user: like Camera Right, the light goes along
        {false, false, -1, {16, 45}, {31, 60}}, {true, false, 3, {15, 45}, {33, 60}},
        {false, true, 1, {15, 46}, {30, 60}},   {true, true, -2, {15, 45}, {30, 58}},
        {false, true, 0, {15, 45}, {30, 60}},  // less than a notch
    };
    for (const Case& c : cases) {
        app.camera.SetAngles(ViewAngles{15, 45}, ViewAngles{30, 60});
        Wheel(frame, c.shift, c.control, c.steps);
        EXPECT_EQ(app.camera.Angles().azimuth, c.camera.azimuth) << c.shift << c.control << " " << c.steps;
        EXPECT_EQ(app.camera.Angles().elevation, c.camera.elevation) << c.shift << c.control << " " << c.steps;
        EXPECT_EQ(app.camera.Light().azimuth, c.light.azimuth) << c.shift << c.control << " " << c.steps;
        EXPECT_EQ(app.camera.Light().elevation, c.light.elevation) << c.shift << c.control << " " << c.steps;
    }

    // Ctrl raises the camera one degree per notch up to 90 and no further.
    app.camera.SetAngles(ViewAngles{15, 88}, app.camera.Light());
    for (int notch = 0; notch < 4; ++notch) {
        Wheel(viewWindow, false, true, 1);
    }
    EXPECT_EQ(app.camera.Angles().elevation, 90);
    PaintedBoth();
    Wheel(viewWindow, false, true, 1);
    EXPECT_EQ(app.dirty, 0u);
}
