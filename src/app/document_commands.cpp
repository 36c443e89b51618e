// The document's commands and the desktop's ways in to it, each to the
// document with the view's camera it saves with; a command that replaced
// the model lets the other parts follow the new one.
#include "app/application.h"

void Application::OnModelReplaced() {
    editing.ClearSelection();  // the marks were of the model given up
    camera.ShowAll();          // the levels of the model before it mean nothing to this one
    UpdateAfter(ModelChanges);
    // A picture that held no model says so: the status bar, while shown,
    // has the note in its reason's part, else a box tells it once.
    if (const char* note = document.OpenNote()) {
        if (!status.Shown()) desktop->ShowMessageBox(frame, note, MessageCaption, BoxButtons::Ok, BoxIcon::Information);
    }
}

void Application::NewModel() {
    if (document.New(camera)) OnModelReplaced();
}

void Application::OpenModel() {
    if (document.Open(camera)) OnModelReplaced();
}

bool Application::SaveModel(bool askName) { return document.Save(askName, camera); }

bool Application::ExportModel(std::uint32_t command) {
    return document.Export(command, PictureFraming{view.projection, camera.Light(), view.image.width, view.image.height,
                                                   ShownLevelCount()});
}

void Application::ImportModel(std::uint32_t command) {
    if (!document.Import(command, camera)) return;
    editing.ClearRefusal();  // the bar says what the import made
    OnModelReplaced();
}

bool Application::OpenNamedModel(const char* file) {
    if (file == nullptr || file[0] == '\0') {
        return false;
    }
    HideCursor();
    if (document.OpenNamed(file, camera) != OpenOutcome::Opened) return false;
    OnModelReplaced();
    return true;
}

bool Application::OpenRecentFile(std::int32_t index) {
    HideCursor();
    if (document.OpenRecent(index, camera) != OpenOutcome::Opened) return false;
    OnModelReplaced();
    return true;
}

void Application::UseSettings(Settings& store) {
    settings = &store;
    document.UseSettings(store);
}

void Application::UseRecoveryFolder(const char* folder) { document.UseRecoveryFolder(folder); }

void Application::OfferRecovery() {
    if (document.OfferRecovery()) OnModelReplaced();
}

bool Application::OnEndSessionQuery(bool boxOpen) {
    if (!boxOpen) HideCursor();
    return document.MayEndSession(boxOpen, camera);
}

void Application::OnSessionEnded() { document.OnSessionEnded(); }

void Application::OnSessionEndCancelled() { document.OnSessionEndCancelled(); }
