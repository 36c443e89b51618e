// The undo and redo history: steps of block edits recorded in the ring, and
// taken back or again on the model once the placing rules allow the whole
// change.
#include "model/edit_history.h"

#include <algorithm>

#include "model/draw_order.h"
#include "model/model.h"
#include "model/placement.h"

namespace {

static_assert((HistoryCapacity & (HistoryCapacity - 1)) == 0, "the ring is indexed by a mask");
static_assert(HistoryCapacity >= 100000, "at least 100,000 block edits are kept");
static_assert(MaxStepEdits < HistoryCapacity, "the largest step fits in the ring");

bool PutsIn(const Edit& edit, bool backwards) { return (edit.kind == EditKind::Place) != backwards; }

// One edit on the block list and grid, or its opposite; the placing rules
// have been asked already.
bool ApplyToList(const Edit& edit, bool backwards) {
    return PutsIn(edit, backwards) ? InsertIntoList(edit.block, edit.position)
                                   : TakeOutOfList(edit.block, edit.position);
}

using LevelMask = std::uint32_t;

void RebuildLevels(LevelMask levels) {
    for (int level = 0; level < LevelCount; ++level) {
        if ((levels & (1u << level)) != 0) RebuildDrawOrders(model.layers[level]);
    }
}

// Applies edits [first, first + count) of a sequence, forward or, taken
// back, from the last to the first; each level changed has its draw orders
// rebuilt. When an edit does not fit the lists, those applied are taken
// back again and the result is false.
template <typename EditAt>
bool ApplySequence(const EditAt& editAt, std::int64_t count, bool backwards) {
    LevelMask changed = 0;
    std::int64_t done = 0;
    for (; done < count; ++done) {
        const Edit& edit = editAt(backwards ? count - 1 - done : done);
        if (!ApplyToList(edit, backwards)) break;
        changed |= 1u << edit.block.Level();
    }
    const bool whole = done == count;
    while (!whole && done > 0) {
        --done;
        ApplyToList(editAt(backwards ? count - 1 - done : done), !backwards);
    }
    RebuildLevels(changed);
    return whole;
}

}  // namespace

EditHistory::~EditHistory() {
    if (model.observer == this) model.observer = nullptr;
}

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

void EditHistory::OnModelCleared() { Clear(); }

void EditHistory::Tell(std::int64_t first, std::int64_t last, bool backwards) {
    if (observer == nullptr) return;
    // A step's edits take blocks away first and add them after; taken back,
    // in the opposite order, the same holds for the opposite edits.
    std::int32_t takenCount = 0;
    std::int32_t count = 0;
    for (std::int64_t n = 0; n < last - first; ++n) {
        const Edit& edit = EditAt(backwards ? last - 1 - n : first + n);
        stepBlocks[count++] = PlacedBlock{edit.block, edit.position};
        if (!PutsIn(edit, backwards)) takenCount = count;
    }
    observer->OnStepApplied(
        StepChange{stepBlocks, takenCount, stepBlocks + takenCount, count - takenCount, !IsModified()});
}

std::int64_t EditHistory::StepBefore(std::int64_t state) const {
    std::int64_t e = state - 1;
    while (e > oldestState && !EditAt(e).opensStep) --e;
    return e;
}

std::int64_t EditHistory::StepAfter(std::int64_t state) const {
    std::int64_t e = state + 1;
    while (e < newestState && !EditAt(e).opensStep) ++e;
    return e;
}

void EditHistory::Commit(std::int32_t count) {
    newestState = currentState;
    if (savedState > currentState) savedState = NoSavedState;
    while (newestState + count - oldestState > HistoryCapacity) oldestState = StepAfter(oldestState);
    if (savedState < oldestState) savedState = NoSavedState;
    for (std::int32_t n = 0; n < count; ++n) {
        Edit& edit = edits[(currentState + n) & (HistoryCapacity - 1)];
        edit = pending[n];
        edit.opensStep = n == 0;
    }
    currentState += count;
    newestState = currentState;
}

