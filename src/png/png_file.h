// PNG files of the drawing layer's pictures: the container (signature,
// IHDR, PLTE, IDAT and IEND chunks, each with its CRC-32) and the rows with
// their filter bytes are written here; zlib compresses the rows.
//
// A picture of at most 256 colours is written with a palette (colour type
// 3, 8 bits an index, each row filtered by None), any other as 8-bit RGB
// (colour type 2, each row with the filter that the usual heuristic picks:
// the least sum of its bytes taken as signed), the palette's rows compressed
// by runs, the RGB rows by zlib's default. Either way a reader gets back
// exactly the picture's colours. No gamma or other ancillary chunks: the
// pixels are plain sRGB values, as in the BMP files of the same pictures.
//
// Sources: PNG version 1.2, the format's own document on libpng.org
// (under pub/png, version 1.2: chapters 3 "File Structure", 4 on the
// chunks and 6 "Filter Algorithms"), and zlib's manual (zlib.net/manual.html) for deflateInit2
// and the allocator of z_stream.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"

// Where the bytes of a PNG file go, in order.
struct PngOutput {
    // False when the bytes could not be taken; the writer then stops.
    virtual bool Put(const std::uint8_t* bytes, std::size_t size) = 0;

protected:
    ~PngOutput() = default;
};

constexpr std::int32_t MaxPngWidth = 8192;

// The writer and its working memory: zlib's state comes from the fixed
// memory here (z_stream's zalloc and zfree), so writing allocates nothing.
// At about 1.8 MB it is a member of its owner's room (the export room).
struct PngWriter {
    static constexpr std::size_t ZlibMemoryBytes = 512 * 1024;
    static constexpr std::uint32_t ChunkDataBytes = 64 * 1024;
    static constexpr std::uint32_t RowBytes = 1 + 3 * MaxPngWidth;  // the filter byte, then RGB
    static constexpr int PaletteSlots = 1024;                       // open addressing, at most a quarter full
    // A picture of up to this many pixels keeps its indices from the pass
    // that finds its colours; a larger one is read twice.
    static constexpr std::uint32_t KeptIndexBytes = 1024 * 1024;

    // The bitmap (32-bit or 8-bit, at most MaxPngWidth wide) as a PNG file
    // into out. False when the bitmap is none of those, zlib cannot work in
    // its memory, or out refuses bytes.
    bool Write(gfx::Handle bitmap, PngOutput& out);

    // zlib's memory: handed out from the front, taken back whole when a
    // file is done.
    void* Allocate(std::size_t bytes);

    std::uint8_t zlibMemory[ZlibMemoryBytes + 16];  // handed out on 16-byte bounds
    std::size_t zlibUsed;
    // The length, type, data and CRC of the IDAT chunk being filled.
    std::uint8_t chunk[8 + ChunkDataBytes + 4];
    // The colours (0x00RRGGBB) of the row being written.
    std::uint32_t colours[MaxPngWidth];
    // The row being filtered (raw), the one above it, and the candidates
    // of the filters, each with its filter byte.
    std::uint8_t raw[RowBytes];
    std::uint8_t above[RowBytes];
    std::uint8_t filtered[5][RowBytes];
    std::uint8_t indices[KeptIndexBytes];
    // The picture's colours (0x00RRGGBB) when they fit a palette.
    std::uint32_t palette[256];
    int paletteCount;
    std::uint32_t slotColour[PaletteSlots];
    std::int16_t slotIndex[PaletteSlots];  // -1: empty
};
