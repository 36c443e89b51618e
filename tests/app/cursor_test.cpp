// The build cursor: following the mouse, its footprint and level, and the
// click actions with their refusals; the mouse wheel.
#include "fake_desktop.h"

class CursorTest : public AppTest {};

TEST_F(CursorTest, FootprintIsCentredOnThePlanePointAndTurnsWithTheRotation) {
    app.cursor.shape = &blockShapes[11];  // ridge end, 2 x 1
    ASSERT_EQ(blockShapes[11].extentX, 2);
    ASSERT_EQ(blockShapes[11].extentY, 1);
    app.RecomputeCursor(5.3, 7.8);
    EXPECT_TRUE(app.cursor.visible);
    EXPECT_EQ(app.cursor.cellX, 4);
    EXPECT_EQ(app.cursor.cellY, 7);
    EXPECT_EQ(app.cursor.extentX, 2);
    EXPECT_EQ(app.cursor.extentY, 1);

    app.cursor.rotation = 1;
    app.RecomputeCursor(5.3, 7.8);
    EXPECT_EQ(app.cursor.cellX, 5);
    EXPECT_EQ(app.cursor.cellY, 7);
    EXPECT_EQ(app.cursor.extentX, 1);
    EXPECT_EQ(app.cursor.extentY, 2);

    // Off the baseplate on the low side the cells go negative and the level is 0.
    app.cursor.rotation = 0;
    app.RecomputeCursor(0.2, -0.4);
    EXPECT_EQ(app.cursor.cellX, -1);
    EXPECT_EQ(app.cursor.cellY, -1);
    EXPECT_EQ(app.cursor.level, 0);
}

TEST_F(CursorTest, LevelStandsOnTheHighestBlockUnderTheFootprint) {
    Put(0, 0, 1, 20, 20, 0);
    Put(0, 0, 1, 20, 20, 1);
    Put(0, 0, 1, 20, 20, 2);
    Put(0, 0, 1, 20, 20, 3);  // a column up to level 3
    for (int level = 0; level < LevelCount; ++level) {
        Put(0, 0, 1, 25, 5, level);  // a column up to level 15
    }
    app.cursor.shape = &blockShapes[2];  // 2 x 2
    struct Case {
        double x;
        double y;
        std::int32_t level;
    };
    const Case cases[] = {
        {10.0, 10.0, 0},   // empty baseplate
        {21.0, 21.0, 4},   // one cell over the level-3 column
        {20.4, 20.6, 4},   // footprint (19, 20)-(20, 21) still covers it
        {22.5, 22.5, 0},   // beside it
        {26.0, 6.0, 16},   // over the full column
        {31.9, 10.0, 0},   // footprint partly off the baseplate
    };
    for (const Case& c : cases) {
        app.RecomputeCursor(c.x, c.y);
        EXPECT_EQ(app.cursor.level, c.level) << c.x << "," << c.y;
    }
}

TEST_F(CursorTest, MouseOverTheViewShowsTheCursorAndLeavingHidesIt) {
    PaintedBoth();
    EXPECT_FALSE(app.cursor.visible);
    MoveOverModel(12.5, 8.5);
    EXPECT_TRUE(app.cursor.visible);
    EXPECT_EQ(desktop.leaveRequests, 1);
    EXPECT_EQ(app.cursor.cellX, 12);
    EXPECT_EQ(app.cursor.cellY, 8);
    EXPECT_EQ(app.cursor.extentX, 1);
    EXPECT_EQ(app.cursor.level, 0);

    // The same point again, and a button-up there, change nothing.
    PaintedBoth();
    desktop.invalidations.clear();
    const WindowPoint p = OverModel(12.5, 8.5);
    Route(viewWindow, MouseMoveMessage, p.x, p.y);
    Route(viewWindow, LeftButtonUpMessage, p.x, p.y);
    Route(viewWindow, LeftButtonDoubleMessage, p.x + 1, p.y);  // not a routed message
    EXPECT_TRUE(desktop.invalidations.empty());
    EXPECT_EQ(app.dirty, 0u);
    EXPECT_EQ(desktop.leaveRequests, 1);

    Route(paletteWindow, MouseLeaveMessage, 0, 0);  // not the view's
    EXPECT_TRUE(app.cursor.visible);
    Route(viewWindow, MouseLeaveMessage, 0, 0);
    EXPECT_FALSE(app.cursor.visible);
    EXPECT_EQ(app.cursor.hoverX, -1);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);

    MoveOverModel(12.5, 8.5);  // coming back asks for a new leave notification
    EXPECT_TRUE(app.cursor.visible);
    EXPECT_EQ(desktop.leaveRequests, 2);
}

