// The document: which file the model belongs to and the frame's title, the
// state of that file when it was last opened or saved, the model's edit
// history (whose saved state says whether the model has unsaved changes),
// the journal of the model's unsaved steps and the recovery at start-up,
// the recent files, and the commands that give the model up, open, import,
// save and export it, with the save-changes question, the file dialogs and
// the retry boxes.
//
// Its state changes only through its operations. The model is the global
// one, observed by the document's history once the Application starts; the
// Application hands the history to the editing's operations, which record
// steps in it and take them back. A command that replaces the model (New,
// Open, a recovery) says so, and the Application then lets the other parts
// follow the new model and updates. What a save draws the model's picture
// with, the view's camera, it is handed.
#pragma once

#include <cstdint>

#include "app/camera/view_camera.h"
#include "app/desktop.h"
#include "app/document/recent_files.h"
#include "app/path_length.h"
#include "app/settings.h"
#include "export/export_room.h"
#include "export/scene_pictures.h"
#include "file/file_io.h"
#include "import/model_import.h"
#include "journal/edit_journal.h"
#include "journal/journal_reader.h"
#include "journal/recovery_folder.h"
#include "model/edit_history.h"

constexpr std::uint32_t TitleCapacity = PathCapacity + 8;  // a file name and " - Vimo"
// A failure box: its lead, the path and the reason.
constexpr std::uint32_t FailureTextCapacity = 2 * PathCapacity;

extern const char* const UntitledFrameTitle;  // "Vimo by Orlek"
extern const char* const MessageCaption;      // "Vimo", of every message box
// The box of a file name longer than the system takes.
extern const char* const PathTooLongText;

// How opening a named file ended: opened; kept, the save-changes question
// cancelled; or given up, the retry box cancelled (or the name too long to
// be opened at all).
enum class OpenOutcome { Opened, Kept, GivenUp };

class Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The boxes, dialogs and title go through the desktop, owned by the
    // frame once it exists.
    void UseDesktop(Desktop& services) { desktop_ = &services; }
    void UseFrame(WindowHandle frame) { frame_ = frame; }
    // The settings keep the recent files; without them they last the run.
    void UseSettings(Settings& store);
    // The recovery folder keeps the journal of the model's unsaved steps.
    void UseRecoveryFolder(const char* folder);

    // The model's edit history, made the model's observer (it starts afresh
    // whenever the model is emptied) at the start of the run, and handed to
    // the operations that record steps in it or take them back.
    void ObserveModel() { history_.ObserveModel(); }
    EditHistory& History() { return history_; }
    const EditHistory& History() const { return history_; }

    const char* Path() const { return path_; }  // empty: the model has no file
    // What the last open has to say of its file while the model is as it
    // opened (unchanged since): "<name> holds no Vimo model; it opened as a
    // new model." for a picture from elsewhere that carried no block; null
    // otherwise.
    const char* OpenNote() const;
    const RecentFiles& Recent() const { return recent_; }
    const EditJournal& Journal() const { return journal_; }
    bool Journalled() const { return journal_.Journalled(); }
    // What the last import made ("Imported 1472 cells as 214 bricks ...",
    // "312 parts read, 290 placed; ..."), while the model stands as it was
    // imported; empty otherwise.
    const char* ImportNote() const;

    // The frame's title: the file name followed by " - Vimo", or "Vimo by
    // Orlek" for no file (null); recovered over a file that changed since,
    // the name marked " (recovered)", until the model is saved or replaced.
    void SetFrameTitle(const char* name);
    void SetRecoveredFrameTitle(const char* name);

    // Whether the model may be given up: it has no changes, or the user
    // saves them, or declines to.
    bool ConfirmDiscard(const ViewCamera& camera);
    // Exit and the end of the session give the model up: its journal ends.
    void GiveUp() { journal_.End(); }
    // New: true when the model was cleared, a new one.
    bool New(const ViewCamera& camera);
    // Open: true when the chosen file was loaded.
    bool Open(const ViewCamera& camera);
    // The file (a full path) opened as Open opens a chosen one.
    OpenOutcome OpenNamed(const char* file, const ViewCamera& camera);
    // The recent file at index opened so; one given up leaves the list.
    OpenOutcome OpenRecent(std::int32_t index, const ViewCamera& camera);
    // Save, and Save As (askName): true when written.
    bool Save(bool askName, const ViewCamera& camera);
    // File > Export (export_commands.cpp): the save dialog for the
    // command's kind of file, then the export, retried while it fails and
    // the user asks; the picture is framed as the view shows it. The path,
    // title and modified flag stay as they are. True when written.
    bool Export(std::uint32_t command, const PictureFraming& framing);
    // File > Import (import_commands.cpp): after the save-changes question,
    // the open dialog for the command's kind of model, then its import,
    // retried while the file cannot be read and the user asks. The import
    // is a new untitled model that no file holds: modified, with nothing to
    // undo, its journal begun with it. True when the model is the import;
    // otherwise everything is as it was.
    bool Import(std::uint32_t command, const ViewCamera& camera);

    // At start-up, before the frame is first shown: offers to bring back
    // the newest model that an earlier run left unsaved (recovery.cpp);
    // true when it was brought back.
    bool OfferRecovery();
    // After a step that could not be journalled, the box that says so, once
    // a run (journal_notice.cpp).
    void TellJournalFailure();

    // The end of the session (session_end.cpp): whether it may end (the
    // Exit command's question; while a box or dialog is open nothing more
    // is asked, and only a model without changes lets it end), its end
    // (the model given up when it has no changes or the question let them
    // go), and another program's refusal of it.
    bool MayEndSession(bool boxOpen, const ViewCamera& camera);
    void OnSessionEnded();
    void OnSessionEndCancelled() { sessionEndAgreed_ = false; }

    // For the tests: the model as it stands is taken for the file at path
    // (empty: untitled), as a save would leave it, without writing; and the
    // journal's file let go, as the end of the process lets it go, for the
    // next start to offer.
    void AssumeFile(const char* path);
    void DropJournalHold() { journal_.file.Close(); }

