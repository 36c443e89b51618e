// The Edit menu's operations on the selection as the user reaches them:
// copy and paste through the clipboard with the pasted group as the build
// cursor, cut and delete with their refusals in the status bar, moves by
// screen direction, the selection after undo, New and Open, the menu's
// grey items, the clicks that select, pick and paint, and the refused look
// of the ghost.
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "file/clipboard_format.h"
#include "model/edit_history.h"

namespace {

class GroupCommandsTest : public DocumentTest {
protected:
    bool Enabled(std::uint32_t command) const { return app.StateOfCommand(command).enabled; }
    void Command(std::uint32_t command) { app.OnCommand(command, CommandSource::Accelerator); }

    // A wall of unit boxes along x at y = 10, two courses high.
    void BuildWall(int x0, int length) {
        for (int level = 0; level < 2; ++level) {
            for (int x = x0; x < x0 + length; ++x) Put(0, 0, 1, x, 10, level);
        }
    }

    std::set<std::uint32_t> Blocks() const {
        std::set<std::uint32_t> blocks;
        for (const ModelLayer& layer : model.layers) {
            for (int k = 0; k < layer.count; ++k) blocks.insert(layer.blocks[k].bits);
        }
        return blocks;
    }

    // The client point of the view over the middle of a block's top.
    gfx::Point OverBlockTop(int x, int y, int level) const {
        const WindowPoint p = ProjectPoint(app.view.projection, x + 0.5, y + 0.5, level + 1.0);
        return gfx::Point{p.x, p.y};
    }

    const std::string& Reason() const { return desktop.statusTexts[StatusReason]; }

    // A left press and release at client points with Shift, Ctrl or Alt held.
    void ModifiedClick(gfx::Point from, gfx::Point to, bool shift, bool control, bool alt) {
        MouseKeys keys{shift, control, true, false, false};
        keys.alt = alt;
        app.RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::LeftDown, from, keys, 0});
        app.RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::Move, to, keys, 0});
        keys.left = false;
        app.RouteMouseMessage(MouseInput{viewWindow, MouseEventKind::LeftUp, to, keys, 0});
    }
};

TEST_F(GroupCommandsTest, CopiedWallPastesAsTheCursorTwiceAndOneUndoTakesOneCopy) {
    BuildWall(4, 3);
    EXPECT_FALSE(Enabled(CommandCopy));
    EXPECT_FALSE(Enabled(CommandPaste));
    Command(CommandSelectAll);
    EXPECT_EQ(app.editing.Selected().count, 6);
    ASSERT_TRUE(Enabled(CommandCopy));
    Command(CommandCopy);
    ASSERT_EQ(desktop.clipboardPuts, 1);
    // The group relative to its corner, and a 24-bit picture of it beside it.
    BlockGroup onClipboard{};
    ASSERT_EQ(DecodeGroup(desktop.clipboardGroup.data(), desktop.clipboardGroup.size(), onClipboard), nullptr);
    EXPECT_EQ(onClipboard.count, 6);
    EXPECT_EQ(onClipboard.sizeX, 3);
    EXPECT_EQ(onClipboard.sizeY, 1);
    EXPECT_EQ(onClipboard.levels, 2);
    ASSERT_GT(desktop.clipboardPicture.size(), 40u);
    EXPECT_EQ(desktop.clipboardPicture[0], 40);   // the header's size
    EXPECT_EQ(desktop.clipboardPicture[14], 24);  // bits per pixel
    EXPECT_TRUE(Enabled(CommandPaste));

    Command(CommandPaste);
    ASSERT_EQ(app.editing.Cursor().group, &app.editing.Pasted());
    MoveOverModel(20.5, 20.5);
    EXPECT_EQ(app.editing.Cursor().cellX, 19);  // the group's 3 x 1 footprint centred on the point
    EXPECT_EQ(app.editing.Cursor().cellY, 20);
    EXPECT_EQ(app.editing.Cursor().level, 0);
    EXPECT_FALSE(app.editing.Cursor().refused);
    ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
    EXPECT_EQ(TotalBlockCount(), 12);
    // Still the cursor: a second copy on top of the first.
    ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
    EXPECT_EQ(TotalBlockCount(), 18);
    EXPECT_EQ(model.layers[3].count, 3);
    Command(CommandUndo);
    EXPECT_EQ(TotalBlockCount(), 12);
    Command(CommandUndo);
    EXPECT_EQ(TotalBlockCount(), 6);
    Command(CommandRedo);
    EXPECT_EQ(TotalBlockCount(), 12);

    // A right click turns the pasted group a quarter: 1 x 3 now.
    ClickOverModel(MouseEventKind::RightDown, 25.5, 25.5);
    EXPECT_EQ(app.editing.Cursor().extentX, 1);
    EXPECT_EQ(app.editing.Cursor().extentY, 3);
    // Across the copy it lands on top of it, where only its middle block
    // would have a stud under it: it looks refused. Reaching past the
    // baseplate's edge too, and a click there says why.
    MoveOverModel(20.5, 20.2);
    EXPECT_EQ(app.editing.Cursor().level, 2);
    EXPECT_TRUE(app.editing.Cursor().refused);
    MoveOverModel(10.5, 25.5);
    EXPECT_EQ(app.editing.Cursor().level, 0);
    EXPECT_FALSE(app.editing.Cursor().refused);
    Command(CommandStatusBar);
    MoveOverModel(31.5, 31.9);
    EXPECT_TRUE(app.editing.Cursor().refused);
    const int beeps = desktop.beeps;
    ClickOverModel(MouseEventKind::LeftDown, 31.5, 31.9);
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_EQ(Reason().substr(0, 22), "Outside the baseplate.");
    EXPECT_EQ(TotalBlockCount(), 12);
    Command(CommandEscape);
    EXPECT_EQ(app.editing.Cursor().group, nullptr);
    EXPECT_TRUE(app.editing.Selected().Empty());
}

