// The document's title, its boxes and file dialogs, the save-changes
// question, and the recent files.
#include "app/document/document.h"

#include <cstddef>

#include "base/text.h"
#include "file/file_messages.h"
#include "file/path_names.h"
#include "model/edit_history.h"

// Holds the document's dealings with the user: frame titles, message boxes, file dialogs and the
// recent files list. The save, open and export code calls these helpers and acts on their answers,
// and every box and dialog goes through desktop_ with frame_ as owner, so both must be set first.
// path_ is shared state: ChooseModelFile lets the dialog write straight into it and puts the old
// path back when no file was chosen. titleSaysRecovered_ does more than describe the title, since
// it also decides whether a plain save asks before replacing the file.
const char* const UntitledFrameTitle = "Vimo by Orlek";
const char* const MessageCaption = "Vimo";
const char* const PathTooLongText =
    "The file name is too long: a full file name, with its folders, can have at most 259 characters.";

namespace {

const char* const ChangedModelQuestion = "The current model has changed.\r\n\r\nDo you wish to save the changes?";
const char* const BitmapFilter = "Bitmap Files (*.bmp)\0*.bmp\0";  // the literal adds the closing NUL
const char* const ChangedSinceRecoveredChanges =
    " has changed on disk since these changes were made. Replace it with the recovered model?";
const char* const ChangedSinceOpened = " has changed on disk since it was opened or saved. Replace it with this model?";
const char* const ReplaceChoices = "Yes replaces it; No saves under another name.";
const char* const RecoveredMark = " (recovered)";

}  // namespace

void Document::UseSettings(Settings& store) {
    settings_ = &store;
    recent_.Load(store);
}

void Document::AssumeFile(const char* path) {
    CopyText(path_, sizeof path_, path);
    journal_.NewBase(path_);
}

void Document::SetFrameTitle(const char* name) {
    // Any ordinary title ends the recovered state, so a save, open or New that sets one needs no
    // separate reset.
    titleSaysRecovered_ = false;
    if (name == nullptr) {
        desktop_->SetTitle(frame_, UntitledFrameTitle);
        return;
    }
    char title[TitleCapacity];
    CopyText(title, sizeof title, name);
    AppendText(title, sizeof title, " - Vimo");
    desktop_->SetTitle(frame_, title);
}

void Document::SetRecoveredFrameTitle(const char* name) {
    char marked[TitleCapacity];
    CopyText(marked, sizeof marked, name);
    AppendText(marked, sizeof marked, RecoveredMark);
    SetFrameTitle(marked);
    // Must follow SetFrameTitle, which clears the flag; set earlier it would be lost, and
    // AskReplaceChangedFile would go by the file's state alone.
    titleSaysRecovered_ = true;
}

BoxAnswer Document::ShowFailure(const char* lead, const char* file, const char* reason, BoxButtons buttons) {
    char text[FailureTextCapacity];
    CopyText(text, sizeof text, lead);
    AppendText(text, sizeof text, file);
    // Closes the quote that the lead leaves open: "Unable to load file '" and a path become
    // "Unable to load file 'C:\a.bmp'." with the reason below.
    AppendText(text, sizeof text, "'.\r\n\r\n");
    AppendText(text, sizeof text, reason);
    char why[256];
    if (DescribeFileError(TakeFileError(), why, sizeof why)) {
        AppendText(text, sizeof text, "\r\n");
        AppendText(text, sizeof text, why);
    }
    return desktop_->ShowMessageBox(frame_, text, MessageCaption, buttons, BoxIcon::Warning);
}

bool Document::AskRetry(const char* lead, const char* file, const char* reason) {
    return ShowFailure(lead, file, reason, BoxButtons::RetryCancel) == BoxAnswer::Retry;
}

