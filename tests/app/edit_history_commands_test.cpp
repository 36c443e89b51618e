// Undo and redo as the user reaches them: clicks that place and remove are
// steps, the Edit commands take them back and again with the picture, the
// cursor and the modified flag up to date, and New, Open and Save set the
// history's start and its saved point.
#include <string>

#include "document_fixture.h"
#include "model/edit_history.h"

namespace {

class EditCommandsTest : public DocumentTest {
protected:
    // Places the selected shape with a click over the plane point (x, y).
    void ClickPlace(double x, double y) { ClickOverModel(MouseEventKind::LeftDown, x, y); }

    bool Enabled(std::uint32_t command) const { return app.StateOfCommand(command).enabled; }
};

TEST_F(EditCommandsTest, UndoAndRedoWalkThePlacedBlocksWithTheSavedPointAndTheCursor) {
    EXPECT_FALSE(Enabled(CommandUndo));
    EXPECT_FALSE(Enabled(CommandRedo));
    SelectShape(2);  // box 2 x 2
    ClickPlace(6.0, 6.0);
    ClickPlace(6.0, 6.0);  // stacked on the first
    ASSERT_EQ(TotalBlockCount(), 2);
    desktop.chosenPaths.push_back(File("two.bmp"));
    ASSERT_TRUE(app.SaveModel(false));
    ClickPlace(6.0, 6.0);
    ASSERT_EQ(TotalBlockCount(), 3);
    EXPECT_TRUE(app.document.History().IsModified());
    EXPECT_EQ(app.editing.Cursor().level, 3);  // the mouse is still over the column

    struct Step {
        std::uint32_t command;
        int blocks;
        bool modified;
        bool canUndo;
        bool canRedo;
    };
    const Step steps[] = {
        {CommandUndo, 2, false, true, true},  // back at the saved model
        {CommandUndo, 1, true, true, true},  {CommandUndo, 0, true, false, true},
        {CommandUndo, 0, true, false, true},  // nothing more: no change
        {CommandRedo, 1, true, true, true},  {CommandRedo, 2, false, true, true},
        {CommandRedo, 3, true, true, false}, {CommandRedo, 3, true, true, false},
    };
    for (const Step& s : steps) {
        PaintedBoth();
        app.OnCommand(s.command, CommandSource::Accelerator);
        EXPECT_EQ(TotalBlockCount(), s.blocks) << s.command;
        EXPECT_EQ(app.document.History().IsModified(), s.modified) << s.blocks;
        EXPECT_EQ(Enabled(CommandUndo), s.canUndo) << s.blocks;
        EXPECT_EQ(Enabled(CommandRedo), s.canRedo) << s.blocks;
        EXPECT_EQ(app.editing.Cursor().level, StackHeightOver(5, 5, 2, 2)) << s.blocks;
        EXPECT_EQ(app.dirty & (CursorDirty | ViewImageDirty), 0u);  // recomputed and rendered at once
    }
    // A step that changed nothing invalidates nothing.
    PaintedBoth();
    desktop.invalidations.clear();
    app.OnCommand(CommandRedo, CommandSource::Menu);
    EXPECT_TRUE(desktop.invalidations.empty());
    EXPECT_EQ(desktop.beeps, 0);
}

TEST_F(EditCommandsTest, ARemovedBlockComesBackExactlyAndANewStepDropsTheRedo) {
    Put(7, 1, 3, 10, 12, 0);  // slope 4 x 2, turned, yellow
    const Block removed = model.layers[0].blocks[0];
    app.document.History().Clear();
    MoveOverModel(11.5, 13.5);  // remove mode
    ClickOverModel(MouseEventKind::LeftDown, 11.5, 13.5);
    ASSERT_EQ(TotalBlockCount(), 0);

    app.OnCommand(CommandUndo, CommandSource::Menu);
    ASSERT_EQ(model.layers[0].count, 1);
    EXPECT_EQ(model.layers[0].blocks[0], removed);
    EXPECT_EQ(app.editing.Cursor().level, 1);  // marks it again
    EXPECT_EQ(app.editing.Cursor().extentX, 2);
    EXPECT_EQ(app.editing.Cursor().extentY, 4);

    SelectShape(0);
    ClickPlace(20.5, 20.5);
    EXPECT_FALSE(Enabled(CommandRedo));  // the removal can no longer be redone
    app.OnCommand(CommandUndo, CommandSource::Menu);
    app.OnCommand(CommandUndo, CommandSource::Menu);  // the history begins with the new step
    ASSERT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(model.layers[0].blocks[0], removed);
    EXPECT_FALSE(Enabled(CommandUndo));
}

TEST_F(EditCommandsTest, NewAndASuccessfulOpenStartAnEmptyHistoryAFailedOpenKeepsIt) {
    SelectShape(0);
    ClickPlace(3.5, 3.5);
    ClickPlace(8.5, 3.5);
    const std::string saved = File("m.bmp");
    desktop.chosenPaths.push_back(saved);
    ASSERT_TRUE(app.SaveModel(true));
    app.OnCommand(CommandUndo, CommandSource::Menu);
    ASSERT_TRUE(Enabled(CommandRedo));

    // A file that does not load: the box is cancelled, nothing changes.
    const std::string bad = File("bad.bmp");
    WriteText(bad, "no picture");
    desktop.answers = {BoxAnswer::No, BoxAnswer::Cancel};
    desktop.chosenPaths.push_back(bad);
    app.OnCommand(CommandOpen, CommandSource::Menu);
    EXPECT_TRUE(Enabled(CommandUndo));
    EXPECT_TRUE(Enabled(CommandRedo));

    desktop.answers = {BoxAnswer::No};
    desktop.chosenPaths.push_back(saved);
    app.OnCommand(CommandOpen, CommandSource::Menu);
    ASSERT_EQ(TotalBlockCount(), 2);
    EXPECT_FALSE(Enabled(CommandUndo));
    EXPECT_FALSE(Enabled(CommandRedo));
    EXPECT_FALSE(app.document.History().IsModified());

    ClickPlace(20.5, 20.5);
    desktop.answers = {BoxAnswer::No};
    app.OnCommand(CommandNew, CommandSource::Menu);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_FALSE(Enabled(CommandUndo));
    EXPECT_FALSE(app.document.History().IsModified());
}

TEST_F(EditCommandsTest, ASaveOfAnUndoneModelMakesThatTheSavedPoint) {
    SelectShape(0);
    ClickPlace(3.5, 3.5);
    ClickPlace(8.5, 3.5);
    app.OnCommand(CommandUndo, CommandSource::Menu);
    desktop.chosenPaths.push_back(File("one.bmp"));
    ASSERT_TRUE(app.SaveModel(false));
    EXPECT_FALSE(app.document.History().IsModified());
    app.OnCommand(CommandRedo, CommandSource::Menu);
    EXPECT_TRUE(app.document.History().IsModified());
    app.OnCommand(CommandUndo, CommandSource::Menu);
    EXPECT_FALSE(app.document.History().IsModified());  // Exit would not ask
    app.OnCommand(CommandExit, CommandSource::Menu);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(desktop.quits.size(), 1u);
}

}  // namespace