TEST_F(GroupCommandsTest, AClipboardFromElsewhereThatIsNotAGroupIsRefusedWithABeep) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {{'V', 'G', 'R', 'P', 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, ClipboardTooShort},
        {{'V', 'G', 'R', 'P', 1, 0, 0, 0, 0xFF, 0xFF, 0, 0}, ClipboardTooManyBlocks},
        {{'V', 'G', 'R', 'P', 1, 0, 0, 0, 1, 0, 0, 0, 17, 0, 0, 0}, ClipboardBlockOutOfRange},
        {{'B', 'M', 0, 0}, ClipboardTooShort},
    };
    Command(CommandStatusBar);
    for (const Case& c : cases) {
        desktop.clipboardGroup = c.bytes;
        const int beeps = desktop.beeps;
        Command(CommandPaste);
        EXPECT_EQ(desktop.beeps, beeps + 1);
        EXPECT_EQ(app.editing.Cursor().group, nullptr);
        EXPECT_EQ(Reason(), c.reason);
        ClickOverModel(MouseEventKind::LeftDown, 10.5, 10.5);  // remove mode: nothing to remove
        EXPECT_EQ(TotalBlockCount(), 0);
    }
    desktop.clipboardGroup.clear();
    Command(CommandPaste);
    EXPECT_EQ(Reason(), ClipboardNotAGroup);
}

TEST_F(GroupCommandsTest, DeleteIsRefusedWhileABlockRestsOnTheGroupAndTheStatusBarSaysWhere) {
    BuildWall(4, 3);
    Put(0, 0, 2, 5, 10, 2);  // on the wall's middle
    Command(CommandStatusBar);
    const Block lower[3] = {model.layers[0].blocks[0], model.layers[0].blocks[1], model.layers[0].blocks[2]};
    for (Block b : lower) app.editing.Select(b);
    const int beeps = desktop.beeps;
    Command(CommandDelete);
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_EQ(TotalBlockCount(), 7);
    EXPECT_EQ(Reason(), "A block rests on its studs. Cell 4, 10, level 2.");
    EXPECT_EQ(app.editing.Selected().count, 3);

    // The whole wall with the block on it goes in one step, and the reason with it.
    Command(CommandSelectAll);
    Command(CommandDelete);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(Reason(), "");
    EXPECT_TRUE(app.editing.Selected().Empty());
    EXPECT_FALSE(Enabled(CommandDelete));
    Command(CommandUndo);
    EXPECT_EQ(TotalBlockCount(), 7);
    EXPECT_TRUE(app.editing.Selected().Empty());

    // Cut refused the same way leaves the clipboard alone; allowed, it fills it.
    for (Block b : lower) app.editing.Select(b);
    Command(CommandCut);
    EXPECT_EQ(desktop.clipboardPuts, 0);
    EXPECT_EQ(TotalBlockCount(), 7);
    Command(CommandSelectAll);
    desktop.clipboardTaken = true;  // another program holds it
    Command(CommandCut);
    EXPECT_EQ(TotalBlockCount(), 7);
    desktop.clipboardTaken = false;
    Command(CommandCut);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(desktop.clipboardPuts, 1);
}

