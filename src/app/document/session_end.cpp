// The end of the desktop session (signing out, shutting down): the question
// about unsaved changes that Exit asks. Once the session ends, the model is
// given up as Exit gives it up where the question let it go, and the
// Windows program finishes the run as after its loop.
#include "app/document/document.h"

#include "model/edit_history.h"

bool Document::MayEndSession(bool boxOpen, const ViewCamera& camera) {
    sessionEndAgreed_ = false;  // while the question is open, nothing is agreed
    if (boxOpen) {
        // A second question on top of an open one could write the document's
        // path under a running file dialog: the user answers the open one.
        sessionEndAgreed_ = !history_.IsModified();
        return sessionEndAgreed_;
    }
    sessionEndAgreed_ = ConfirmDiscard(camera);
    return sessionEndAgreed_;
}

void Document::OnSessionEnded() {
    if (!history_.IsModified() || sessionEndAgreed_) {
        journal_.End();
    }
    sessionEndAgreed_ = false;  // an agreement is for one end
}
