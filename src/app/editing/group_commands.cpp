// The Edit menu's operations on the selection and on a pasted group: each
// collects the selected blocks in model order, asks the group operation
// (model/group_edit.h) to make it one step of the edit history, and then
// lets the selection follow the blocks, or refuses with the reason.
#include "app/editing/editing.h"

#include "app/editing/refusal_texts.h"
#include "model/group_edit.h"
#include "model/model.h"

namespace {

// The model's direction of one cell that looks like screenX, screenY
// (window x to the right, y down) from a camera at azimuth: of the four
// directions along the baseplate's edges, the one nearest on the screen.
// An azimuth of 0 looks toward +y with +x to the right; each quarter turn
// of the camera turns the directions with it, and the turn of 45 degrees
// between two of them goes to the later one.
void ModelDirection(std::int32_t azimuth, std::int32_t screenX, std::int32_t screenY, std::int32_t& dx,
                    std::int32_t& dy) {
    static constexpr std::int32_t rightward[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    static constexpr std::int32_t upward[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const int sector = ((azimuth % 360 + 360) % 360 + 45) % 360 / 90;
    dx = screenX * rightward[sector][0] - screenY * upward[sector][0];
    dy = screenX * rightward[sector][1] - screenY * upward[sector][1];
}

}  // namespace

bool Editing::CollectSelection(std::int32_t& n) {
    if (selection_.Empty()) {
        RefuseFor(NothingSelectedText);
        return false;
    }
    n = selection_.Collect(model, selected_);
    return true;
}

Outcome Editing::ReselectMade(const Refusal& refusal, std::int32_t count) {
    if (refusal.Refused()) {
        return Refuse(refusal);
    }
    selection_.Clear();
    for (std::int32_t k = 0; k < count; ++k) selection_.Add(made_[k]);
    NoteSelection();
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

Outcome Editing::SelectAll(const ShownLevels& shown) {
    selection_.SelectAll(model, shown.count);
    NoteSelection();
    ClearRefusal();
    return Outcome{!selection_.Empty(), SelectionChanges};
}

Outcome Editing::DeleteSelection(EditHistory& history) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    return ReselectMade(DeleteGroup(history, selected_, n), 0);
}

Outcome Editing::TurnSelection(EditHistory& history) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    return ReselectMade(TurnGroup(history, selected_, n, made_), n);
}

Outcome Editing::MirrorSelection(EditHistory& history, MirrorAxis axis) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    return ReselectMade(MirrorGroup(history, selected_, n, axis, made_), n);
}

Outcome Editing::PaintSelection(EditHistory& history, std::int32_t colour) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    if (colour == NoColour) return RefuseFor(NoShapeSelectedText);
    return ReselectMade(PaintGroup(history, selected_, n, colour, made_), n);
}

Outcome Editing::MoveSelection(EditHistory& history, std::int32_t azimuth, std::int32_t screenX, std::int32_t screenY,
                               std::int32_t levels, const ShownLevels& shown) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    ModelDirection(azimuth, screenX, screenY, dx, dy);
    return ReselectMade(MoveGroup(history, selected_, n, dx, dy, levels, shown.count, made_), n);
}

Outcome Editing::MergeSelection(EditHistory& history, const ShownLevels& shown) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    const MergeResult merged = merge_.Merge(history, selected_, n, shown.count, made_);
    switch (merged.outcome) {
    case MergeOutcome::NothingToMerge:
        return RefuseFor(NoBoxesToMerge);
    case MergeOutcome::Refused:
        return Refuse(merged.refusal);
    case MergeOutcome::Merged:
        break;
    }
    // The blocks that the merge left as they were stay marked beside the
    // new bricks.
    std::int32_t count = merged.count;
    for (std::int32_t k = 0; k < n; ++k) {
        if (!IsBox(selected_[k]) || selected_[k].Level() >= shown.count) made_[count++] = selected_[k];
    }
    return ReselectMade(NoRefusal, count);
}

Outcome Editing::PlaceGroupAtCursor(EditHistory& history, const Projection& projection, const ShownLevels& shown) {
    if (cursor_.group == nullptr) return Outcome{false, 0};
    if (aimAtSurface_ && !cursor_.visible) {
        return RefuseOffSurface(projection);
    }
    const Refusal refusal =
        PlaceGroup(history, *cursor_.group, cursor_.cellX, cursor_.cellY, cursor_.level, shown.count, made_);
    if (refusal.Refused()) {
        return Refuse(refusal);
    }
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

Outcome Editing::Escape() {
    cursor_.group = nullptr;
    banding_ = false;
    selection_.Clear();
    NoteSelection();
    ClearRefusal();
    return Outcome{true, CursorChanges};
}