TEST_F(GroupCommandsTest, ArrowMovesFollowTheScreenForEveryCameraAzimuthAndLevelsMoveUpAndDown) {
    Put(2, 0, 3, 10, 10, 0);  // a box 2 x 2
    app.editing.Select(model.layers[0].blocks[0]);
    struct Case {
        std::int32_t azimuth;
        std::uint32_t command;
        int dx, dy;
    };
    // Azimuth 0 looks toward +y with +x to the right; 90 has -y to the right.
    const Case cases[] = {
        {15, CommandMoveRight, 1, 0},   {15, CommandMoveUp, 0, 1},      {15, CommandMoveLeft, -1, 0},
        {15, CommandMoveDown, 0, -1},   {100, CommandMoveRight, 0, -1}, {100, CommandMoveUp, 1, 0},
        {200, CommandMoveRight, -1, 0}, {200, CommandMoveUp, 0, -1},    {300, CommandMoveRight, 0, 1},
        {300, CommandMoveUp, -1, 0},    {44, CommandMoveRight, 1, 0},   {45, CommandMoveRight, 0, -1},
    };
    for (const Case& c : cases) {
        app.camera.SetAngles(ViewAngles{c.azimuth, app.camera.Angles().elevation}, app.camera.Light());
        const Block before = model.layers[0].blocks[0];
        Command(c.command);
        const Block after = model.layers[0].blocks[0];
        EXPECT_EQ(after.X() - before.X(), c.dx) << c.azimuth << " " << c.command;
        EXPECT_EQ(after.Y() - before.Y(), c.dy) << c.azimuth << " " << c.command;
        EXPECT_TRUE(app.editing.Selected().Contains(after));
    }
    // A block lifted a level has nothing left under it, and one lowered meets
    // what it stood on (or the baseplate): the rules refuse both.
    Command(CommandStatusBar);
    Command(CommandMoveLevelUp);
    EXPECT_EQ(model.layers[0].count, 1);
    EXPECT_EQ(Reason().substr(0, 29), "Nothing under it to stand on.");
    Command(CommandMoveLevelDown);
    EXPECT_EQ(Reason().substr(0, 20), "Below the baseplate.");
    const Block b = model.layers[0].blocks[0];
    Put(0, 0, 1, b.X(), b.Y(), 1);  // on the box
    app.editing.ClearSelection();
    app.editing.Select(model.layers[1].blocks[0]);
    Command(CommandMoveLevelDown);
    EXPECT_EQ(Reason().substr(0, 19), "That cell is taken.");
    EXPECT_EQ(model.layers[1].count, 1);
    app.camera.SetAngles(ViewAngles{15, app.camera.Angles().elevation}, app.camera.Light());
    Command(CommandMoveRight);  // still on the box: done, and the reason goes
    EXPECT_EQ(Reason(), "");
}

TEST_F(GroupCommandsTest, TheSelectionKeepsNoMarkOfABlockThatAStepOrANewModelTookAway) {
    Put(0, 0, 1, 3, 3, 0);
    Put(0, 0, 1, 5, 5, 0);
    Command(CommandSelectAll);
    Command(CommandUndo);  // the second placement
    EXPECT_EQ(app.editing.Selected().count, 1);
    Command(CommandRedo);  // back, but not marked
    EXPECT_EQ(app.editing.Selected().count, 1);
    EXPECT_FALSE(app.editing.Selected().Contains(model.layers[0].blocks[1]));

    // A move undone leaves no marks where the blocks were moved to.
    Command(CommandSelectAll);
    Command(CommandMoveRight);
    ASSERT_EQ(app.editing.Selected().count, 2);
    Command(CommandUndo);
    EXPECT_TRUE(app.editing.Selected().Empty());

    Command(CommandSelectAll);
    desktop.answers.push_back(BoxAnswer::No);  // do not save
    Command(CommandNew);
    EXPECT_TRUE(app.editing.Selected().Empty());
    EXPECT_FALSE(Enabled(CommandSelectAll));
    EXPECT_FALSE(Enabled(CommandCut));
    EXPECT_FALSE(Enabled(CommandTurnSelection));
    EXPECT_FALSE(Enabled(CommandPaintSelection));
}

