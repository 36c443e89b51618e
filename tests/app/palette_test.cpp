// The shape palette: hit testing down the columns, selecting, colouring,
// the cells it invalidates, and what reaches the build cursor.
#include "fake_desktop.h"

#include <algorithm>

class PaletteTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app.OnFrameSize(FrameSize{640, 404, false});  // ten rows, two columns
        ASSERT_EQ(app.palette.rowsPerColumn, 10);
        desktop.invalidations.clear();
    }

    bool Press(MouseEventKind kind, std::int32_t x, std::int32_t y) {
        return app.palette.HandlePaletteButton(kind, gfx::Point{x, y});
    }

    std::vector<gfx::Rect> InvalidatedCells() const {
        std::vector<gfx::Rect> cells;
        for (const FakeDesktop::Invalidation& i : desktop.invalidations) {
            if (i.window == paletteWindow && !i.whole) {
                cells.push_back(i.rect);
            }
        }
        return cells;
    }
};

static bool SameRect(const gfx::Rect& a, const gfx::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaletteTest, CellsRunDownEachColumnThenToTheNext) {
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int32_t cell;
    };
    const Case cases[] = {
        {0, 0, 0},     {47, 39, 0},   {47, 40, 1},   {10, 399, 9},
        {48, 0, 10},   {95, 279, 16}, {60, 280, -1},  // below the last cell of the last column
        {10, 400, -1},                                // below the last row
        {96, 5, -1},                                  // right of the last column
        {-1, 5, -1},   {5, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app.palette.CellAtPoint(gfx::Point{c.x, c.y}), c.cell) << c.x << "," << c.y;
    }
    EXPECT_TRUE(SameRect(app.palette.CellRect(16), gfx::Rect{48, 240, 96, 280}));
    EXPECT_TRUE(SameRect(app.palette.CellRect(9), gfx::Rect{0, 360, 48, 400}));
}

TEST_F(PaletteTest, LeftClicksSelectMoveAndClearTheSelection) {
    EXPECT_FALSE(Press(MouseEventKind::LeftDown, 60, 300));  // nothing there, nothing selected
    EXPECT_FALSE(Press(MouseEventKind::LeftUp, 5, 5));
    EXPECT_FALSE(Press(MouseEventKind::Move, 5, 5));
    EXPECT_TRUE(desktop.invalidations.empty());

    EXPECT_TRUE(Press(MouseEventKind::LeftDown, 5, 45));
    EXPECT_EQ(app.palette.selectedShape, 1);
    ASSERT_EQ(InvalidatedCells().size(), 1u);
    EXPECT_TRUE(SameRect(InvalidatedCells()[0], app.palette.CellRect(1)));

    desktop.invalidations.clear();
    EXPECT_TRUE(Press(MouseEventKind::LeftDown, 50, 5));  // moves to cell 10
    EXPECT_EQ(app.palette.selectedShape, 10);
    ASSERT_EQ(InvalidatedCells().size(), 2u);
    EXPECT_TRUE(SameRect(InvalidatedCells()[0], app.palette.CellRect(1)));
    EXPECT_TRUE(SameRect(InvalidatedCells()[1], app.palette.CellRect(10)));

    desktop.invalidations.clear();
    EXPECT_TRUE(Press(MouseEventKind::LeftDown, 50, 5));  // the selected cell again
    EXPECT_EQ(app.palette.selectedShape, -1);
    ASSERT_EQ(InvalidatedCells().size(), 1u);
    EXPECT_TRUE(SameRect(InvalidatedCells()[0], app.palette.CellRect(10)));

    EXPECT_TRUE(Press(MouseEventKind::LeftDown, 5, 5));
    EXPECT_TRUE(Press(MouseEventKind::LeftDown, 60, 300));  // empty area clears a selection
    EXPECT_EQ(app.palette.selectedShape, -1);
}

