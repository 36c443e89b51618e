// The edit journal's file: the model as it stood when the document was last
// opened or saved, then every step since, each record framed and checked so
// that a reader takes every whole record and stops at the first torn or
// damaged one. All numbers are little-endian.
//
//   file      "VIMOJRNL", then records, a Begin record first
//   record    u32 payload length, u32 CRC-32 of the length's four bytes and
//             the payload, the payload
//   Begin     u8 1, u8 version 1, u8 flags, u8 0,
//             i64 time (milliseconds since 1970), u64 size and u32 CRC-32 of
//             the document's file when the base was taken, u16 length of the
//             document's path and its bytes (no NUL; 0: untitled),
//             u32 block count, that many u32 Blocks: level 0 first, each
//             level's blocks in the order of its list
//   Step      u8 2, u8 flags, u16 taken count, u16 added count, i64 time,
//             taken then added blocks, each u32 Block and u16 place in its
//             level's list, in the order the step takes and adds them
//
// Begin flags: BaseUnsaved (no file holds the base: a recovered model) and
// StampKnown (the document's file was read for its size and CRC). Step
// flags: AtSavedState (after the step the model is the one the document's
// file holds again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/model.h"

constexpr char JournalMagic[8] = {'V', 'I', 'M', 'O', 'J', 'R', 'N', 'L'};
constexpr std::uint8_t JournalVersion = 1;

constexpr std::uint8_t BeginRecordType = 1;
constexpr std::uint8_t StepRecordType = 2;

constexpr std::uint8_t BaseUnsaved = 1;
constexpr std::uint8_t StampKnown = 2;
constexpr std::uint8_t AtSavedState = 1;

constexpr std::uint32_t JournalPathCapacity = 1024;  // a document's path with its NUL
constexpr std::int32_t MaxModelBlocks = LevelCount * MaxLevelBlocks;

constexpr std::size_t RecordFrameBytes = 8;
constexpr std::size_t BeginFixedBytes = 26;
constexpr std::size_t StepFixedBytes = 14;
constexpr std::size_t StepEntryBytes = 6;
constexpr std::size_t MaxBeginPayload = BeginFixedBytes + (JournalPathCapacity - 1) + 4 + 4 * MaxModelBlocks;
// A step may take the whole model away and put a whole one in its place.
constexpr std::size_t MaxStepPayload = StepFixedBytes + StepEntryBytes * 2 * MaxModelBlocks;
constexpr std::size_t MaxRecordPayload = MaxStepPayload > MaxBeginPayload ? MaxStepPayload : MaxBeginPayload;

// The document's file as it was when the base was taken.
struct FileStamp {
    bool known;
    std::uint64_t size;
    std::uint32_t crc;

    bool operator==(const FileStamp& other) const {
        return known == other.known && size == other.size && crc == other.crc;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// Little-endian numbers into a buffer that has room for them.
struct ByteWriter {
    std::uint8_t* at;

    void U8(std::uint32_t v) { *at++ = static_cast<std::uint8_t>(v); }
    void U16(std::uint32_t v) {
        U8(v & 0xFFu);
        U8((v >> 8) & 0xFFu);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFFu);
        U16(v >> 16);
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
};

// Little-endian numbers out of size bytes; a read past the end gives 0 and
// clears ok.
struct ByteReader {
    const std::uint8_t* at;
    std::size_t left;
    bool ok;

    std::uint32_t U8() {
        if (left < 1) {
            ok = false;
            return 0;
        }
        --left;
        return *at++;
    }
    std::uint32_t U16() {
        const std::uint32_t low = U8();
        return low | U8() << 8;
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | U16() << 16;
    }
    std::uint64_t U64() {
        const std::uint64_t low = U32();
        return low | static_cast<std::uint64_t>(U32()) << 32;
    }
    bool Bytes(void* out, std::size_t size) {
        if (left < size) {
            ok = false;
            return false;
        }
        std::memcpy(out, at, size);
        at += size;
        left -= size;
        return true;
    }
};