TEST_F(GroupCommandsTest, ClicksSelectPickAndPaintTheBlockUnderThePointer) {
    Put(2, 0, 1, 4, 4, 0);   // a white box 2 x 2
    Put(5, 3, 3, 10, 4, 0);  // a yellow slope turned three times
    const Block box = model.layers[0].blocks[0];
    const Block slope = model.layers[0].blocks[1];
    Command(CommandStatusBar);

    EXPECT_TRUE(app.ToggleSelectionAt(OverBlockTop(4, 4, 0)));
    EXPECT_TRUE(app.editing.Selected().Contains(box));
    EXPECT_TRUE(app.ToggleSelectionAt(OverBlockTop(5, 5, 0)));  // the same block, elsewhere on its top
    EXPECT_TRUE(app.editing.Selected().Empty());
    EXPECT_FALSE(app.ToggleSelectionAt(OverBlockTop(20, 20, -1)));  // the baseplate
    EXPECT_EQ(Reason(), "There is no block there.");

    // The rubber band takes the blocks whose centres it shows inside it.
    const gfx::Point a = OverBlockTop(3, 3, 0);
    const gfx::Point b = OverBlockTop(6, 6, 0);
    app.DragRubberBand(a, b);
    EXPECT_TRUE(app.editing.Banding());
    app.EndRubberBand(a, b, false);
    EXPECT_FALSE(app.editing.Banding());
    EXPECT_EQ(app.editing.Selected().count, 1);
    EXPECT_TRUE(app.editing.Selected().Contains(box));
    app.EndRubberBand(OverBlockTop(0, 0, 0), OverBlockTop(30, 30, 0), true);  // cancelled: nothing more
    EXPECT_EQ(app.editing.Selected().count, 1);

    // Alt + click: the slope's shape, colour and turn.
    ASSERT_TRUE(app.PickBlockAt(OverBlockTop(10, 4, 0)));
    EXPECT_EQ(app.palette.selectedShape, 5);
    EXPECT_EQ(app.palette.shapeColours[5], 3);
    EXPECT_EQ(app.editing.Cursor().shape, &blockShapes[5]);
    EXPECT_EQ(app.editing.Cursor().colour, 3);
    EXPECT_EQ(app.editing.Cursor().rotation, 3);

    // Ctrl + click: the box in the slope's colour, one undo step.
    ASSERT_TRUE(app.PaintBlockAt(OverBlockTop(4, 4, 0)));
    EXPECT_EQ(model.layers[0].blocks[1].Colour(), 3);
    EXPECT_EQ(model.layers[0].blocks[1].Shape(), 2);
    Command(CommandUndo);
    EXPECT_EQ(Blocks(), (std::set<std::uint32_t>{box.bits, slope.bits}));
    // With no shape selected it beeps and paints nothing.
    app.palette.selectedShape = NoShape;
    const int beeps = desktop.beeps;
    EXPECT_FALSE(app.PaintBlockAt(OverBlockTop(4, 4, 0)));
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_EQ(Blocks(), (std::set<std::uint32_t>{box.bits, slope.bits}));
}

TEST_F(GroupCommandsTest, TheViewsModifiedClicksAndDragSelectPickAndPaintAndHiddenLevelsStayOut) {
    for (int level = 0; level < 4; ++level) Put(2, 0, level % 5, 4, 4, level);  // a column of boxes 2 x 2
    Put(2, 0, 1, 10, 4, 0);
    const Block top = model.layers[3].blocks[0];
    const Block side = model.layers[0].blocks[1];
    Command(CommandStatusBar);
    SelectShape(0);

    // Shift + click and Shift + drag select, and place nothing.
    ModifiedClick(OverBlockTop(4, 4, 3), OverBlockTop(4, 4, 3), true, false, false);
    EXPECT_TRUE(app.editing.Selected().Contains(top));
    EXPECT_EQ(TotalBlockCount(), 5);
    ModifiedClick(OverBlockTop(9, 3, 0), OverBlockTop(12, 6, 0), true, false, false);
    EXPECT_EQ(app.editing.Selected().count, 2);
    EXPECT_TRUE(app.editing.Selected().Contains(side));
    EXPECT_FALSE(app.editing.Banding());
    // Alt + click picks the top box's shape and colour; Ctrl + click paints the other in it.
    ModifiedClick(OverBlockTop(4, 4, 3), OverBlockTop(4, 4, 3), false, false, true);
    EXPECT_EQ(app.palette.selectedShape, 2);
    EXPECT_EQ(app.palette.shapeColours[2], 3);
    ModifiedClick(OverBlockTop(10, 4, 0), OverBlockTop(10, 4, 0), false, true, false);
    EXPECT_EQ(model.layers[0].blocks[1].Colour(), 3);
    EXPECT_EQ(TotalBlockCount(), 5);

    // With levels 2 and up cut away, the top box is out of reach and out of Select All.
    Command(CommandCutAwayAbove);
    Command(CommandCutAwayAbove);
    ASSERT_EQ(app.camera.Shown().count, 2);
    EXPECT_EQ(desktop.statusTexts[StatusLevels],
              "Levels 1\xE2\x80\x93"
              "2 shown of 1\xE2\x80\x93"
              "16");
    Command(CommandSelectAll);
    EXPECT_EQ(app.editing.Selected().count, 3);
    EXPECT_FALSE(app.editing.Selected().Contains(top));
    // Where the top box was seen, the pointer finds only the shown column's
    // top, further down; the top box no longer selects.
    Block found{0};
    EXPECT_FALSE(app.BlockUnderPointer(OverBlockTop(4, 4, 3), found) && found == top);
    ASSERT_TRUE(app.BlockUnderPointer(OverBlockTop(4, 4, 1), found));
    EXPECT_EQ(found, model.layers[1].blocks[0]);
    // A move into a level cut away is refused, and says so.
    app.editing.ClearSelection();
    app.editing.Select(model.layers[1].blocks[0]);
    Command(CommandMoveLevelUp);
    EXPECT_EQ(Reason().substr(0, 22), "That level is hidden. ");
}

