// The editing's own bookkeeping: the selection and its figures, the last
// refusal, and the steps of the edit history back and forward.
#include "app/editing/editing.h"

#include "app/editing/refusal_texts.h"
#include "base/text.h"
#include "model/edit_history.h"
#include "model/model.h"

gfx::Rect BandRectangle(gfx::Point a, gfx::Point b) {
    return gfx::Rect{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
}

Outcome Editing::Refuse(const Refusal& refusal) {
    desktop_->Beep();
    DescribeRefusal(refusal, refusal_, sizeof refusal_);
    return Outcome{false, 0};
}

Outcome Editing::RefuseFor(const char* reason) {
    desktop_->Beep();
    CopyText(refusal_, sizeof refusal_, reason);
    return Outcome{false, 0};
}

bool Editing::Select(Block block) {
    const bool added = selection_.Add(block);
    NoteSelection();
    return added;
}

void Editing::ClearSelection() {
    selection_.Clear();
    NoteSelection();
}

void Editing::FollowModel() {
    if (!selection_.Empty()) {
        selection_.DropStale(model);
        NoteSelection();
    }
}

void Editing::DropHiddenLevels(const ShownLevels& shown) {
    if (selection_.DropHiddenLevels(shown.count)) {
        NoteSelection();
    }
}

void Editing::NoteSelection() {
    if (selection_.Empty()) {
        figures_ = SelectionFigures{0, 0, 0};
        return;
    }
    // The marks of blocks that went with a change of the model are not
    // counted: the update drops them before the next picture.
    const std::int32_t n = selection_.Collect(model, selected_);
    const GroupBounds bounds = BoundsOf(selected_, n);
    figures_ = SelectionFigures{n, bounds.SizeX(), bounds.SizeY()};
}

// The marks of the blocks that a step just undone or redone took away:
// the blocks it added undone, or those it removed redone. A block that the
// step puts back on the same cell is another block and is not marked.
void Editing::UnmarkTaken(const EditHistory& history, std::int64_t first, std::int64_t last, bool undone) {
    for (std::int64_t e = first; e < last && !selection_.Empty(); ++e) {
        const Edit& edit = history.EditAt(e);
        if ((edit.kind == EditKind::Place) == undone) selection_.Remove(edit.block);
    }
    NoteSelection();
}

Outcome Editing::UndoStep(EditHistory& history) {
    const std::int64_t before = history.currentState;
    if (!history.Undo()) {
        return history.refusal.Refused() ? Refuse(history.refusal) : Outcome{false, 0};
    }
    UnmarkTaken(history, history.currentState, before, true);
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

Outcome Editing::RedoStep(EditHistory& history) {
    const std::int64_t before = history.currentState;
    if (!history.Redo()) {
        return history.refusal.Refused() ? Refuse(history.refusal) : Outcome{false, 0};
    }
    UnmarkTaken(history, before, history.currentState, false);
    ClearRefusal();
    return Outcome{true, CursorChanges};
}
