// The undo and redo history of block edits: a fixed ring of the last
// placements and removals, grouped into steps, the state the model stands
// at, and the state that was last cleared, opened or saved. The model's
// modified flag is whether the two differ; it is kept nowhere else.
#pragma once

#include <cstdint>

#include "model/block.h"
#include "model/change_rules.h"
#include "model/model.h"
#include "model/placement.h"
#include "model/step_change.h"

enum class EditKind : std::uint8_t { Place, Remove };

// One block edit: the block placed or removed and its place (0-based) in
// its level's block list, so that undoing a removal puts it back where it
// was. A step is a run of edits, the first of which opens it: one edit for
// a click, many for an operation on a group of blocks.
struct Edit {
    Block block;
    std::uint16_t position;
    EditKind kind;
    bool opensStep;
};

// The ring's capacity counts block edits, not steps; a power of two. When
// it is full, the oldest step drops out whole.
constexpr std::int32_t HistoryCapacity = 131072;
// The largest step: every block of the model taken away and as many added.
constexpr std::int32_t MaxStepEdits = 2 * LevelCount * MaxLevelBlocks;

constexpr std::int64_t NoSavedState = -1;

// States are numbered by the edits that lead to them since the last Clear:
// edit e is held at edits[e % HistoryCapacity], and the states between two
// steps are those where a step opens (or the newest). Undo reaches back to
// oldestState, redo forward to newestState. A history of all zeros is a
// cleared one, so a static record needs no set-up.
//
// Every step, of one block or many, is judged by the placing rules as one
// change of the model (change_rules.h) when it is made, undone and redone,
// and then changes the block lists and grids edit by edit, each level's draw
// orders rebuilt once at the end as placing leaves them; so undoing and
// redoing give back each level (grid, block list, draw orders) exactly.
// Edits should therefore go through the history, which also takes the list
// places from the model. An edit made past it (PlaceBlock, RemoveBlockAt,
// building a model) counts for neither the flag nor the steps: the history
// refuses, unchanged, any step the placing rules no longer allow, and says
// why in refusal.
//
// The history observes the model (model.observer) once its owner makes it
// the observer (ObserveModel): when the model is emptied, the history starts
// afresh as Clear starts it. A history that goes stops observing, so the
// model never points at a history that is gone.
//
// Every step recorded, undone or redone is told to the observer, when there
// is one, once the model and the history stand after it: as all the blocks
// it took away and all it added, in the order they were taken and added.
//
// The record is about 2 MB: it lives in static storage where its owner puts
// it (the Application's document, a test program, a benchmark), never on the
// stack.
struct EditHistory : ModelObserver {
    Edit edits[HistoryCapacity];
    std::int64_t oldestState;
    std::int64_t currentState;
    std::int64_t newestState;
    std::int64_t savedState;  // NoSavedState once no undo or redo can reach it
    EditObserver* observer;   // kept by Clear
    Refusal refusal;          // why the last refused edit or step was refused
    ChangeRules rules;
    Edit pending[MaxStepEdits];  // the step being made
    // A step's change as the rules take it (undone or redone), or the
    // blocks that changed (RecordChangedBlocks).
    Block taken[LevelCount * MaxLevelBlocks];
    Block added[LevelCount * MaxLevelBlocks];
    PlacedBlock stepBlocks[MaxStepEdits];  // a step's blocks, taken then added, as the observer is told them

    ~EditHistory();

    // The history becomes the model's observer, told when it is emptied.
    void ObserveModel() { model.observer = this; }

    // No steps; the model as it is now counts as saved (ClearModel, New, Open).
    void Clear();
    // No steps; no file holds the model as it is now, which counts as
    // modified until it is saved (a recovered model).
    void ClearUnsaved();
    // The model was emptied: its steps are gone with it, and the empty
    // model counts as saved (Clear).
    void OnModelCleared() override;

    // PlaceAndRecord puts the block at the end of its level's list;
    // RemoveAndRecord takes out the block of that level whose lowest cell
    // and turned extents these are. Each is a step of its own; false,
    // changing nothing, when the placing rules refuse.
    bool PlaceAndRecord(Block block);
    bool RemoveAndRecord(int x, int y, int level, int ex, int ey);
    // One step of many blocks: the blocks taken away (each from its place
    // in its level's list), then those added (each at the end of its
    // level's list, in the order given). False, changing nothing, when the
    // placing rules refuse the change as a whole; a change of no blocks is
    // no step and also false, with no reason.
    bool RecordStep(const Block* takenBlocks, std::int32_t takenCount, const Block* addedBlocks,
                    std::int32_t addedCount);
    // One step of the blocks that before and after hold differently, place
    // by place: before[k] taken away and after[k] added where the two
    // differ; the others keep their places. As RecordStep, also when none
    // differ.
    bool RecordChangedBlocks(const Block* before, const Block* after, std::int32_t count);

    bool CanUndo() const;
    bool CanRedo() const;
    // Apply a step to the model; false, changing nothing, with no step to
    // take or when the rules refuse it.
    bool Undo();
    bool Redo();

    // The steps around a state between steps, in edit numbers: the first
    // edit of the step that ends at state, and the state after the step
    // that opens there.
    std::int64_t StepBefore(std::int64_t state) const;
    std::int64_t StepAfter(std::int64_t state) const;

    void MarkSaved();  // the model as it is now was saved (Save)
    // The model's modified flag: it does not stand at the state last
    // cleared, opened or saved, or that state is out of reach.
    bool IsModified() const;

    const Edit& EditAt(std::int64_t e) const { return edits[e & (HistoryCapacity - 1)]; }

private:
    void Commit(std::int32_t count);
    // Tells the observer of edits [first, last) as applied, or taken back.
    void Tell(std::int64_t first, std::int64_t last, bool backwards);
    // Judges the change that edits [first, last) make, or take back.
    bool ChangeAllowed(std::int64_t first, std::int64_t last, bool backwards);
};