// Cut Away Above takes the blocks it hides out of the selection: every
// group operation after it leaves them as they are, the status bar counts
// only the shown ones, and the marks do not come back with the levels.
TEST_F(GroupCommandsTest, LevelsCutAwayAreOutOfEveryGroupOperation) {
    const std::uint32_t operations[] = {CommandPaintSelection, CommandDelete,  CommandCut,      CommandCopy,
                                        CommandTurnSelection,  CommandMirrorX, CommandMirrorY,  CommandMoveLeft,
                                        CommandMoveRight,      CommandMoveUp,  CommandMoveDown, CommandMoveLevelUp,
                                        CommandMoveLevelDown};
    Command(CommandStatusBar);
    SelectShape(0);  // Paint Selection's colour, not the blocks' grey
    ASSERT_NE(app.palette.shapeColours[0], 4);
    for (const std::uint32_t operation : operations) {
        SCOPED_TRACE(testing::Message() << "command " << operation);
        const bool odd = (&operation - operations) % 2 != 0;
        desktop.answers.push_back(BoxAnswer::No);  // the last round's changes are not saved
        Command(CommandNew);
        Put(16, 0, 4, 4, 4, 0);  // a grey slope corner 2 x 2 on its own: each operation changes it
        Put(2, 0, 4, 20, 20, 0);
        Put(0, 0, 4, 20, 20, 1);  // a unit box on the second, on the level to be cut away
        const Block lone = model.layers[0].blocks[0], under = model.layers[0].blocks[1];
        const Block top = model.layers[1].blocks[0];
        Command(CommandSelectAll);
        Command(CommandCutAwayAbove);
        ASSERT_EQ(app.camera.Shown().count, 1);
        EXPECT_FALSE(app.editing.Selected().Contains(top));
        // The block under the hidden one out too, by a Shift + click on it.
        ModifiedClick(OverBlockTop(20, 20, 0), OverBlockTop(20, 20, 0), true, false, false);
        ASSERT_EQ(app.editing.Selected().count, 1);
        EXPECT_EQ(desktop.statusTexts[StatusSelection], "1 selected, 2 \xC3\x97 2 cells");
        const int beeps = desktop.beeps;
        Command(operation);
        // Done, but for the moves by a level: up into the level cut away, down below the baseplate.
        const bool refused = operation == CommandMoveLevelUp || operation == CommandMoveLevelDown;
        EXPECT_EQ(desktop.beeps, beeps + (refused ? 1 : 0)) << Reason();
        const std::set<std::uint32_t> blocks = Blocks();
        EXPECT_EQ(blocks.count(top.bits), 1u);
        EXPECT_EQ(blocks.count(under.bits), 1u);
        EXPECT_EQ(blocks.count(lone.bits), refused || operation == CommandCopy ? 1u : 0u);
        EXPECT_EQ(TotalBlockCount(), operation == CommandDelete || operation == CommandCut ? 2 : 3);
        if (operation == CommandCopy) {
            BlockGroup copied{};
            ASSERT_EQ(DecodeGroup(desktop.clipboardGroup.data(), desktop.clipboardGroup.size(), copied), nullptr);
            EXPECT_EQ(copied.count, 1);
        }
        // Shown again, the hidden block is not marked.
        Command(odd ? CommandShowMoreLevels : CommandShowAllLevels);
        ASSERT_TRUE(app.camera.Shown().AllShown());
        EXPECT_FALSE(app.editing.Selected().Contains(top));
        EXPECT_FALSE(app.editing.Selected().Contains(under));
    }
}

