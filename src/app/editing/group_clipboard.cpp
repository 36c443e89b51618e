// Copy, Cut and Paste through the system's clipboard: the selection goes
// there as a group in the program's own format, with a picture of it for
// other programs; Paste reads the group back, checked, and makes it the
// build cursor.
#include "app/editing/editing.h"

#include "app/editing/refusal_texts.h"
#include "model/group_edit.h"

std::size_t Editing::EncodeSelection(std::int32_t n) {
    copied_.TakeBlocks(selected_, n);
    return EncodeGroup(copied_, groupBytes_, sizeof groupBytes_);
}

bool Editing::PutOnClipboard(WindowHandle owner, std::size_t size, const ViewAngles& camera, const ViewAngles& light) {
    const bool pictured = picture_.Make(copied_, camera, light);
    return desktop_->PutGroupOnClipboard(owner, groupBytes_, size, pictured ? picture_.Bitmap() : nullptr,
                                         pictured ? GroupPictureBitmapBytes : 0);
}

Outcome Editing::CopySelection(WindowHandle owner, const ViewAngles& camera, const ViewAngles& light) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    const std::size_t size = EncodeSelection(n);
    if (size == 0 || !PutOnClipboard(owner, size, camera, light)) {
        return RefuseFor(ClipboardUnusableText);
    }
    ClearRefusal();
    return Outcome{true, 0};
}

Outcome Editing::CutSelection(EditHistory& history, WindowHandle owner, const ViewAngles& camera,
                              const ViewAngles& light) {
    std::int32_t n = 0;
    if (!CollectSelection(n)) return Outcome{false, 0};
    // Judged before the clipboard is touched, so that a refused cut leaves
    // it as it was.
    const std::size_t size = EncodeSelection(n);
    const Refusal refusal = history.rules.Check(selected_, n, nullptr, 0);
    if (refusal.Refused()) {
        return Refuse(refusal);
    }
    if (size == 0 || !PutOnClipboard(owner, size, camera, light)) {
        return RefuseFor(ClipboardUnusableText);
    }
    const Refusal deleted = DeleteGroup(history, selected_, n);
    if (deleted.Refused()) {
        return Refuse(deleted);
    }
    selection_.Clear();
    NoteSelection();
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

Outcome Editing::PasteFromClipboard(WindowHandle owner) {
    const std::size_t size = desktop_->ReadGroupFromClipboard(owner, groupBytes_, sizeof groupBytes_);
    if (size == 0) {
        return RefuseFor(ClipboardNotAGroup);
    }
    if (const char* reason = DecodeGroup(groupBytes_, size, pasted_)) {
        return RefuseFor(reason);
    }
    cursor_.group = &pasted_;
    ClearRefusal();
    return Outcome{true, CursorChanges};
}
