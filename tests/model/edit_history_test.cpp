// The undo and redo history: steps taken back and again exactly, the saved
// state and the modified flag through undo, redo, new steps, Clear and
// MarkSaved, the oldest steps dropping out of the ring, and refusals.
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "model/draw_order.h"
#include "model/edit_history.h"
#include "model/placement.h"
#include "model_fixture.h"
#include "support/same_levels.h"

namespace {

bool DrawOrdersAreRebuilt() {
    static Model rebuilt;
    rebuilt = model;
    for (ModelLayer& layer : rebuilt.layers) RebuildDrawOrders(layer);
    return SameLevels(rebuilt, model);
}

class EditHistoryTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearModel();
        history.Clear();
    }

    void Place(Block b) { ASSERT_TRUE(history.PlaceAndRecord(b)) << b.Shape() << " at " << b.X() << "," << b.Y(); }

    void Remove(Block b) {
        const CellExtents e = BlockExtents(b);
        ASSERT_TRUE(history.RemoveAndRecord(b.X(), b.Y(), b.Level(), e.x, e.y));
    }
};

TEST_F(EditHistoryTest, UndoAndRedoWalkThroughEveryStateWithTheFlagFollowingTheSavedOne) {
    const Block a = MakeBlock(Box2x2, 0, 0, 0, 0, 1);
    const Block b = MakeBlock(Box1x2, 1, 4, 0, 0, 2);
    const Block c = MakeBlock(Slope2x2, 3, 8, 8, 0, 3);
    const Block d = MakeBlock(Box1x1, 0, 1, 1, 1, 4);  // on a's stud
    std::vector<Model> states(1, model);
    for (Block block : {a, b, c, d}) {
        Place(block);
        EXPECT_TRUE(history.IsModified());
        states.push_back(model);
    }
    Remove(b);  // from the middle of level 0
    states.push_back(model);
    Remove(d);
    states.push_back(model);
    const int last = static_cast<int>(states.size()) - 1;
    EXPECT_EQ(model.layers[0].count, 2);
    EXPECT_EQ(model.layers[1].count, 0);

    // Saved first at the start (Clear), then, with Save, in the middle.
    for (int saved : {0, 3}) {
        SCOPED_TRACE(saved);
        if (saved == 3) {
            for (int s = last; s > saved; --s) ASSERT_TRUE(history.Undo());
            history.MarkSaved();
            for (int s = saved; s < last; ++s) ASSERT_TRUE(history.Redo());
        }
        for (int s = last - 1; s >= 0; --s) {
            ASSERT_TRUE(history.Undo());
            EXPECT_TRUE(SameLevels(model, states[s])) << "undone to " << s;
            EXPECT_EQ(history.IsModified(), s != saved) << "undone to " << s;
            EXPECT_TRUE(DrawOrdersAreRebuilt());
        }
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.Undo());
        for (int s = 1; s <= last; ++s) {
            ASSERT_TRUE(history.Redo());
            EXPECT_TRUE(SameLevels(model, states[s])) << "redone to " << s;
            EXPECT_EQ(history.IsModified(), s != saved) << "redone to " << s;
            EXPECT_TRUE(DrawOrdersAreRebuilt());
        }
        EXPECT_FALSE(history.CanRedo());
        EXPECT_FALSE(history.Redo());
    }
}

