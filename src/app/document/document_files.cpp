// The document's files: New, Open (of a chosen file, a named one, a recent
// one) with the retry box while a file does not load, and Save and Save As
// with the retry box while it cannot be written.
#include "app/document/document.h"

#include "base/text.h"
#include "file/model_file.h"
#include "file/path_names.h"
#include "model/edit_history.h"
#include "model/model.h"

bool Document::New(const ViewCamera& camera) {
    const bool cleared = TotalBlockCount() > 0;
    if (cleared) {
        if (!ConfirmDiscard(camera)) {
            return false;
        }
        ClearModel();
    }
    history_.Clear();
    ForgetImport();
    path_[0] = '\0';
    openNote_[0] = '\0';
    file_ = FileState{false, 0, 0};
    SetFrameTitle(nullptr);
    journal_.NewBase(path_);
    return cleared;
}

const char* Document::OpenNote() const { return openNote_[0] != '\0' && !history_.IsModified() ? openNote_ : nullptr; }

// Loaded, the model is the file's and the title names it (name lies inside
// the path). A picture that Vimo did not write opens as an untitled copy,
// so that saving asks where to, rather than replacing the picture; one that
// carried no block is a picture, not a model, and the note says so.
bool Document::LoadDocument(const char* kept, const char* name) {
    LoadReport report{};
    const char* reason = LoadModelFile(path_, &report);
    while (reason != nullptr) {
        if (!AskRetry("Unable to load file '", path_, reason)) {
            CopyText(path_, sizeof path_, kept);
            return false;
        }
        reason = LoadModelFile(path_, &report);
    }
    history_.Clear();
    openNote_[0] = '\0';
    if (report.HoldsNoModel()) {
        CopyText(openNote_, sizeof openNote_, FileNameOf(path_));
        AppendText(openNote_, sizeof openNote_, " holds no Vimo model; it opened as a new model.");
    }
    ForgetImport();
    if (!report.writtenByVimo) {
        path_[0] = '\0';
        name = nullptr;
    }
    SetFrameTitle(name);
    file_ = StateOfFile(path_);
    journal_.NewBase(path_);
    NoteRecentFile();
    return true;
}

bool Document::Open(const ViewCamera& camera) {
    if (!ConfirmDiscard(camera)) {
        return false;
    }
    char kept[PathCapacity];
    CopyText(kept, sizeof kept, path_);
    const char* name = ChooseModelFile(false);
    return name != nullptr && LoadDocument(kept, name);
}

OpenOutcome Document::OpenNamed(const char* file, const ViewCamera& camera) {
    if (TextLength(file) >= PathCapacity || Utf16Length(file) > MaxPathUnits) {
        // Longer than a document's path can be: no file call takes it, and
        // retrying cannot change that. The model is not given up for it, so
        // nothing is asked first.
        ShowFailure("Unable to load file '", file, PathTooLongText, BoxButtons::Ok);
        return OpenOutcome::GivenUp;
    }
    if (!ConfirmDiscard(camera)) {
        return OpenOutcome::Kept;
    }
    char kept[PathCapacity];
    CopyText(kept, sizeof kept, path_);
    CopyText(path_, sizeof path_, file);
    return LoadDocument(kept, FileNameOf(path_)) ? OpenOutcome::Opened : OpenOutcome::GivenUp;
}

OpenOutcome Document::OpenRecent(std::int32_t index, const ViewCamera& camera) {
    if (index < 0 || index >= recent_.count) {
        return OpenOutcome::Kept;  // no such file in the list
    }
    char file[RecentPathCapacity];
    CopyText(file, sizeof file, recent_.paths[index]);
    const OpenOutcome outcome = OpenNamed(file, camera);
    if (outcome == OpenOutcome::GivenUp) {
        if (settings_ != nullptr) {
            recent_.Load(*settings_);
        }
        recent_.Remove(file);
        if (settings_ != nullptr) {
            recent_.Store(*settings_);
        }
    }
    return outcome;
}

bool Document::WriteModel(const ViewCamera& camera) {
    const char* reason = SaveModelFile(path_, camera.Angles(), camera.Light(), exports_.writing);
    while (reason != nullptr) {
        if (!AskRetry("Unable to save file '", path_, reason)) {
            return false;
        }
        reason = SaveModelFile(path_, camera.Angles(), camera.Light(), exports_.writing);
    }
    return true;
}

void Document::TakeBackFile(const char* kept, bool recoveredTitle) {
    CopyText(path_, sizeof path_, kept);
    if (recoveredTitle) {
        SetRecoveredFrameTitle(FileNameOf(path_));
    } else {
        SetFrameTitle(path_[0] != '\0' ? FileNameOf(path_) : nullptr);
    }
}

bool Document::Save(bool askName, const ViewCamera& camera) {
    if (path_[0] == '\0') {
        askName = true;
    }
    // Another program's save since, or one from before a recovery, is not
    // written over unasked.
    if (!askName) {
        const BoxAnswer answer = AskReplaceChangedFile();
        if (answer == BoxAnswer::Cancel) {
            return false;
        }
        askName = answer == BoxAnswer::No;
    }
    // A chosen file becomes the document's only once it is written: while
    // the retry box is open the title names it, and given up, the document
    // has its earlier path and title again, and a later Save writes there.
    char kept[PathCapacity];
    CopyText(kept, sizeof kept, path_);
    const bool keptRecoveredTitle = titleSaysRecovered_;
    if (askName) {
        const char* name = ChooseModelFile(true);
        if (name == nullptr) {
            return false;
        }
        SetFrameTitle(name);
    }
    if (!WriteModel(camera)) {
        if (askName) TakeBackFile(kept, keptRecoveredTitle);
        return false;
    }
    history_.MarkSaved();
    openNote_[0] = '\0';  // the model has a file of its own now
    if (titleSaysRecovered_) {
        SetFrameTitle(FileNameOf(path_));
    }
    file_ = StateOfFile(path_);
    journal_.NewBase(path_);
    NoteRecentFile();
    return true;
}
