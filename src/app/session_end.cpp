// The end of the desktop session (signing out, shutting down): the question
// about unsaved changes that Exit asks, and the end of the run once the
// session ends, which gives the model up as Exit does.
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

void Application::OnSessionEnding() {
    journal.End();
    desktop->PostQuit(0);
}
