// File > Import: a model made in another program, each kind a row of the
// table below with its open dialog, read by the import layer into a new
// model. An import is a model that no file holds: untitled, so that Save
// asks for a name and never writes over the file read; modified, with
// nothing to undo; and its journal begins with it at once, so that a crash
// before its first step brings it back.
#include "app/document/document.h"

#include "app/command_ids.h"
#include "base/text.h"
#include "file/file_io.h"
#include "model/edit_history.h"

namespace {

struct ImportChoice {
    std::uint32_t command;
    const char* title;  // the dialog's: what it does
    ImportKind kind;
    const char* filter;     // pairs of NUL-closed texts; the literal adds the closing NUL
    const char* extension;  // without the dot
};

const ImportChoice importChoices[] = {
    {CommandImportVoxels, "Import Voxel Model", ImportKind::Voxels, "Voxel Models (*.vox)\0*.vox\0", "vox"},
    {CommandImportLdraw, "Import LDraw Model", ImportKind::Ldraw,
     "LDraw Models (*.ldr, *.mpd, *.dat)\0*.ldr;*.mpd;*.dat\0", "ldr"},
};

}  // namespace

const char* Document::ImportNote() const { return history_.currentState == importState_ ? importNote_ : ""; }

bool Document::Import(std::uint32_t command, const ViewCamera& camera) {
    const ImportChoice* choice = nullptr;
    for (const ImportChoice& c : importChoices) {
        if (c.command == command) choice = &c;
    }
    if (choice == nullptr || !ConfirmDiscard(camera)) {
        return false;
    }
    char chosen[PathCapacity] = {};
    if (RunDialog(FileDialogKind::Open, choice->title, choice->filter, choice->extension, chosen) < 0) {
        return false;
    }
    // The default layout: supports in grey, as vimo-tool imports without options.
    const LayoutOptions options;
    char note[sizeof importNote_];
    ClearFileError();
    const char* reason = ImportModelFile(chosen, choice->kind, options, imports_, note, sizeof note);
    while (reason != nullptr) {
        if (!AskRetry("Unable to import file '", chosen, reason)) {
            return false;
        }
        ClearFileError();
        reason = ImportModelFile(chosen, choice->kind, options, imports_, note, sizeof note);
    }
    history_.ClearUnsaved();
    path_[0] = '\0';
    openNote_[0] = '\0';
    file_ = FileState{false, 0, 0};
    SetFrameTitle(nullptr);
    journal_.BeginUnsavedBase(path_);
    CopyText(importNote_, sizeof importNote_, note);
    importState_ = history_.currentState;
    return true;
}
