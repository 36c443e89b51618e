// Reading a journal back: its base and every whole step after it, replayed
// on plain lists. Reading stops at the first record that is torn, damaged or
// does not fit the lists as they stand, and keeps everything before it.
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "journal/block_lists.h"
#include "journal/journal_records.h"

struct JournalSummary {
    JournalBegin begin;
    std::int32_t steps;     // whole steps replayed after the base
    std::int64_t lastTime;  // of the last record replayed
    bool unsaved;           // after the last record the model has changes that no file holds
};

// Reads the journal from the start of the open file into lists (the model
// after its last whole step); false when it has no whole Begin record.
bool ReadJournal(File& file, BlockLists& lists, JournalSummary& summary);
