// The end of the desktop session (signing out, shutting down): the question
// about unsaved changes that Exit asks. Once the session ends, the model is
// given up as Exit gives it up, and the Windows program finishes the run as
// after its loop.
#include "app/application.h"

#include "model/edit_history.h"

bool Application::OnEndSessionQuery(bool boxOpen) {
    if (boxOpen) {
        // A second question on top of an open one could write the document's
        // path under a running file dialog: the user answers the open one.
        return !editHistory.IsModified();
    }
    HideCursor();
    return ConfirmDiscard();
}

void Application::OnSessionEnded() { journal.End(); }
