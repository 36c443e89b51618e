// The undo and redo history of block edits: a fixed ring of the last
// placements and removals, the state the model stands at, and the state that
// was last cleared, opened or saved. The model's modified flag is whether the
// two differ; it is kept nowhere else.
#pragma once

#include <cstdint>

#include "model/block.h"
#include "model/step_change.h"

enum class EditKind : std::uint8_t { Place, Remove };

// One step: the block placed or removed and its place (0-based) in its
// level's block list, so that undoing a removal puts it back where it was.
struct Edit {
    Block block;
    std::uint16_t position;
    EditKind kind;
};

constexpr std::int32_t HistoryCapacity = 131072;  // a power of two; the oldest step drops out first

constexpr std::int64_t NoSavedState = -1;

// States are numbered by the steps that lead to them since the last Clear:
// step s takes state s to state s + 1 and is held at edits[s % HistoryCapacity].
// Undo reaches back to oldestState, redo forward to newestState. A history of
// all zeros is a cleared one, so a static record needs no set-up.
//
// Every state the history reaches has its levels' draw orders rebuilt, as
// placing leaves them, so undoing and redoing give back each level (grid,
// block list, draw orders) exactly. Edits should therefore go through
// PlaceAndRecord and RemoveAndRecord, which also take the list place from the
// model. An edit made past the history (PlaceBlock, RemoveBlockAt, building
// a model) counts for neither the flag nor the steps: the history refuses,
// unchanged, any step the placing rules no longer allow.
//
// Every step recorded, undone or redone is told to the observer, when there
// is one, once the model and the history stand after it.
//
// The record is about 1 MB: it lives in static storage, as editHistory does,
// never on the stack.
struct EditHistory {
    Edit edits[HistoryCapacity];
    std::int64_t oldestState;
    std::int64_t currentState;
    std::int64_t newestState;
    std::int64_t savedState;  // NoSavedState once no undo or redo can reach it
    EditObserver* observer;   // kept by Clear

    // No steps; the model as it is now counts as saved (ClearModel, New, Open).
    void Clear();
    // No steps; no file holds the model as it is now, which counts as
    // modified until it is saved (a recovered model).
    void ClearUnsaved();
    void Record(const Edit& edit);  // drops the steps that could have been redone

    // PlaceAndRecord puts the block at the end of its level's list
    // (InsertBlockAt); RemoveAndRecord takes out the block of that level
    // whose lowest cell and turned extents these are (CanRemove, then
    // TakeOutBlockAt). Each records the step; false, changing nothing, when
    // the placing rules refuse.
    bool PlaceAndRecord(Block block);
    bool RemoveAndRecord(int x, int y, int level, int ex, int ey);

    bool CanUndo() const;
    bool CanRedo() const;
    // Apply a step to the model; false, changing nothing, with no step to
    // take or when the rules refuse it.
    bool Undo();
    bool Redo();

    void MarkSaved();  // the model as it is now was saved (Save)
    // The model's modified flag: it does not stand at the state last
    // cleared, opened or saved, or that state is out of reach.
    bool IsModified() const;
};

extern EditHistory editHistory;
