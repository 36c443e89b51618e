// The user is told when the journal of the model's steps cannot be kept:
// a box, once a run, at the first step that could not be written, with the
// system's reason; the status bar says "Not journalled" for as long as it
// lasts (status_line.cpp).
#include "app/document/document.h"

#include "base/text.h"

namespace {

const char* const JournalFailureLead = "Vimo cannot keep a journal of your changes in ";
const char* const JournalFailureAdvice = "Save often: a crash would lose the changes since the last save.";

}  // namespace

void Document::TellJournalFailure() {
    if (journal_.Journalled() || journalFailureTold_) {
        return;
    }
    journalFailureTold_ = true;  // before the box: its own loop may update again
    char text[FailureTextCapacity];
    CopyText(text, sizeof text, JournalFailureLead);
    AppendText(text, sizeof text, journal_.folder);
    AppendText(text, sizeof text, ".\r\n");
    char why[256];
    if (DescribeFileError(journal_.failure, why, sizeof why)) {
        AppendText(text, sizeof text, why);
        AppendText(text, sizeof text, "\r\n");
    }
    AppendText(text, sizeof text, "\r\n");
    AppendText(text, sizeof text, JournalFailureAdvice);
    desktop_->ShowMessageBox(frame_, text, MessageCaption, BoxButtons::Ok, BoxIcon::Warning);
}