private:
    // The failure box "<lead><file>'.\r\n\r\n<reason>", with the system's
    // why under the reason where the file layer has one.
    BoxAnswer ShowFailure(const char* lead, const char* file, const char* reason, BoxButtons buttons);
    bool AskRetry(const char* lead, const char* file, const char* reason);  // true for Retry
    // Before a plain Save writes over the document's file that changed on
    // disk since it was opened or saved (or recovered): Yes replaces it, No
    // saves under another name, Cancel does not save.
    BoxAnswer AskReplaceChangedFile();
    // The open or save dialog on path (PathCapacity bytes, the name it
    // starts with) under title (null: the system's) for the filter and
    // default extension: the offset of the file name in the chosen path, or
    // -1 when it was cancelled or failed, or chose a name longer than the
    // system takes (told in a box).
    int RunDialog(FileDialogKind kind, const char* title, const char* filter, const char* extension, char* path);
    // The file-name part of the chosen path (inside path_), or null.
    const char* ChooseModelFile(bool forSave);
    // The export's save dialog from the name in chosen, until it gives a
    // file that an export may write; false when it was cancelled or refused.
    bool ChooseExportFile(const char* title, const char* filter, const char* extension, char* chosen);
    // Loads the file at the document's path, asking to retry while it
    // fails; given up, the path kept is the document's again.
    bool LoadDocument(const char* kept, const char* name);
    // Writes the model to the document's path, asking to retry while it
    // fails; false when the retry box was cancelled.
    bool WriteModel(const ViewCamera& camera);
    // A save given up: the path kept is the document's again, and so is its
    // title.
    void TakeBackFile(const char* kept, bool recoveredTitle);
    // The document's file goes first in the recent files.
    void NoteRecentFile();
    // The journal held in found_ becomes the model of this run.
    bool Recover();
    // The model replaced by another that no import made.
    void ForgetImport() { importNote_[0] = '\0'; }

    Desktop* desktop_ = nullptr;
    WindowHandle frame_ = nullptr;
    Settings* settings_ = nullptr;  // none: the recent files are kept for the run only
    char path_[PathCapacity] = {};
    char openNote_[PathCapacity + 64] = {};  // empty: the last open has nothing to say
    bool titleSaysRecovered_ = false;        // the title marks a model recovered over a file changed since
    // The document's file as it was when last opened, saved or recovered:
    // a plain Save asks before it writes over a file that changed since.
    FileState file_{false, 0, 0};
    EditJournal journal_;  // once a recovery folder is given
    // The steps that led to the model and its saved state (about 2 MB),
    // the journal its observer once a recovery folder is given; declared
    // after the journal, so that it goes first.
    EditHistory history_;
    bool journalFailureTold_ = false;  // the box that the journal cannot be kept has been shown this run
    bool sessionEndAgreed_ = false;    // the last question about the session's end let it end
    RecentFiles recent_;               // as the settings last held them
    // What the saves and exports are written in (about 33 MiB), the
    // journal offered at the start and its reader, with the model read from
    // it; large, so members of the Application's static storage, as is the
    // imports' room below.
    ExportRoom exports_;
    FoundJournal found_;
    JournalReader reader_;
    // What the imports read in (about 42 MB), and the line of what the last
    // one made, with the edit history's state it made.
    ImportRoom imports_;
    char importNote_[256] = {};
    std::int64_t importState_ = 0;
};
