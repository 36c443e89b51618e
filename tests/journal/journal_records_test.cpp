// The journal written as the history steps and read back: the model after
// every step, compound steps, the full model as base, a journal cut at every
// byte of its last record, and a bit turned at every byte, after which
// nothing is taken.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "journal/journal_records.h"
#include "journal_fixture.h"
#include "support/test_models.h"

namespace {

class JournalRecordsTest : public JournalTest {
protected:
    // A journal of six steps: a base of two blocks saved as the document,
    // then places, a removal, an undo, a redo and a compound step. Keeps the
    // lists after each record and the file's length after each.
    std::vector<BlockLists> states;
    std::vector<std::uintmax_t> lengths;

    void Keep() {
        states.emplace_back();
        states.back().TakeFromModel();
        if (journal.IsOpen()) lengths.push_back(fs::file_size(journal.path));
    }

    void BuildSixSteps() {
        PlaceBlock(Block::Make(2, 0, 1, 3, 3, 0));
        PlaceBlock(Block::Make(4, 1, 2, 10, 10, 0));
        history.Clear();
        journal.NewBase("/models/house.bmp");
        Keep();
        Place(0, 0, 3, 3, 3, 1);
        Keep();
        Place(1, 2, 4, 20, 5, 0);
        Keep();
        RemoveBlock(10, 10, 0);
        Keep();
        ASSERT_TRUE(history.Undo());
        Keep();
        ASSERT_TRUE(history.Redo());
        Keep();
        // Two blocks away and two put in, as a group's move does.
        const PlacedBlock taken[] = {{model.layers[1].blocks[0], 0}, {model.layers[0].blocks[1], 1}};
        const PlacedBlock added[] = {{Block::Make(0, 1, 0, 30, 30, 0), 0}, {Block::Make(0, 0, 1, 30, 30, 1), 0}};
        ASSERT_TRUE(TakeOutBlockAt(taken[0].block, 0));
        ASSERT_TRUE(TakeOutBlockAt(taken[1].block, 1));
        ASSERT_TRUE(InsertBlockAt(added[0].block, 0));
        ASSERT_TRUE(InsertBlockAt(added[1].block, 0));
        journal.OnStepApplied(StepChange{taken, 2, added, 2, false});
        Keep();
    }
};

TEST_F(JournalRecordsTest, EveryStepReadsBackAsTheModelAfterIt) {
    BuildSixSteps();
    ASSERT_EQ(states.size(), 7u);
    BlockLists lists;
    JournalSummary summary;
    ASSERT_TRUE(Read(journal.path, lists, summary));
    EXPECT_TRUE(ListsAreModel(lists));
    EXPECT_EQ(summary.steps, 6);
    EXPECT_STREQ(summary.begin.documentPath, "/models/house.bmp");
    EXPECT_FALSE(summary.begin.baseUnsaved);
    EXPECT_TRUE(summary.unsaved);
    EXPECT_GE(summary.lastTime, summary.begin.time);

    // Built from the lists, the model is the one that was journalled.
    static Model journalled;
    journalled = model;
    EXPECT_EQ(lists.PutIntoModel(), 0);
    EXPECT_TRUE(SameLevels(model, journalled));
}

TEST_F(JournalRecordsTest, UndoneBackToTheSaveTheJournalHasNothingUnsaved) {
    Place(0, 0, 0, 1, 1, 0);
    Place(0, 0, 0, 2, 2, 0);
    ASSERT_TRUE(history.Undo());
    BlockLists lists;
    JournalSummary summary;
    ASSERT_TRUE(Read(journal.path, lists, summary));
    EXPECT_TRUE(summary.unsaved);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(Read(journal.path, lists, summary));
    EXPECT_EQ(summary.steps, 4);
    EXPECT_FALSE(summary.unsaved);
    EXPECT_EQ(lists.Total(), 0);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(Read(journal.path, lists, summary));
    EXPECT_TRUE(summary.unsaved);
}

TEST_F(JournalRecordsTest, TheFullModelIsTheBaseAndAStepCanTakeAWholeLevel) {
    BuildUnitBoxModel();
    ASSERT_EQ(TotalBlockCount(), MaxModelBlocks);
    history.Clear();
    journal.NewBase("");
    static PlacedBlock taken[MaxLevelBlocks];
    for (int k = 0; k < MaxLevelBlocks; ++k) taken[k] = PlacedBlock{model.layers[15].blocks[k], 0};
    for (int k = 0; k < MaxLevelBlocks; ++k) ASSERT_TRUE(TakeOutBlockAt(taken[k].block, 0));
    journal.OnStepApplied(StepChange{taken, MaxLevelBlocks, nullptr, 0, false});

    static BlockLists lists;
    JournalSummary summary;
    ASSERT_TRUE(Read(journal.path, lists, summary));
    EXPECT_EQ(summary.steps, 1);
    EXPECT_TRUE(ListsAreModel(lists));
    EXPECT_EQ(lists.Total(), MaxModelBlocks - MaxLevelBlocks);
}

TEST_F(JournalRecordsTest, CutAnywhereInItsLastRecordTheJournalGivesEveryWholeRecordBeforeIt) {
    BuildSixSteps();
    const std::vector<std::uint8_t> whole = ReadBytes(journal.path);
    ASSERT_EQ(whole.size(), lengths.back());
    const std::string cut = Path("cut.journal");
    BlockLists lists;
    JournalSummary summary;
    for (std::uintmax_t size = lengths[4]; size < lengths[5]; ++size) {
        WriteBytes(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        ASSERT_TRUE(Read(cut, lists, summary)) << size;
        EXPECT_EQ(summary.steps, 5) << size;
        EXPECT_TRUE(SameLists(lists, states[5])) << size;
    }
    // Cut inside the first record, there is no base to build on.
    const std::uintmax_t baseEnd = lengths[0] - (RecordFrameBytes + StepFixedBytes + StepEntryBytes);
    WriteBytes(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(baseEnd)));
    ASSERT_TRUE(Read(cut, lists, summary));
    EXPECT_EQ(summary.steps, 0);
    EXPECT_TRUE(SameLists(lists, states[0]));
    for (std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{8}, std::uintmax_t{20}, baseEnd - 1}) {
        WriteBytes(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_FALSE(Read(cut, lists, summary)) << size;
    }
}

TEST_F(JournalRecordsTest, ABitTurnedAnywhereStopsTheReadingBeforeTheRecordItHits) {
    BuildSixSteps();
    const std::vector<std::uint8_t> whole = ReadBytes(journal.path);
    // Where each part ends: the magic, the Begin record, then the six steps.
    std::vector<std::size_t> ends = {
        sizeof JournalMagic, static_cast<std::size_t>(lengths[0]) - RecordFrameBytes - StepFixedBytes - StepEntryBytes};
    for (std::uintmax_t length : lengths) ends.push_back(static_cast<std::size_t>(length));
    ASSERT_EQ(ends.back(), whole.size());
    const std::string damaged = Path("damaged.journal");
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        const auto part = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), offset) - ends.begin());
        const int steps = part - 2;  // -1 and below: no journal at all
        std::vector<std::uint8_t> bytes = whole;
        bytes[offset] ^= static_cast<std::uint8_t>(1u << (offset % 8));
        WriteBytes(damaged, bytes);
        BlockLists lists;
        JournalSummary summary;
        const bool read = Read(damaged, lists, summary);
        ASSERT_EQ(read, steps >= 0) << offset;
        if (!read) continue;
        EXPECT_EQ(summary.steps, steps) << offset;
        EXPECT_TRUE(SameLists(lists, states[static_cast<std::size_t>(steps)])) << offset;
    }
}

