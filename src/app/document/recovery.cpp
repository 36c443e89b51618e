// Recovery at start-up: the newest model that an earlier run left unsaved,
// offered back from its journal before the frame is first shown. Yes builds
// it again as it stood after its last step, with its document's path and
// title, modified and with nothing to undo; No keeps the journal under a
// declined name.
#include "app/document/document.h"

#include <cstring>

#include "base/text.h"
#include "journal/journal_files.h"
#include "model/edit_history.h"

namespace {

const char* const RecoverLead = "Vimo was closed without saving changes to ";
const char* const RecoverEnd = ". Recover them?";
const char* const UntitledName = "an untitled model";

static_assert(PathCapacity == JournalPathCapacity, "a journal holds any document's path");

}  // namespace

void Document::UseRecoveryFolder(const char* folder) {
    journal_.UseFolder(folder);
    journal_.NewBase(path_);
    history_.observer = &journal_;
}

bool Document::OfferRecovery() {
    if (!journal_.Active() || !FindNewestJournal(journal_.folder, found_, reader_)) {
        return false;
    }
    char question[FailureTextCapacity];
    const char* document = found_.summary.begin.documentPath;
    CopyText(question, sizeof question, RecoverLead);
    AppendText(question, sizeof question, document[0] != '\0' ? NamePart(document) : UntitledName);
    AppendText(question, sizeof question, RecoverEnd);
    switch (desktop_->ShowMessageBox(frame_, question, MessageCaption, BoxButtons::YesNo, BoxIcon::Question)) {
    case BoxAnswer::Yes:
        return Recover();
    case BoxAnswer::No:
        DeclineJournal(journal_.folder, found_);
        return false;
    default:
        found_.file.Close();  // no answer: it stays for the next start
        return false;
    }
}

bool Document::Recover() {
    if (!reader_.Read(found_.file)) {
        found_.file.Close();
        return false;
    }
    const JournalSummary& summary = reader_.summary;
    reader_.lists.PutIntoModel();
    history_.ClearUnsaved();
    ForgetImport();
    std::memcpy(path_, summary.begin.documentPath, sizeof path_);
    path_[sizeof path_ - 1] = '\0';
    // Its file may have changed since the journal began (saved by another
    // run, say): the title tells that this model is not the file's.
    const bool fileChanged =
        path_[0] != '\0' && (!summary.begin.stamp.known || StampOfFile(path_) != summary.begin.stamp);
    if (path_[0] == '\0') {
        SetFrameTitle(nullptr);
    } else if (!fileChanged) {
        SetFrameTitle(NamePart(path_));
    } else {
        SetRecoveredFrameTitle(NamePart(path_));
    }
    file_ = StateOfFile(path_);
    journal_.BeginRecovered(path_, summary.begin.stamp, found_.file, found_.path);
    return true;
}