TEST_F(EditHistoryTest, UndoingARemovalGivesBackTheModelByteForByte) {
    // A dense seeded level 0 of every shape and rotation, with blocks on level 1.
    std::mt19937 random(11);
    for (int attempt = 0; attempt < 3000; ++attempt) {
        const int level = attempt < 2000 ? 0 : 1;
        const Block block = Block::Make(static_cast<int>(random() % ShapeCount), static_cast<int>(random() % 4),
                                        static_cast<int>(random() % 5), static_cast<int>(random() % GridSize),
                                        static_cast<int>(random() % GridSize), level);
        const CellExtents e = BlockExtents(block);
        if (CanPlace(block.X(), block.Y(), level, e.x, e.y)) Place(block);
    }
    ASSERT_GT(model.layers[0].count, 100);
    ASSERT_GT(model.layers[1].count, 10);

    static Model before;
    static Model removed;
    int taken = 0;
    for (int level = 0; level < 2; ++level) {
        for (int position = 0; position < model.layers[level].count; ++position) {
            const Block block = model.layers[level].blocks[position];
            const CellExtents e = BlockExtents(block);
            std::memcpy(&before, &model, sizeof model);
            const Counters counters = CountersOf(history);
            if (!history.RemoveAndRecord(block.X(), block.Y(), level, e.x, e.y)) {
                // Something rests on it: neither the model nor the history changes.
                EXPECT_FALSE(CanRemove(block.X(), block.Y(), level, e.x, e.y));
                EXPECT_EQ(std::memcmp(&before, &model, sizeof model), 0);
                EXPECT_EQ(CountersOf(history), counters);
                continue;
            }
            ++taken;
            ASSERT_EQ(model.layers[level].count, before.layers[level].count - 1);
            EXPECT_TRUE(DrawOrdersAreRebuilt());
            std::memcpy(&removed, &model, sizeof model);
            ASSERT_TRUE(history.Undo());
            EXPECT_EQ(std::memcmp(&before, &model, sizeof model), 0) << "level " << level << " place " << position;
            ASSERT_TRUE(history.Redo());
            EXPECT_EQ(std::memcmp(&removed, &model, sizeof model), 0) << "level " << level << " place " << position;
            ASSERT_TRUE(history.Undo());
        }
    }
    EXPECT_GT(taken, 100);
}

TEST_F(EditHistoryTest, ANewStepDropsTheRedoneStepsAndASavedStateAmongThem) {
    const Block a = MakeBlock(Box1x1, 0, 0, 0, 0);
    const Block b = MakeBlock(Box1x1, 0, 2, 0, 0);
    const Block c = MakeBlock(Box1x1, 0, 4, 0, 0);
    Place(a);
    history.MarkSaved();  // saved with a alone: the state a new step leaves behind
    Place(b);
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.IsModified());
    Place(c);
    EXPECT_TRUE(history.IsModified());
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(model.layers[0].count, 2);
    EXPECT_EQ(model.layers[0].blocks[1], c);
    EXPECT_EQ(model.layers[0].grid[2][0], 0);

    // Saved with a and c, then cut off: no state reached from here is the saved one.
    history.MarkSaved();
    ASSERT_TRUE(history.Undo());
    Remove(a);  // from the model with a alone; the saved one is now out of reach
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.IsModified());
    while (history.Undo()) EXPECT_TRUE(history.IsModified());
    while (history.Redo()) EXPECT_TRUE(history.IsModified());
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(EditHistoryTest, ClearStartsAnEmptyHistoryFromTheModelAsItIs) {
    Place(MakeBlock(Box2x2, 0, 0, 0, 0));
    Place(MakeBlock(Box1x1, 0, 5, 5, 0));
    ASSERT_TRUE(history.Undo());

    // As after Open: the loaded model is the saved one and the earlier steps are gone.
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_FALSE(history.IsModified());
    static Model opened;
    std::memcpy(&opened, &model, sizeof model);

    Place(MakeBlock(Box1x1, 0, 1, 1, 1));
    EXPECT_TRUE(history.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.IsModified());
    EXPECT_TRUE(SameLevels(model, opened));
    EXPECT_FALSE(history.Undo());
}

