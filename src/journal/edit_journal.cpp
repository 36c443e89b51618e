// Beginning, appending to and ending the journal file. Each step's bytes go
// out in one write, followed by one flush.
#include "journal/edit_journal.h"

#include "base/text.h"
#include "journal/journal_files.h"
#include "journal/journal_records.h"

namespace {

// Takes over the open file of from.
void TakeOver(File& to, File& from) {
    to.Close();
    to.native = from.native;
    to.position = from.position;
    to.written = from.written;
    from.native = -1;
    from.Close();
}

// Closes the file and removes it, emptied first, so that should the name
// outlive the handle (a reader has it open), a later start finds nothing in
// it to offer.
void Discard(File& file, const char* path) {
    TruncateFile(file, 0);
    file.Close();
    RemoveFile(path);
}

}  // namespace

JournalBegin EditJournal::BeginOf(bool unsavedBase) {
    JournalBegin begin{JournalClock(), unsavedBase, stamp, {}};
    CopyText(begin.documentPath, sizeof begin.documentPath, documentPath);
    return begin;
}

bool EditJournal::WriteAndFlush(File& to, std::size_t size) {
    return WriteFileBytes(to, buffer, static_cast<std::uint32_t>(size)) && FlushFile(to);
}

void EditJournal::UseFolder(const char* recoveryFolder) {
    End();
    CopyText(folder, sizeof folder, recoveryFolder);
}

void EditJournal::NewBase(const char* document) {
    End();
    CopyText(documentPath, sizeof documentPath, document);
    stamp = StampOfFile(documentPath);
    baseUnsaved = false;
}

void EditJournal::End() {
    if (file.IsOpen()) {
        Discard(file, path);
    }
    path[0] = '\0';
    missesSteps = false;
    failing = false;
}

bool EditJournal::WriteAnew(std::size_t size) {
    File fresh;
    if (CreateJournalFile(folder, freshPath, sizeof freshPath, fresh) && WriteAndFlush(fresh, size)) {
        End();
        TakeOver(file, fresh);
        CopyText(path, sizeof path, freshPath);
        return true;
    }
    // Nothing of this try stays; the journal that was open stays as it was.
    failure = LastFileError();
    if (fresh.IsOpen()) {
        fresh.Close();
        RemoveFile(freshPath);
    }
    KeepFileError(failure);
    missesSteps = true;
    return false;
}

bool EditJournal::BeginUnsavedBase(const char* document) {
    End();
    CopyText(documentPath, sizeof documentPath, document);
    stamp = StampOfFile(documentPath);
    baseUnsaved = true;
    if (!Active()) {
        return true;  // no journals are kept
    }
    base.TakeFromModel();
    std::size_t size = PutJournalMagic(buffer);
    size += PutBeginRecord(buffer + size, BeginOf(true), base);
    failing = !WriteAnew(size);
    return !failing;
}

bool EditJournal::BeginRecovered(const char* document, const FileStamp& documentStamp, File& old, const char* oldPath) {
    End();
    CopyText(documentPath, sizeof documentPath, document);
    stamp = documentStamp;
    baseUnsaved = true;
    if (!Active()) {
        return false;
    }
    // The old journal holds this model already: it is this run's until a
    // new one is whole, and should none be, the next step writes it anew.
    TakeOver(file, old);
    CopyText(path, sizeof path, oldPath);
    base.TakeFromModel();
    std::size_t size = PutJournalMagic(buffer);
    size += PutBeginRecord(buffer + size, BeginOf(true), base);
    return WriteAnew(size);
}

void EditJournal::OnStepApplied(const StepChange& change) {
    if (!Active()) {
        return;
    }
    if (file.IsOpen() && !missesSteps) {
        if (WriteAndFlush(file, PutStepRecord(buffer, change, JournalClock()))) {
            return;
        }
        // The file keeps its records, a torn one at its end perhaps, which
        // a reader stops at: the next step writes the journal anew.
        failure = LastFileError();
        missesSteps = true;
        failing = true;
        return;
    }
    // A new journal: the model before the step, then the step. Without the
    // model before it, the journal begins with the model after it.
    base.TakeFromModel();
    const bool before = base.Undo(change);
    std::size_t size = PutJournalMagic(buffer);
    size += PutBeginRecord(buffer + size, BeginOf(baseUnsaved || missesSteps || !before), base);
    if (before) {
        size += PutStepRecord(buffer + size, change, JournalClock());
    }
    failing = !WriteAnew(size);
}
