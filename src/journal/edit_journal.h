// The edit journal of this run: while the model has changes that no file
// holds, every step of the edit history is appended to a file in the
// recovery folder, and pushed onto the disk, before the step returns. The
// file begins with the whole model as the document's file holds it (or as
// it was recovered) and the document's path, so that after a crash the
// model can be built again as it stood after the last step.
//
// A journal begins with the first step after the model was opened, saved or
// begun anew, and ends when that model is given up (a save, a New or Open
// that replaced it, an Exit that ends the run), when it is truncated and
// removed. While it lives the file is held, so that no other running Vimo
// takes it. A run that ends any other way leaves it behind for the next
// start to offer.
//
// When a step cannot be written whole (a full disk, a folder that takes no
// files), the step is not journalled: the file keeps the records before it
// as they are, and every next step tries to write the journal anew, from
// the model as it stood before that step, into a file of a new name; only
// once that one is whole on the disk does the old one go. A try that fails
// leaves nothing of its own. A file that holds records is never shortened,
// emptied or removed while it is the only one. Nothing here ever stops an
// edit: the caller asks Journalled() after a step and tells the user.
//
// The record holds the room its writes are made in (about 340 KB): it
// lives in static storage, never on the stack.
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "journal/block_lists.h"
#include "journal/journal_format.h"
#include "journal/journal_records.h"
#include "model/step_change.h"
#include "platform/path_limits.h"

struct EditJournal final : EditObserver {
    char folder[MaxPathBytes] = {};  // empty: no journals are kept
    char path[MaxPathBytes] = {};    // of the journal while one is open
    File file;
    char documentPath[JournalPathCapacity] = {};
    FileStamp stamp{false, 0, 0};   // of the document's file when the base was taken
    bool baseUnsaved = false;       // no file holds the base itself: it was recovered or imported
    bool missesSteps = false;       // the file misses a step: the next one writes the journal anew
    bool failing = false;           // the last step is in no journal: it could not be written
    FileError failure{0, nullptr};  // why it could not, as the file layer had it

    EditJournal() = default;
    EditJournal(const EditJournal&) = delete;
    EditJournal& operator=(const EditJournal&) = delete;

    // Where the journals go; null or empty keeps none. Ends a journal in
    // another folder first.
    void UseFolder(const char* recoveryFolder);
    bool Active() const { return folder[0] != '\0'; }
    bool IsOpen() const { return file.IsOpen(); }
    // Every step since the base is in the journal (or none is kept); false
    // from a step that could not be written until one is.
    bool Journalled() const { return !failing; }

    // The model as it now stands is the one the document's file holds
    // (path empty: an untitled model): the journal ends, and the next step
    // begins a new one from this model.
    void NewBase(const char* document);
    // The model it protects was given up (or a file of a new name holds
    // it all): the journal is removed.
    void End();
    // The model as it now stands is held by no file (an import, a new
    // untitled model made from another program's file): a new journal
    // begins at once with it, so that a crash before its first step still
    // brings it back. False when it could not be written: Journalled() says
    // so, nothing of the try is left, and the next step tries again.
    bool BeginUnsavedBase(const char* document);
    // The model as it now stands was recovered from the journal held in old
    // at oldPath: a new journal begins at once with it, and the old one is
    // removed once the new one is whole. When the new one cannot be written,
    // the old one, which holds the same model, becomes this run's journal.
    // True when a new one was written.
    bool BeginRecovered(const char* document, const FileStamp& documentStamp, File& old, const char* oldPath);

    // Appends the step, beginning a journal first when none is open.
    void OnStepApplied(const StepChange& change) override;

private:
    // Writes the first size bytes of the journal's buffer into a journal of
    // a new name and flushes it; once that is done it is the journal and the
    // one open before is removed. False, keeping the open one and nothing of
    // the try, with missesSteps set and the reason in failure.
    bool WriteAnew(std::size_t size);
    // The first size bytes of buffer into file, pushed onto the disk.
    bool WriteAndFlush(File& to, std::size_t size);
    JournalBegin BeginOf(bool unsavedBase);

    // The largest write is the first of a journal: the magic, a Begin
    // record and a Step record.
    std::uint8_t buffer[sizeof JournalMagic + 2 * RecordFrameBytes + MaxBeginPayload + MaxStepPayload];
    BlockLists base;  // the model that a new journal begins with
    char freshPath[MaxPathBytes];
};
