// Steps over groups of blocks in the journal: each operation on a group,
// and its undo and redo, is one record of every block it took and added,
// and replaying the journal gives the model's block lists, list order and
// all, after any of them.
#include <string>

#include "journal_fixture.h"
#include "model/group_edit.h"

namespace {

class GroupStepsTest : public JournalTest {
protected:
    BlockLists lists;
    JournalSummary summary;
    Block result[64];
};

TEST_F(GroupStepsTest, EveryGroupOperationIsOneRecordThatReplaysToTheModel) {
    const std::string document = Path("wall.bmp");
    journal.NewBase(document.c_str());
    for (int x = 4; x < 8; ++x) Place(1, 0, 1, x, 4, 0);  // four boxes 1 x 2
    Place(2, 0, 2, 4, 4, 1);
    Place(6, 0, 3, 6, 4, 1);
    Place(0, 0, 4, 20, 20, 0);  // apart from the wall
    Block wall[6];
    for (int k = 0; k < 4; ++k) wall[k] = model.layers[0].blocks[k];
    wall[4] = model.layers[1].blocks[0];
    wall[5] = model.layers[1].blocks[1];
    int steps = 7;

    const auto check = [&](const char* what) {
        ASSERT_TRUE(Read(journal.path, lists, summary)) << what;
        EXPECT_EQ(summary.steps, steps) << what;
        EXPECT_TRUE(ListsAreModel(lists)) << what;
    };

    ASSERT_FALSE(MoveGroup(history, wall, 6, 2, 3, 0, LevelCount, result).Refused());
    ++steps;
    check("move");
    Block moved[6];
    for (int k = 0; k < 6; ++k) moved[k] = result[k];
    ASSERT_FALSE(TurnGroup(history, moved, 6, result).Refused());
    ++steps;
    check("turn");
    ASSERT_TRUE(history.Undo());
    ++steps;
    check("turn undone");
    ASSERT_FALSE(MirrorGroup(history, moved, 6, MirrorAxis::Y, result).Refused());
    ++steps;
    check("mirror");
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Redo());
    steps += 2;
    check("mirror undone and redone");
    Block mirrored[6];
    for (int k = 0; k < 6; ++k) mirrored[k] = result[k];
    ASSERT_FALSE(PaintGroup(history, mirrored, 4, 0, result).Refused());  // the lower course, under the upper
    ++steps;
    check("paint");
    static BlockGroup copy;
    copy.TakeBlocks(mirrored + 4, 2);
    ASSERT_FALSE(PlaceGroup(history, copy, 20, 10, 0, LevelCount, result).Refused());
    ++steps;
    check("paste");
    ASSERT_FALSE(DeleteGroup(history, result, 1).Refused());
    ++steps;
    check("delete");
    // A refused operation writes nothing.
    ASSERT_TRUE(
        MoveGroup(history, mirrored, 4, 10, 0, 0, LevelCount, result).Refused());  // the upper course rests on them
    check("refused move");
    while (history.Undo()) ++steps;
    check("all undone");
    EXPECT_FALSE(summary.unsaved);
}

}  // namespace
