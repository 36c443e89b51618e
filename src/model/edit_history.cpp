// The undo and redo history: recording steps in the ring, and taking them
// back or again on the model through the placing rules.
#include "model/edit_history.h"

#include "model/model.h"
#include "model/placement.h"

EditHistory editHistory;

namespace {

Edit& EditOfStep(EditHistory& history, std::int64_t step) { return history.edits[step & (HistoryCapacity - 1)]; }

bool PutsIn(const Edit& edit, bool backwards) { return (edit.kind == EditKind::Place) != backwards; }

// A placement is taken back by taking the block out, a removal by putting it back.
bool Apply(const Edit& edit, bool backwards) {
    return PutsIn(edit, backwards) ? InsertBlockAt(edit.block, edit.position)
                                   : TakeOutBlockAt(edit.block, edit.position);
}

void Tell(const EditHistory& history, const Edit& edit, bool backwards) {
    if (history.observer == nullptr) return;
    const PlacedBlock placed{edit.block, edit.position};
    const bool puttingIn = PutsIn(edit, backwards);
    history.observer->OnStepApplied(StepChange{puttingIn ? nullptr : &placed, puttingIn ? 0 : 1,
                                               puttingIn ? &placed : nullptr, puttingIn ? 1 : 0,
                                               !history.IsModified()});
}

}  // namespace

static_assert((HistoryCapacity & (HistoryCapacity - 1)) == 0, "the ring is indexed by a mask");
static_assert(HistoryCapacity >= 100000, "at least 100,000 steps are kept");

void EditHistory::Clear() {
    oldestState = 0;
    currentState = 0;
    newestState = 0;
    savedState = 0;
}

void EditHistory::ClearUnsaved() {
    Clear();
    savedState = NoSavedState;
}

void EditHistory::Record(const Edit& edit) {
    newestState = currentState;
    if (savedState > currentState) savedState = NoSavedState;
    if (newestState - oldestState == HistoryCapacity) {
        oldestState += 1;
        if (savedState < oldestState) savedState = NoSavedState;
    }
    EditOfStep(*this, currentState) = edit;
    currentState += 1;
    newestState = currentState;
    Tell(*this, edit, false);
}

bool EditHistory::PlaceAndRecord(Block block) {
    const int position = model.layers[block.Level()].count;
    if (!InsertBlockAt(block, position)) return false;
    Record(Edit{block, static_cast<std::uint16_t>(position), EditKind::Place});
    return true;
}

bool EditHistory::RemoveAndRecord(int x, int y, int level, int ex, int ey) {
    if (!CanRemove(x, y, level, ex, ey)) return false;
    const ModelLayer& layer = model.layers[level];
    const int position = layer.grid[x][y] - 1;
    const Block block = layer.blocks[position];
    if (!TakeOutBlockAt(block, position)) return false;
    Record(Edit{block, static_cast<std::uint16_t>(position), EditKind::Remove});
    return true;
}

bool EditHistory::CanUndo() const { return currentState > oldestState; }

bool EditHistory::CanRedo() const { return currentState < newestState; }

bool EditHistory::Undo() {
    if (!CanUndo() || !Apply(EditOfStep(*this, currentState - 1), true)) return false;
    currentState -= 1;
    Tell(*this, EditOfStep(*this, currentState), true);
    return true;
}

bool EditHistory::Redo() {
    if (!CanRedo() || !Apply(EditOfStep(*this, currentState), false)) return false;
    currentState += 1;
    Tell(*this, EditOfStep(*this, currentState - 1), false);
    return true;
}

void EditHistory::MarkSaved() { savedState = currentState; }

bool EditHistory::IsModified() const { return savedState != currentState; }