bool EditHistory::RecordStep(const Block* takenBlocks, std::int32_t takenCount, const Block* addedBlocks,
                             std::int32_t addedCount) {
    refusal = NoRefusal;
    if (takenCount + addedCount == 0) return false;
    refusal = rules.Check(takenBlocks, takenCount, addedBlocks, addedCount);
    if (refusal.Refused()) return false;

    // Taken from the back of each list first, so that every block keeps
    // its place until its turn, and each removal moves the fewest others.
    std::int32_t counts[LevelCount];
    for (int level = 0; level < LevelCount; ++level) counts[level] = model.layers[level].count;
    for (std::int32_t n = 0; n < takenCount; ++n) {
        const Block b = takenBlocks[n];
        const int position = model.layers[b.Level()].grid[b.X()][b.Y()] - 1;
        pending[n] = Edit{b, static_cast<std::uint16_t>(position), EditKind::Remove, false};
        counts[b.Level()] -= 1;
    }
    std::sort(pending, pending + takenCount, [](const Edit& a, const Edit& b) {
        return a.block.Level() != b.block.Level() ? a.block.Level() > b.block.Level() : a.position > b.position;
    });
    for (std::int32_t n = 0; n < addedCount; ++n) {
        const Block b = addedBlocks[n];
        const auto position = static_cast<std::uint16_t>(counts[b.Level()]++);
        pending[takenCount + n] = Edit{b, position, EditKind::Place, false};
    }

    const std::int32_t count = takenCount + addedCount;
    if (!ApplySequence([this](std::int64_t n) -> const Edit& { return pending[n]; }, count, false)) {
        refusal = Refusal{PlacingRule::NoBlock, 0, 0, 0};
        return false;
    }
    Commit(count);
    Tell(currentState - count, currentState, false);
    return true;
}

bool EditHistory::RecordChangedBlocks(const Block* before, const Block* after, std::int32_t count) {
    // RecordStep reads taken and added only as its arguments; they are this
    // record's room for changes (ChangeAllowed) and free between steps.
    std::int32_t changed = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (after[k] == before[k]) continue;
        taken[changed] = before[k];
        added[changed] = after[k];
        ++changed;
    }
    return RecordStep(taken, changed, added, changed);
}

bool EditHistory::PlaceAndRecord(Block block) { return RecordStep(nullptr, 0, &block, 1); }

bool EditHistory::RemoveAndRecord(int x, int y, int level, int ex, int ey) {
    refusal = Refusal{PlacingRule::NoBlock, x, y, level};
    Block block{0};
    if (!BlockWithFootprint(x, y, level, ex, ey, block)) return false;
    return RecordStep(&block, 1, nullptr, 0);
}

bool EditHistory::ChangeAllowed(std::int64_t first, std::int64_t last, bool backwards) {
    std::int32_t takenCount = 0;
    std::int32_t addedCount = 0;
    for (std::int64_t e = first; e < last; ++e) {
        const Edit& edit = EditAt(e);
        if (PutsIn(edit, backwards)) {
            added[addedCount++] = edit.block;
        } else {
            taken[takenCount++] = edit.block;
        }
    }
    refusal = rules.Check(taken, takenCount, added, addedCount);
    return !refusal.Refused();
}

bool EditHistory::CanUndo() const { return currentState > oldestState; }

bool EditHistory::CanRedo() const { return currentState < newestState; }

bool EditHistory::Undo() {
    refusal = NoRefusal;
    if (!CanUndo()) return false;
    const std::int64_t first = StepBefore(currentState);
    if (!ChangeAllowed(first, currentState, true)) return false;
    if (!ApplySequence([this, first](std::int64_t n) -> const Edit& { return EditAt(first + n); }, currentState - first,
                       true)) {
        refusal = Refusal{PlacingRule::NoBlock, 0, 0, 0};
        return false;
    }
    const std::int64_t last = currentState;
    currentState = first;
    Tell(first, last, true);
    return true;
}

bool EditHistory::Redo() {
    refusal = NoRefusal;
    if (!CanRedo()) return false;
    const std::int64_t last = StepAfter(currentState);
    if (!ChangeAllowed(currentState, last, false)) return false;
    const std::int64_t first = currentState;
    if (!ApplySequence([this, first](std::int64_t n) -> const Edit& { return EditAt(first + n); }, last - first,
                       false)) {
        refusal = Refusal{PlacingRule::NoBlock, 0, 0, 0};
        return false;
    }
    currentState = last;
    Tell(first, last, false);
    return true;
}

void EditHistory::MarkSaved() { savedState = currentState; }

bool EditHistory::IsModified() const { return savedState != currentState; }