TEST_F(EditHistoryTest, TheOldestStepsDropOutOfTheRingAndTheSavedStateWithThem) {
    // A box placed and removed in turn; the model is empty after an even number of steps.
    const Block box = MakeBlock(Box1x1, 0, 7, 7, 0);
    const auto step = [&](std::int64_t s) {
        if (s % 2 == 0) {
            Place(box);
        } else {
            Remove(box);
        }
    };
    const auto undoAll = [&]() {
        std::int64_t undone = 0;
        bool flagAlwaysSet = true;
        while (history.Undo()) {
            ++undone;
            if (history.CanUndo()) flagAlwaysSet = flagAlwaysSet && history.IsModified();
        }
        EXPECT_TRUE(flagAlwaysSet);
        return undone;
    };

    // Exactly full: the saved (empty) state is still the oldest one.
    for (std::int64_t s = 0; s < HistoryCapacity; ++s) step(s);
    EXPECT_EQ(undoAll(), HistoryCapacity);
    EXPECT_FALSE(history.IsModified());
    EXPECT_EQ(TotalBlockCount(), 0);

    // One step more and the saved state drops out.
    while (history.Redo()) {
    }
    step(HistoryCapacity);
    EXPECT_EQ(undoAll(), HistoryCapacity);
    EXPECT_TRUE(history.IsModified());
    EXPECT_EQ(model.layers[0].count, 1);  // the state after the first step, which stays
    std::int64_t redone = 0;
    while (history.Redo()) {
        ++redone;
        ASSERT_TRUE(history.IsModified());
    }
    EXPECT_EQ(redone, HistoryCapacity);
}

TEST_F(EditHistoryTest, RefusedEditsAndStepsChangeNothing) {
    const Block base = MakeBlock(Box2x2, 0, 4, 4, 0);
    const Block side = MakeBlock(Box1x1, 0, 10, 4, 0);
    Place(base);
    Place(side);
    Place(MakeBlock(Box1x1, 0, 5, 5, 1));
    static Model kept;
    std::memcpy(&kept, &model, sizeof model);
    const Counters counters = CountersOf(history);
    const auto unchanged = [&]() {
        return std::memcmp(&kept, &model, sizeof model) == 0 && CountersOf(history) == counters;
    };

    const Block refusedPlacements[] = {
        MakeBlock(Box1x1, 0, 5, 4, 0),                    // occupied
        MakeBlock(Box1x1, 0, 20, 20, 1),                  // over no stud
        MakeBlock(Box4x2, 0, 30, 0, 0),                   // off the baseplate
        Block{Block::Make(0, 0, 0, 0, 0, 0).bits | 17u},  // no such shape
        MakeBlock(Box1x1, 0, 0, 0, 0, 5),                 // no such colour
    };
    for (Block b : refusedPlacements) {
        EXPECT_FALSE(history.PlaceAndRecord(b)) << b.bits;
        EXPECT_TRUE(unchanged()) << b.bits;
    }
    EXPECT_FALSE(history.RemoveAndRecord(4, 4, 0, 2, 2));  // the box on level 1 rests on it
    EXPECT_FALSE(history.RemoveAndRecord(5, 5, 0, 2, 2));  // not the block's lowest cell
    EXPECT_FALSE(history.RemoveAndRecord(0, 0, 0, 1, 1));  // a free cell
    EXPECT_FALSE(history.RemoveAndRecord(5, 5, 16, 1, 1));
    EXPECT_TRUE(unchanged());

    struct ListCase {
        Block block;
        int position;
    };
    const ListCase refusedInserts[] = {
        {MakeBlock(Box1x1, 0, 0, 0, 0), -1}, {MakeBlock(Box1x1, 0, 0, 0, 0), 3}, {MakeBlock(Box1x1, 0, 4, 5, 0), 0}};
    for (const ListCase& c : refusedInserts) EXPECT_FALSE(InsertBlockAt(c.block, c.position)) << c.position;
    const ListCase refusedTakeOuts[] = {{base, -1}, {base, 1}, {side, 0}, {base, 0}, {side, 2}};
    for (const ListCase& c : refusedTakeOuts) EXPECT_FALSE(TakeOutBlockAt(c.block, c.position)) << c.position;
    EXPECT_TRUE(unchanged());

    // Steps the model no longer allows after edits made past the history.
    ClearModel();
    history.Clear();
    Place(base);
    Place(side);
    PlaceBlock(MakeBlock(Box1x1, 0, 10, 4, 1));  // on side, unrecorded
    std::memcpy(&kept, &model, sizeof model);
    const Counters placed = CountersOf(history);
    EXPECT_FALSE(history.Undo());  // side holds a block up
    EXPECT_EQ(std::memcmp(&kept, &model, sizeof model), 0);
    EXPECT_EQ(CountersOf(history), placed);

    ClearModel();
    history.Clear();
    Place(base);
    Place(side);
    ASSERT_TRUE(RemoveBlockAt(4, 4, 0));  // side moves to place 0, unrecorded
    std::memcpy(&kept, &model, sizeof model);
    EXPECT_FALSE(history.Undo());  // no block at place 1 any more
    EXPECT_EQ(std::memcmp(&kept, &model, sizeof model), 0);

    ClearModel();
    history.Clear();
    Place(base);
    Remove(base);
    PlaceBlock(MakeBlock(Box1x1, 0, 5, 5, 0));  // in base's cells, unrecorded
    std::memcpy(&kept, &model, sizeof model);
    EXPECT_FALSE(history.Undo());  // base cannot go back
    EXPECT_EQ(std::memcmp(&kept, &model, sizeof model), 0);
    ASSERT_TRUE(RemoveBlockAt(5, 5, 0));
    ASSERT_TRUE(history.Undo());
    PlaceBlock(MakeBlock(Box1x1, 0, 5, 5, 1));  // on base, unrecorded
    std::memcpy(&kept, &model, sizeof model);
    const Counters undone = CountersOf(history);
    EXPECT_FALSE(history.Redo());  // base holds a block up
    EXPECT_EQ(std::memcmp(&kept, &model, sizeof model), 0);
    EXPECT_EQ(CountersOf(history), undone);
}

