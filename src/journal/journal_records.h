// The journal's records put into bytes and taken out of them again (the
// layout is in journal_format.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/file_io.h"
#include "journal/block_lists.h"
#include "journal/journal_format.h"
#include "model/step_change.h"

// What a Begin record tells besides the base's blocks.
struct JournalBegin {
    std::int64_t time;
    bool baseUnsaved;
    FileStamp stamp;
    char documentPath[JournalPathCapacity];
};

// What a Step record tells besides its blocks.
struct JournalStep {
    std::int64_t time;
    bool atSavedState;
};

// Each puts its bytes at out, which has room for them, and returns how many
// they are: the file's magic, a framed Begin record with the base's blocks
// level by level, a framed Step record.
std::size_t PutJournalMagic(std::uint8_t* out);
std::size_t PutBeginRecord(std::uint8_t* out, const JournalBegin& begin, const BlockLists& base);
std::size_t PutStepRecord(std::uint8_t* out, const StepChange& change, std::int64_t time);

// Reads the next framed record into payload (room for MaxRecordPayload
// bytes); false at the end of the file and at a torn or damaged record.
bool ReadRecord(File& file, std::uint8_t* payload, std::size_t& size);

// Takes a Begin record's payload apart, its blocks into base; false when it
// is not a whole and sound Begin record.
bool TakeBeginRecord(const std::uint8_t* payload, std::size_t size, JournalBegin& begin, BlockLists& base);
// Takes a Step record's payload apart, its entries into the arrays (room
// for 2 * MaxModelBlocks), change pointing into them.
bool TakeStepRecord(const std::uint8_t* payload, std::size_t size, JournalStep& step, PlacedBlock* entries,
                    StepChange& change);