TEST_F(CursorTest, LeftClickPlacesWhereTheCursorShowsOrBeeps) {
    Route(paletteWindow, LeftButtonDownMessage, 5, 5 + 2 * PaletteCellHeight);  // box 2 x 2, white
    ASSERT_EQ(app.cursor.shape, &blockShapes[2]);
    ASSERT_FALSE(model.modified);

    ClickOverModel(LeftButtonDownMessage, 6.0, 6.0);  // a click at a new point acts there at once
    ASSERT_EQ(model.layers[0].count, 1);
    const Block placed = model.layers[0].blocks[0];
    EXPECT_EQ(placed.Shape(), 2);
    EXPECT_EQ(placed.Colour(), 1);
    EXPECT_EQ(placed.Rotation(), 0);
    EXPECT_EQ(placed.X(), 5);
    EXPECT_EQ(placed.Y(), 5);
    EXPECT_TRUE(model.modified);
    EXPECT_EQ(app.cursor.level, 1);  // now on top of the new block
    EXPECT_TRUE(desktop.beeps.empty());

    ClickOverModel(LeftButtonDownMessage, 6.0, 6.0);  // stacks on it
    EXPECT_EQ(model.layers[1].count, 1);

    ClickOverModel(LeftButtonDownMessage, 31.8, 6.0);  // footprint off the baseplate
    ClickOverModel(LeftButtonDownMessage, 16.0, 16.0);
    ClickOverModel(LeftButtonDownMessage, 16.0, 16.0);
    ASSERT_EQ(model.layers[1].count, 2);
    ASSERT_EQ(desktop.beeps.size(), 1u);
    EXPECT_EQ(desktop.beeps[0], 0x30u);
    EXPECT_EQ(TotalBlockCount(), 4);
}

TEST_F(CursorTest, AFullColumnGivesLevelSixteenAndTheClickBeeps) {
    for (int level = 0; level < LevelCount; ++level) {
        Put(0, 0, 1, 9, 9, level);
    }
    SelectShape(0);
    ClickOverModel(LeftButtonDownMessage, 9.5, 9.5);
    EXPECT_EQ(app.cursor.level, 16);
    EXPECT_EQ(desktop.beeps.size(), 1u);
    EXPECT_EQ(TotalBlockCount(), 16);
}

TEST_F(CursorTest, RemoveModeOutlinesTheTopBlockAndRemovesIt) {
    Put(2, 0, 1, 4, 4, 0);
    Put(0, 0, 1, 5, 5, 1);  // holds the 2 x 2 below by its stud (5, 5)
    ASSERT_EQ(app.cursor.shape, nullptr);

    MoveOverModel(4.5, 4.5);
    EXPECT_EQ(app.cursor.cellX, 4);
    EXPECT_EQ(app.cursor.cellY, 4);
    EXPECT_EQ(app.cursor.level, 1);
    EXPECT_EQ(app.cursor.extentX, 2);
    EXPECT_EQ(app.cursor.extentY, 2);
    ClickOverModel(LeftButtonDownMessage, 4.5, 4.5);
    EXPECT_EQ(desktop.beeps.size(), 1u);  // held from above
    EXPECT_EQ(TotalBlockCount(), 2);

    ClickOverModel(LeftButtonDownMessage, 5.5, 5.5);  // the upper block
    EXPECT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(app.cursor.level, 1);  // now marks the 2 x 2 under the mouse
    EXPECT_EQ(app.cursor.cellX, 4);
    ClickOverModel(LeftButtonDownMessage, 5.5, 5.5);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(app.cursor.level, 0);

    ClickOverModel(LeftButtonDownMessage, 5.5, 5.5);  // nothing left to remove
    ClickOverModel(RightButtonDownMessage, 5.5, 5.5);  // no sound in remove mode
    EXPECT_EQ(desktop.beeps.size(), 2u);
}