TEST_F(PaletteTest, RightClicksCycleTheColourAndSelect) {
    const std::int32_t first = app.palette.shapeColours[3];
    EXPECT_FALSE(Press(MouseEventKind::RightDown, 60, 300));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(Press(MouseEventKind::RightDown, 5, 125));
        EXPECT_EQ(app.palette.shapeColours[3], (first + i) % 5);
        EXPECT_EQ(app.palette.selectedShape, 3);
    }
    EXPECT_EQ(app.palette.shapeColours[3], first);
    EXPECT_EQ(app.palette.shapeColours[2], 1);
    // The selected cell is repainted for its new colour every time.
    EXPECT_EQ(InvalidatedCells().size(), 5u);

    EXPECT_TRUE(Press(MouseEventKind::RightDown, 60, 300));
    EXPECT_EQ(app.palette.selectedShape, -1);
}

TEST_F(PaletteTest, RouterCopiesTheChoiceIntoTheBuildCursor) {
    Route(paletteWindow, MouseEventKind::RightDown, 5, 125);  // shape 3, colour 1 -> 2
    ASSERT_NE(app.editing.Cursor().shape, nullptr);
    EXPECT_EQ(app.editing.Cursor().shape, &blockShapes[3]);
    EXPECT_EQ(app.editing.Cursor().colour, 2);
    EXPECT_EQ(app.dirty & ViewDirty, ViewDirty);

    Route(paletteWindow, MouseEventKind::LeftDown, 5, 125);  // deselect: remove mode, colour kept
    EXPECT_EQ(app.editing.Cursor().shape, nullptr);
    EXPECT_EQ(app.editing.Cursor().colour, 2);

    Route(paletteWindow, MouseEventKind::LeftDown, 50, 5);  // shape 10 in its own colour
    EXPECT_EQ(app.editing.Cursor().shape, &blockShapes[10]);
    EXPECT_EQ(app.editing.Cursor().colour, 0);

    PaintedBoth();
    desktop.invalidations.clear();
    Route(paletteWindow, MouseEventKind::LeftDown, 60, 300);
    Route(paletteWindow, MouseEventKind::LeftDown, 60, 300);  // nothing more to change
    EXPECT_EQ(app.editing.Cursor().shape, nullptr);
    // The cursor is not shown while the mouse is over the palette: the view stays as it is.
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 0);
    EXPECT_EQ(desktop.beeps, 0);
}

TEST_F(PaletteTest, CellProjectionTurnsWithTheCameraAndKeepsTheShapesInTheCell) {
    for (std::int32_t azimuth : {15, 100, 200, 300}) {
        for (std::int32_t elevation : {0, 45, 90}) {
            app.ChangeAzimuth(AnglesOf::Camera, azimuth - app.camera.Angles().azimuth);
            app.ChangeElevation(AnglesOf::Camera, elevation - app.camera.Angles().elevation);
            const Projection& cell = app.palette.projection;
            EXPECT_EQ(cell.quadrant, azimuth / 90) << azimuth << "/" << elevation;
            // Every corner of the 4 x 2 x 1 room a shape stands in lands
            // inside the cell, and the room spans much of its width.
            std::int32_t left = PaletteCellWidth;
            std::int32_t right = 0;
            for (double x : {0.0, 4.0}) {
                for (double y : {0.0, 2.0}) {
                    for (double z : {0.0, 1.0}) {
                        const WindowPoint p = ProjectPoint(cell, x, y, z);
                        EXPECT_GE(p.x, 0) << azimuth << "/" << elevation;
                        EXPECT_LE(p.x, PaletteCellWidth) << azimuth << "/" << elevation;
                        EXPECT_GE(p.y, 0) << azimuth << "/" << elevation;
                        EXPECT_LE(p.y, PaletteCellHeight) << azimuth << "/" << elevation;
                        left = std::min(left, p.x);
                        right = std::max(right, p.x);
                    }
                }
            }
            EXPECT_GT(right - left, PaletteCellWidth / 3) << azimuth << "/" << elevation;
        }
    }
    // The light alone leaves the cell projection as it was.
    const Projection before = app.palette.projection;
    app.ChangeAzimuth(AnglesOf::Light, 40);
    EXPECT_EQ(app.palette.projection.xFromX, before.xFromX);
    EXPECT_EQ(app.palette.projection.yOrigin, before.yOrigin);
}