TEST_F(JournalRecordsTest, AWholeStepThatDoesNotFitTheModelStopsTheReading) {
    BuildSixSteps();
    // Framed and checked, but it takes a block from a place that holds another.
    const PlacedBlock wrong[] = {{Block::Make(0, 0, 0, 31, 0, 0), 0}};
    static std::uint8_t record[RecordFrameBytes + MaxStepPayload];
    const std::size_t size = PutStepRecord(record, StepChange{wrong, 1, nullptr, 0, false}, 0);
    std::vector<std::uint8_t> bytes = ReadBytes(journal.path);
    bytes.insert(bytes.end(), record, record + size);
    // A sound step after it is not taken either.
    const PlacedBlock right[] = {{Block::Make(0, 0, 0, 0, 0, 0), 0}};
    const std::size_t next = PutStepRecord(record, StepChange{nullptr, 0, right, 1, false}, 0);
    bytes.insert(bytes.end(), record, record + next);
    WriteBytes(Path("wrong.journal"), bytes);

    BlockLists lists;
    JournalSummary summary;
    ASSERT_TRUE(Read(Path("wrong.journal"), lists, summary));
    EXPECT_EQ(summary.steps, 6);
    EXPECT_TRUE(SameLists(lists, states[6]));
}

}  // namespace