TEST_F(CursorTest, RightClicksCycleTheRotationAndSwapTheExtents) {
    SelectShape(11);  // 2 x 1
    MoveOverModel(10.0, 10.5);
    const std::int32_t expected[][3] = {{1, 1, 2}, {2, 2, 1}, {3, 1, 2}, {0, 2, 1}};
    for (const auto& e : expected) {
        ClickOverModel(RightButtonDownMessage, 10.0, 10.5);
        EXPECT_EQ(app.cursor.rotation, e[0]);
        EXPECT_EQ(app.cursor.extentX, e[1]);
        EXPECT_EQ(app.cursor.extentY, e[2]);
    }
    EXPECT_TRUE(desktop.beeps.empty());
    ClickOverModel(RightButtonDownMessage, 10.0, 10.5);
    SelectShape(2);
    EXPECT_EQ(app.cursor.rotation, 1);  // the rotation outlives a change of shape
}

TEST_F(CursorTest, ClicksWithAStaleCursorNeverActOnAMismatchedBlock) {
    // Remove mode marks a block; the view then turns flat, so that the cursor
    // can no longer be recomputed, and New clears the model under it.
    Put(2, 0, 1, 4, 4, 0);
    MoveOverModel(4.5, 4.5);
    ASSERT_EQ(app.cursor.level, 1);
    app.ChangeElevation(app.camera, -90);
    desktop.answers.push_back(AnswerNo);
    app.OnCommand(CommandNew, FromAccelerator, 0);
    ASSERT_EQ(TotalBlockCount(), 0);
    Route(viewWindow, LeftButtonDownMessage, 300, 300);
    EXPECT_EQ(desktop.beeps.size(), 1u);
    EXPECT_EQ(TotalBlockCount(), 0);

    // In place mode, turning the shape while the cursor cannot follow must
    // not place the turned block on the old footprint.
    app.ChangeElevation(app.camera, 45);
    SelectShape(4);  // 4 x 2
    MoveOverModel(16.0, 31.0);  // fits along the edge; turned it would reach past it
    ASSERT_EQ(app.cursor.cellX, 14);
    ASSERT_EQ(app.cursor.cellY, 30);
    app.ChangeElevation(app.camera, -90);
    Route(viewWindow, RightButtonDownMessage, 310, 300);
    Route(viewWindow, LeftButtonDownMessage, 310, 300);
    EXPECT_EQ(desktop.beeps.size(), 2u);
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(CursorTest, WheelTurnsCameraOrLightByKeys) {
    struct Case {
        std::uint32_t keys;
        std::int32_t delta;
        ViewAngles camera;
        ViewAngles light;
    };
    // Each from camera 15/45, light 30/60.
    const Case cases[] = {
        {0, 240, {13, 45}, {28, 60}},  // away from the user: like Camera Right, the light goes along
        {0, -120, {16, 45}, {31, 60}},
        {ShiftKeyBit, 360, {15, 45}, {33, 60}},
        {ControlKeyBit, 120, {15, 46}, {30, 60}},
        {ControlKeyBit | ShiftKeyBit, -240, {15, 45}, {30, 58}},
        {ControlKeyBit, 100, {15, 45}, {30, 60}},  // less than a notch
        {0, -119, {15, 45}, {30, 60}},
    };
    for (const Case& c : cases) {
        app.camera = ViewAngles{15, 45};
        app.light = ViewAngles{30, 60};
        const std::uintptr_t wParam = (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(c.delta)) << 16) | c.keys;
        app.RouteMouseMessage(MouseMessage{frame, MouseWheelMessage, wParam, PackPoint(400, 300)});
        EXPECT_EQ(app.camera.azimuth, c.camera.azimuth) << c.keys << " " << c.delta;
        EXPECT_EQ(app.camera.elevation, c.camera.elevation) << c.keys << " " << c.delta;
        EXPECT_EQ(app.light.azimuth, c.light.azimuth) << c.keys << " " << c.delta;
        EXPECT_EQ(app.light.elevation, c.light.elevation) << c.keys << " " << c.delta;
    }

    // Ctrl raises the camera one degree per notch up to 90 and no further.
    app.camera = ViewAngles{15, 88};
    for (int notch = 0; notch < 4; ++notch) {
        app.RouteMouseMessage(MouseMessage{viewWindow, MouseWheelMessage, (120u << 16) | ControlKeyBit, 0});
    }
    EXPECT_EQ(app.camera.elevation, 90);
    PaintedBoth();
    app.RouteMouseMessage(MouseMessage{viewWindow, MouseWheelMessage, (120u << 16) | ControlKeyBit, 0});
    EXPECT_EQ(app.dirty, 0u);
}