BoxAnswer Document::AskReplaceChangedFile() {
    const FileState now = StateOfFile(path_);
    // A recovered model asks even when the file's state equals file_, because the recovered title
    // alone is enough to require the question.
    if (!now.exists || (!titleSaysRecovered_ && now == file_)) {
        return BoxAnswer::Yes;  // nothing there to lose, or the file this model was opened from or saved to
    }
    char text[FailureTextCapacity];
    CopyText(text, sizeof text, FileNameOf(path_));
    AppendText(text, sizeof text, titleSaysRecovered_ ? ChangedSinceRecoveredChanges : ChangedSinceOpened);
    AppendText(text, sizeof text, "\r\n\r\n");
    AppendText(text, sizeof text, ReplaceChoices);
    const BoxAnswer answer =
        desktop_->ShowMessageBox(frame_, text, MessageCaption, BoxButtons::YesNoCancel, BoxIcon::Warning);
    // Any answer other than Yes or No counts as Cancel, so Save writes nothing.
    return answer == BoxAnswer::Yes || answer == BoxAnswer::No ? answer : BoxAnswer::Cancel;
}

bool Document::ConfirmDiscard(const ViewCamera& camera) {
    if (!history_.IsModified()) {
        return true;
    }
    const BoxAnswer answer = desktop_->ShowMessageBox(frame_, ChangedModelQuestion, MessageCaption,
                                                      BoxButtons::YesNoCancel, BoxIcon::Question);
    if (answer == BoxAnswer::Yes) {
        // The result of the save is the answer: a cancelled file dialog or retry box returns
        // false, and the caller keeps the model.
        return Save(false, camera);
    }
    return answer == BoxAnswer::No;
}

// The path buffer is both input and output, and must hold PathCapacity bytes because its size is
// not passed.
int Document::RunDialog(FileDialogKind kind, const char* title, const char* filter, const char* extension, char* path) {
    FileDialogRequest request{};
    request.owner = frame_;
    request.kind = kind;
    request.title = title;
    request.filter = filter;
    request.path = path;
    request.pathCapacity = PathCapacity;
    request.defaultExtension = extension;
    request.longestPath = MaxPathUnits;
    request.tooLongText = PathTooLongText;
    request.caption = MessageCaption;
    const int offset = desktop_->RunFileDialog(request);
    // Ends the text whatever the dialog left in the buffer, before Utf16Length reads it.
    path[PathCapacity - 1] = '\0';
    if (offset >= 0 && Utf16Length(path) > MaxPathUnits) {
        // Should a dialog let such a name through, no file call would take it.
        desktop_->ShowMessageBox(frame_, PathTooLongText, MessageCaption, BoxButtons::Ok, BoxIcon::Warning);
        return -1;
    }
    return offset;
}

const char* Document::ChooseModelFile(bool forSave) {
    char kept[PathCapacity];
    CopyText(kept, sizeof kept, path_);
    // Open and Save As keep the system's titles.
    const int offset =
        RunDialog(forSave ? FileDialogKind::Save : FileDialogKind::Open, nullptr, BitmapFilter, "bmp", path_);
    if (offset < 0) {
        // A dialog that fails may have written into the buffer (the size it
        // needed, for one); the document keeps its path.
        CopyText(path_, sizeof path_, kept);
        return nullptr;
    }
    const std::size_t length = TextLength(path_);
    // The offset is held to the text's length: in "C:\a\b.bmp", 10 long, offset 5 gives "b.bmp",
    // while 12 would give the empty text at its end. The pointer lies inside path_, so it follows
    // later changes to path_.
    return path_ + (static_cast<std::size_t>(offset) < length ? static_cast<std::size_t>(offset) : length);
}

void Document::NoteRecentFile() {
    if (path_[0] == '\0') {
        return;  // an untitled model has none
    }
    if (settings_ != nullptr) {
        // Read again before adding, so that the Store below does not put back an older list over
        // what the settings hold now.
        recent_.Load(*settings_);
    }
    recent_.Add(path_);
    if (settings_ != nullptr) {
        recent_.Store(*settings_);
    }
}