// Keeps what it is told of each step.
struct StepLog final : EditObserver {
    struct Told {
        std::vector<std::pair<std::uint32_t, int>> taken, added;
        bool atSaved;
    };
    std::vector<Told> told;
    void OnStepApplied(const StepChange& change) override {
        Told t{{}, {}, change.atSavedState};
        for (int i = 0; i < change.takenCount; ++i)
            t.taken.emplace_back(change.taken[i].block.bits, change.taken[i].position);
        for (int i = 0; i < change.addedCount; ++i)
            t.added.emplace_back(change.added[i].block.bits, change.added[i].position);
        told.push_back(t);
    }
};

TEST_F(EditHistoryTest, EveryStepDoneUndoneOrRedoneIsToldOnceAsTheBlocksItTookAndAdded) {
    StepLog log;
    history.observer = &log;
    const Block a = MakeBlock(Box2x2, 0, 0, 0, 0, 1);
    const Block b = MakeBlock(Box1x1, 0, 5, 5, 0, 2);
    Place(a);
    Place(b);
    Remove(a);        // b moves down to place 0
    history.Clear();  // the observer stays
    EXPECT_EQ(history.observer, &log);
    EXPECT_FALSE(history.Undo());
    Place(a);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(history.Redo());  // refused steps are not told
    const Block c = MakeBlock(Box1x1, 0, 0, 0, 1, 3);
    ASSERT_FALSE(history.PlaceAndRecord(MakeBlock(Box1x1, 0, 0, 20, 20, 3)));  // no stud below
    Place(c);
    history.observer = nullptr;

    using Entries = std::vector<std::pair<std::uint32_t, int>>;
    struct Expected {
        Entries taken, added;
        bool atSaved;
    } expected[] = {
        {{}, {{a.bits, 0}}, false}, {{}, {{b.bits, 1}}, false}, {{{a.bits, 0}}, {}, false},
        {{}, {{a.bits, 1}}, false}, {{{a.bits, 1}}, {}, true},  // back at the state Clear saved
        {{}, {{a.bits, 1}}, false}, {{}, {{c.bits, 0}}, false},
    };
    ASSERT_EQ(log.told.size(), std::size(expected));
    for (std::size_t i = 0; i < log.told.size(); ++i) {
        EXPECT_EQ(log.told[i].taken, expected[i].taken) << i;
        EXPECT_EQ(log.told[i].added, expected[i].added) << i;
        EXPECT_EQ(log.told[i].atSaved, expected[i].atSaved) << i;
    }
}

}  // namespace