// Aiming at the surface, a click beyond the baseplate's edge meets nothing
// to land on: the status bar says why and where the group, the block or
// the cell under the pointer would be, not the place of an earlier click.
TEST_F(GroupCommandsTest, AClickThatAimsAtNothingSaysWhyAndWhere) {
    BuildWall(4, 3);
    Command(CommandSelectAll);
    Command(CommandCopy);
    Command(CommandStatusBar);
    Command(CommandAimAtSurface);
    // The window point over (40.2, 10.2) on the baseplate's plane, beyond its +x edge.
    const WindowPoint beyond = ProjectPoint(app.view.projection, 40.2, 10.2, 0.0);
    struct Case {
        const char* what;
        std::function<void()> choose;
        const char* reason;
    };
    const Case cases[] = {
        {"the wall pasted", [this] { Command(CommandPaste); }, "Outside the baseplate. Cell 39, 10, level 1."},
        {"a box 2 x 2", [this] { SelectShape(2); }, "Outside the baseplate. Cell 39, 9, level 1."},
        {"removing",
         [this] {
             SelectShape(2);
             const gfx::Rect cell = app.palette.CellRect(2);
             Route(paletteWindow, MouseEventKind::LeftDown, cell.left + 5, cell.top + 5);  // puts it down
         },
         "There is no block there. Cell 40, 10, level 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.answers.push_back(BoxAnswer::No);  // the last case's changes are not saved
        Command(CommandNew);
        BuildWall(4, 3);
        c.choose();
        // A click that lands first, on the wall's top, or takes its block away.
        const gfx::Point top = OverBlockTop(5, 10, 1);
        Route(viewWindow, MouseEventKind::Move, top.x, top.y);
        ASSERT_TRUE(app.editing.Cursor().visible);
        const std::int32_t before = TotalBlockCount();
        Route(viewWindow, MouseEventKind::LeftDown, top.x, top.y);
        ASSERT_NE(TotalBlockCount(), before);
        Route(viewWindow, MouseEventKind::Move, beyond.x, beyond.y);
        ASSERT_FALSE(app.editing.Cursor().visible);
        const std::int32_t blocks = TotalBlockCount();
        const int beeps = desktop.beeps;
        Route(viewWindow, MouseEventKind::LeftDown, beyond.x, beyond.y);
        EXPECT_EQ(desktop.beeps, beeps + 1);
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(TotalBlockCount(), blocks);
        Command(CommandEscape);
    }
    // Seen from the horizon, not even the baseplate's plane lies under the pointer.
    Command(CommandPaste);
    app.ChangeElevation(AnglesOf::Camera, -90);
    Route(viewWindow, MouseEventKind::Move, 5, 5);
    ASSERT_FALSE(app.editing.Cursor().visible);
    Route(viewWindow, MouseEventKind::LeftDown, 5, 5);
    EXPECT_EQ(Reason(), "There is nothing under the pointer.");
}

TEST_F(GroupCommandsTest, TheGhostLooksRefusedWhereTheBlockCouldNotStand) {
    SelectShape(2);           // box 2 x 2
    Put(4, 0, 1, 10, 10, 0);  // a box 4 x 2
    Put(8, 0, 1, 20, 20, 0);  // a ridge: no studs
    struct Case {
        double x, y;
        bool aim;
        bool refused;
    };
    const Case cases[] = {
        {5.0, 5.0, false, false},    // the baseplate
        {11.0, 11.0, false, false},  // on the box's studs
        {21.0, 21.0, false, true},   // over the ridge: nothing to stand on
        {0.4, 5.0, false, true},     // partly off the baseplate
        {5.0, 5.0, true, false},
    };
    for (const Case& c : cases) {
        app.editing.AimAtSurface(c.aim);
        MoveOverModel(c.x, c.y);
        EXPECT_EQ(app.editing.Cursor().refused, c.refused) << c.x << "," << c.y;
    }
    // Remove mode has no refused look.
    const gfx::Rect cell = app.palette.CellRect(2);
    Route(paletteWindow, MouseEventKind::LeftDown, cell.left + 5, cell.top + 5);  // puts the shape down
    ASSERT_EQ(app.editing.Cursor().shape, nullptr);
    app.editing.AimAtSurface(false);
    MoveOverModel(0.4, 5.0);
    EXPECT_FALSE(app.editing.Cursor().refused);
}

// The bar's figures of the selection are kept as it changes, not counted
// afresh at each update: they follow each way the selection or the blocks
// under its marks change.
TEST_F(GroupCommandsTest, TheStatusBarsSelectionFollowsEveryChangeOfTheSelectionAndItsBlocks) {
    Put(2, 0, 1, 4, 4, 0);   // a box 2 x 2
    Put(0, 0, 1, 10, 4, 0);  // a box 1 x 1 apart from it
    Put(0, 0, 1, 4, 4, 1);   // on the 2 x 2, a level up
    Command(CommandStatusBar);
    const std::string& selected = desktop.statusTexts[StatusSelection];
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    const Step steps[] = {
        {"all selected", [&] { Command(CommandSelectAll); }, "3 selected, 7 \xC3\x97 2 cells"},
        {"the top block removed by a click: its mark goes", [&] { ClickOverModel(MouseEventKind::LeftDown, 4.5, 4.5); },
         "2 selected, 7 \xC3\x97 2 cells"},
        {"moved a cell", [&] { Command(CommandMoveRight); }, "2 selected, 7 \xC3\x97 2 cells"},
        {"the move undone: the moved blocks' marks go", [&] { Command(CommandUndo); }, ""},
        {"the removal undone: the block is back, not marked", [&] { Command(CommandUndo); }, ""},
        {"a click selects the 1 x 1", [&] { ASSERT_TRUE(app.ToggleSelectionAt(OverBlockTop(10, 4, 0))); },
         "1 selected, 1 \xC3\x97 1 cells"},
        {"all selected again", [&] { Command(CommandSelectAll); }, "3 selected, 7 \xC3\x97 2 cells"},
        {"level 1 cut away: the top block's mark goes", [&] { Command(CommandCutAwayAbove); },
         "2 selected, 7 \xC3\x97 2 cells"},
        {"Esc clears it", [&] { Command(CommandEscape); }, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(selected, step.shown) << step.what;
        EXPECT_EQ(app.editing.Figures().count, app.editing.Selected().count) << step.what;
    }
}

TEST_F(GroupCommandsTest, TheStatusBarIsOffAtFirstAndLaysTheViewOutAboveItself) {
    EXPECT_EQ(desktop.statusBarShows, 0);
    EXPECT_FALSE(app.StateOfCommand(CommandStatusBar).checked);
    const std::int32_t fullHeight = app.view.image.height;
    Command(CommandStatusBar);
    EXPECT_TRUE(desktop.statusBarShown);
    EXPECT_TRUE(app.StateOfCommand(CommandStatusBar).checked);
    EXPECT_EQ(desktop.statusBarPlacement.y, 600 - 22);
    EXPECT_EQ(desktop.statusBarPlacement.height, 22);
    EXPECT_EQ(desktop.statusBarPlacement.width, 800);
    EXPECT_EQ(app.view.image.height, fullHeight - 22);
    EXPECT_EQ(desktop.statusPartRights.back(), -1);
    EXPECT_EQ(desktop.statusTexts[StatusBlocks], "0 blocks");
    EXPECT_EQ(desktop.statusTexts[StatusMode], "Remove");
    EXPECT_EQ(desktop.statusTexts[StatusZoom], "Zoom 100%");
    SelectShape(4);
    EXPECT_EQ(desktop.statusTexts[StatusMode], "box 4 x 2");
    // The place, its level counted from 1: where the box would go, the
    // bottom level, then on the box placed there; in the remove mode the
    // marked box's own level, and over an empty cell the cell alone.
    MoveOverModel(12.5, 8.5);
    EXPECT_EQ(desktop.statusTexts[StatusCell], "Cell 11, 8, level 1");
    ClickOverModel(MouseEventKind::LeftDown, 12.5, 8.5);
    EXPECT_EQ(desktop.statusTexts[StatusBlocks], "1 block");
    EXPECT_EQ(desktop.statusTexts[StatusCell], "Cell 11, 8, level 2");
    const gfx::Rect selected = app.palette.CellRect(4);
    Route(paletteWindow, MouseEventKind::LeftDown, selected.left + 5, selected.top + 5);  // the shape put down
    ASSERT_EQ(app.palette.selectedShape, -1);
    MoveOverModel(12.5, 8.5);
    EXPECT_EQ(desktop.statusTexts[StatusCell], "Cell 11, 8, level 1");
    MoveOverModel(20.5, 20.5);
    EXPECT_EQ(desktop.statusTexts[StatusCell], "Cell 20, 20");
    SelectShape(4);
    // A refused click says why until the next action that is done.
    ClickOverModel(MouseEventKind::LeftDown, 31.9, 8.5);
    EXPECT_EQ(Reason().substr(0, 32), "Outside the baseplate. Cell 30, ");
    ClickOverModel(MouseEventKind::LeftDown, 20.5, 20.5);
    EXPECT_EQ(Reason(), "");
    Command(CommandSelectAll);
    EXPECT_EQ(desktop.statusTexts[StatusSelection], "2 selected, 12 \xC3\x97 14 cells");  // x 11..22, y 8..21

    // At 144 DPI the bar is half as high again.
    app.OnDisplayScale(DisplayScale{144, 3, 3});
    app.OnFrameSize(FrameSize{800, 600, false});
    EXPECT_EQ(desktop.statusBarPlacement.height, 33);
    EXPECT_EQ(desktop.statusDpi, 144);
    Command(CommandStatusBar);
    EXPECT_FALSE(desktop.statusBarShown);
}

TEST_F(GroupCommandsTest, TheStatusBarShownStaysShownAtTheNextStart) {
    MemorySettings store;
    for (bool shown : {true, false}) {
        {
            auto run = std::make_unique<Application>();
            FakeDesktop screen;
            StartFrame(*run, screen, &store);
            EXPECT_EQ(screen.statusBarShows, shown ? 0 : 1);  // the first start has none
            if (run->status.Shown() != shown) run->OnCommand(CommandStatusBar, CommandSource::Menu);
            run->ReleaseResources();
        }
        std::uint32_t kept = 7;
        ASSERT_TRUE(store.ReadNumber(StatusBarSetting, kept));
        EXPECT_EQ(kept, shown ? 1u : 0u);
        // The next start shows it from the first layout on.
        auto next = std::make_unique<Application>();
        FakeDesktop screen;
        StartFrame(*next, screen, &store);
        MakeChildren(*next);
        next->OnFrameSize(FrameSize{800, 600, false});
        EXPECT_EQ(screen.statusBarShown, shown);
        EXPECT_EQ(next->view.image.height, shown ? 600 - 22 - 4 : 600 - 4);
        // Every part from the first picture on, not only once it changes.
        EXPECT_EQ(screen.statusTexts[StatusBlocks], shown ? "0 blocks" : "");
        EXPECT_EQ(screen.statusTexts[StatusZoom], shown ? "Zoom 100%" : "");
        EXPECT_EQ(screen.statusTexts[StatusMode], shown ? "Remove" : "");
        next->ReleaseResources();
    }
}

// Merge Bricks (Ctrl+M) on a wall of unit boxes with a slope on it: the
// boxes become fewer bricks in the same cells and colours as one step that
// Undo takes back and Redo puts back, the selection marks the new bricks
// and the slope; a selection whose boxes are their own layout already, one
// without boxes, and none at all are refused with a beep and the reason;
// with the upper levels cut away only the boxes of the levels shown merge.
TEST_F(GroupCommandsTest, MergeBricksLaysTheSelectedBoxesOutAnewAsOneStep) {
    BuildWall(4, 4);
    Put(6, 1, 3, 5, 10, 2);  // a slope 2 x 2 on the upper course's studs
    Command(CommandStatusBar);
    // What covers each cell: the block's colour, or -1.
    const auto cells = [] {
        std::vector<int> colours;
        for (const ModelLayer& layer : model.layers) {
            for (int x = 0; x < GridSize; ++x) {
                for (int y = 0; y < GridSize; ++y) {
                    const int k = layer.grid[x][y];
                    colours.push_back(k == 0 ? -1 : layer.blocks[k - 1].Colour());
                }
            }
        }
        return colours;
    };
    const std::vector<int> wallCells = cells();
    const std::set<std::uint32_t> before = Blocks();
    const std::int64_t state = app.document.History().currentState;
    EXPECT_FALSE(Enabled(CommandMergeBricks));
    Command(CommandSelectAll);
    ASSERT_TRUE(Enabled(CommandMergeBricks));

    Command(CommandMergeBricks);
    EXPECT_EQ(cells(), wallCells);
    EXPECT_LT(TotalBlockCount(), 9);
    EXPECT_EQ(app.editing.Selected().count, TotalBlockCount());
    EXPECT_EQ(Reason(), "");
    const std::set<std::uint32_t> merged = Blocks();
    Command(CommandUndo);
    EXPECT_EQ(Blocks(), before);
    EXPECT_EQ(app.document.History().currentState, state);  // the merge was one step
    Command(CommandRedo);
    EXPECT_EQ(Blocks(), merged);

    struct Refused {
        const char* what;
        std::function<void()> select;
        const char* reason;
    };
    const Refused refusals[] = {
        {"the merged wall again", [&] { Command(CommandSelectAll); }, "The selection holds no boxes that can merge."},
        {"the slope alone",
         [&] {
             Command(CommandEscape);
             Block slope{0};
             ASSERT_TRUE(TopmostBlockAt(5, 10, slope));
             app.editing.Select(slope);
         },
         "The selection holds no boxes that can merge."},
        {"nothing", [&] { Command(CommandEscape); }, "Nothing is selected."},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.what);
        r.select();
        const int beeps = desktop.beeps;
        Command(CommandMergeBricks);
        EXPECT_EQ(desktop.beeps, beeps + 1);
        EXPECT_EQ(Reason(), r.reason);
        EXPECT_EQ(Blocks(), merged);
    }

    // Level 0 alone shown: its boxes merge, the upper course stays.
    Command(CommandUndo);
    ASSERT_EQ(Blocks(), before);
    Command(CommandCutAwayAbove);
    Command(CommandCutAwayAbove);
    ASSERT_EQ(app.ShownLevelCount(), 1);
    Command(CommandSelectAll);
    Command(CommandMergeBricks);
    EXPECT_EQ(cells(), wallCells);
    EXPECT_LT(model.layers[0].count, 4);
    EXPECT_EQ(model.layers[1].count, 4);
}

}  // namespace
