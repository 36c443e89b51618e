// Framing (length and CRC-32 before each payload) and the two payloads.
#include "journal/journal_records.h"

#include <cstring>

#include "base/crc32.h"

namespace {

// Frames the payload that stands RecordFrameBytes after out.
std::size_t Frame(std::uint8_t* out, std::size_t payloadSize) {
    ByteWriter length{out};
    length.U32(static_cast<std::uint32_t>(payloadSize));
    ByteWriter crc{out + 4};
    crc.U32(Crc32(out + RecordFrameBytes, payloadSize, Crc32(out, 4)));
    return RecordFrameBytes + payloadSize;
}

void PutEntries(ByteWriter& out, const PlacedBlock* entries, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        out.U32(entries[i].block.bits);
        out.U16(entries[i].position);
    }
}

}  // namespace

std::size_t PutJournalMagic(std::uint8_t* out) {
    std::memcpy(out, JournalMagic, sizeof JournalMagic);
    return sizeof JournalMagic;
}

std::size_t PutBeginRecord(std::uint8_t* out, const JournalBegin& begin, const BlockLists& base) {
    ByteWriter w{out + RecordFrameBytes};
    w.U8(BeginRecordType);
    w.U8(JournalVersion);
    w.U8((begin.baseUnsaved ? BaseUnsaved : 0u) | (begin.stamp.known ? StampKnown : 0u));
    w.U8(0);
    w.U64(static_cast<std::uint64_t>(begin.time));
    w.U64(begin.stamp.size);
    w.U32(begin.stamp.crc);
    std::size_t pathLength = std::strlen(begin.documentPath);
    pathLength = pathLength < JournalPathCapacity ? pathLength : JournalPathCapacity - 1;
    w.U16(static_cast<std::uint32_t>(pathLength));
    std::memcpy(w.at, begin.documentPath, pathLength);
    w.at += pathLength;
    w.U32(static_cast<std::uint32_t>(base.Total()));
    for (int level = 0; level < LevelCount; ++level) {
        for (std::int32_t k = 0; k < base.counts[level]; ++k) {
            w.U32(base.blocks[level][k].bits);
        }
    }
    return Frame(out, static_cast<std::size_t>(w.at - (out + RecordFrameBytes)));
}

std::size_t PutStepRecord(std::uint8_t* out, const StepChange& change, std::int64_t time) {
    ByteWriter w{out + RecordFrameBytes};
    w.U8(StepRecordType);
    w.U8(change.atSavedState ? AtSavedState : 0u);
    w.U16(static_cast<std::uint32_t>(change.takenCount));
    w.U16(static_cast<std::uint32_t>(change.addedCount));
    w.U64(static_cast<std::uint64_t>(time));
    PutEntries(w, change.taken, change.takenCount);
    PutEntries(w, change.added, change.addedCount);
    return Frame(out, static_cast<std::size_t>(w.at - (out + RecordFrameBytes)));
}

bool ReadRecord(File& file, std::uint8_t* payload, std::size_t& size) {
    std::uint8_t frame[RecordFrameBytes];
    if (!ReadFileBytes(file, frame, sizeof frame)) {
        return false;
    }
    ByteReader r{frame, sizeof frame, true};
    const std::uint32_t length = r.U32();
    const std::uint32_t crc = r.U32();
    if (length == 0 || length > MaxRecordPayload || !ReadFileBytes(file, payload, length)) {
        return false;
    }
    if (Crc32(payload, length, Crc32(frame, 4)) != crc) {
        return false;
    }
    size = length;
    return true;
}

bool TakeBeginRecord(const std::uint8_t* payload, std::size_t size, JournalBegin& begin, BlockLists& base) {
    ByteReader r{payload, size, true};
    if (r.U8() != BeginRecordType || r.U8() != JournalVersion) {
        return false;
    }
    const std::uint32_t flags = r.U8();
    r.U8();
    begin.time = static_cast<std::int64_t>(r.U64());
    begin.baseUnsaved = (flags & BaseUnsaved) != 0;
    begin.stamp.known = (flags & StampKnown) != 0;
    begin.stamp.size = r.U64();
    begin.stamp.crc = r.U32();
    const std::uint32_t pathLength = r.U16();
    if (!r.ok || pathLength >= JournalPathCapacity || !r.Bytes(begin.documentPath, pathLength)) {
        return false;
    }
    begin.documentPath[pathLength] = '\0';
    if (std::memchr(begin.documentPath, '\0', pathLength) != nullptr) {
        return false;
    }
    const std::uint32_t count = r.U32();
    if (!r.ok || count > static_cast<std::uint32_t>(MaxModelBlocks) || r.left != 4u * count) {
        return false;
    }
    base.Clear();
    int lastLevel = 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        const Block block{r.U32()};
        // Level by level, as the writer puts them.
        if (block.Level() < lastLevel || !base.Append(block)) {
            return false;
        }
        lastLevel = block.Level();
    }
    return r.ok;
}

bool TakeStepRecord(const std::uint8_t* payload, std::size_t size, JournalStep& step, PlacedBlock* entries,
                    StepChange& change) {
    ByteReader r{payload, size, true};
    if (r.U8() != StepRecordType) {
        return false;
    }
    step.atSavedState = (r.U8() & AtSavedState) != 0;
    const std::uint32_t taken = r.U16();
    const std::uint32_t added = r.U16();
    step.time = static_cast<std::int64_t>(r.U64());
    if (!r.ok || taken > static_cast<std::uint32_t>(MaxModelBlocks) ||
        added > static_cast<std::uint32_t>(MaxModelBlocks) || r.left != StepEntryBytes * (taken + added)) {
        return false;
    }
    for (std::uint32_t i = 0; i < taken + added; ++i) {
        entries[i].block = Block{r.U32()};
        entries[i].position = static_cast<std::uint16_t>(r.U16());
    }
    change = StepChange{entries, static_cast<std::int32_t>(taken), entries + taken, static_cast<std::int32_t>(added),
                        step.atSavedState};
    return r.ok;
}
