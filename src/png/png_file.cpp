// Writing PNG files: the chunks and the filtered rows, compressed by zlib
// in the writer's own memory.
#include "png/png_file.h"

#include <zlib.h>

#include <cstring>

#include "base/crc32.h"

namespace {

constexpr std::uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::uint8_t ColourTypeRgb = 2;
constexpr std::uint8_t ColourTypePalette = 3;
constexpr int RgbBytes = 3;  // bytes a pixel in RGB rows, the distance the filters look back

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// A chunk whose length, type and data lie at chunk (8 + size bytes),
// closed by its CRC (of the type and the data) in the 4 bytes after them.
bool PutChunk(PngOutput& out, std::uint8_t* chunk, std::uint32_t size) {
    PutBigEndian(chunk, size);
    PutBigEndian(chunk + 8 + size, Crc32(chunk + 4, 4 + std::size_t{size}));
    return out.Put(chunk, 12 + std::size_t{size});
}

// A small chunk of the given type and data.
bool PutSmallChunk(PngOutput& out, const char* type, const std::uint8_t* data, std::uint32_t size) {
    std::uint8_t chunk[12 + 3 * 256];
    std::memcpy(chunk + 4, type, 4);
    if (size > 0) std::memcpy(chunk + 8, data, size);
    return PutChunk(out, chunk, size);
}

voidpf ZlibAllocate(voidpf opaque, uInt items, uInt size) {
    const std::size_t bytes = std::size_t{items} * size;
    if (size != 0 && bytes / size != items) return Z_NULL;
    void* memory = static_cast<PngWriter*>(opaque)->Allocate(bytes);
    return memory != nullptr ? memory : Z_NULL;
}

void ZlibFree(voidpf, voidpf) {}  // the memory comes back whole when the file is done

// The picture's pixels a row at a time from the top.
struct PixelRows {
    gfx::BitmapInfo info;
    const std::uint32_t* table;  // the colours of an 8-bit picture

    // Row y's colours as 0x00RRGGBB.
    void Fetch(std::int32_t y, std::uint32_t* colours) const {
        const std::int32_t stored = info.bottomUp ? info.height - 1 - y : y;
        const std::uint8_t* row = info.bits + static_cast<std::ptrdiff_t>(stored) * info.stride;
        if (info.bitsPerPixel == 8) {
            for (std::int32_t x = 0; x < info.width; ++x) colours[x] = table[row[x]] & 0xFFFFFFu;
            return;
        }
        std::memcpy(colours, row, static_cast<std::size_t>(info.width) * 4);
        for (std::int32_t x = 0; x < info.width; ++x) colours[x] &= 0xFFFFFFu;
    }
};

// Where the run of colour that begins at x ends.
std::int32_t RunEnd(const std::uint32_t* colours, std::int32_t x, std::int32_t width) {
    const std::uint32_t colour = colours[x];
    while (++x < width && colours[x] == colour) {
    }
    return x;
}

std::uint32_t SlotOf(std::uint32_t colour) {
    return (colour * 0x9E3779B1u) >> 22;  // the top 10 bits: PaletteSlots = 1024
}

// The sum of a filtered row's bytes taken as signed, the heuristic that
// picks the filter of an RGB row.
std::uint32_t SignedSum(const std::uint8_t* row, std::uint32_t size) {
    std::uint32_t sum = 0;
    for (std::uint32_t i = 1; i < size; ++i) sum += row[i] < 128 ? row[i] : 256u - row[i];
    return sum;
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// zlib's stream over the writer's IDAT chunk: what it compresses goes into
// the chunk, and each full chunk is written out.
class IdatStream {
public:
    IdatStream(PngWriter& writer, PngOutput& out) : writer_(writer), out_(out), stream_{}, begun_(false) {}
    ~IdatStream() {
        if (begun_) deflateEnd(&stream_);
    }
    IdatStream(const IdatStream&) = delete;
    IdatStream& operator=(const IdatStream&) = delete;

    // Indexed rows of drawn pictures hold long runs of one index, which
    // zlib's run-length strategy finds about four times faster than its
    // default and nearly as small; RGB rows take the default.
    bool Begin(bool indexed) {
        writer_.zlibUsed = 0;
        stream_.zalloc = ZlibAllocate;
        stream_.zfree = ZlibFree;
        stream_.opaque = &writer_;
        begun_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8,
                              indexed ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
        std::memcpy(writer_.chunk + 4, "IDAT", 4);
        Empty();
        return begun_;
    }
    bool Add(const std::uint8_t* bytes, std::uint32_t size) {
        stream_.next_in = const_cast<Bytef*>(bytes);  // zlib's input is not const, but it only reads it
        stream_.avail_in = size;
        while (stream_.avail_in > 0) {
            if (deflate(&stream_, Z_NO_FLUSH) == Z_STREAM_ERROR || !WriteWhenFull()) return false;
        }
        return true;
    }
    bool Finish() {
        for (;;) {
            const int result = deflate(&stream_, Z_FINISH);
            if (result == Z_STREAM_ERROR) return false;
            if (result == Z_STREAM_END) break;
            if (!WriteWhenFull()) return false;
        }
        const std::uint32_t size = PngWriter::ChunkDataBytes - stream_.avail_out;
        return size == 0 || PutChunk(out_, writer_.chunk, size);
    }

private:
    void Empty() {
        stream_.next_out = writer_.chunk + 8;
        stream_.avail_out = PngWriter::ChunkDataBytes;
    }
    bool WriteWhenFull() {
        if (stream_.avail_out > 0) return true;
        if (!PutChunk(out_, writer_.chunk, PngWriter::ChunkDataBytes)) return false;
        Empty();
        return true;
    }

    PngWriter& writer_;
    PngOutput& out_;
    z_stream stream_;
    bool begun_;
};

}  // namespace

void* PngWriter::Allocate(std::size_t bytes) {
    const std::size_t rounded = (bytes + 15) & ~std::size_t{15};
    if (rounded < bytes || rounded > ZlibMemoryBytes - zlibUsed) return nullptr;
    const std::size_t skew = reinterpret_cast<std::uintptr_t>(zlibMemory) & 15u;
    void* memory = zlibMemory + (skew == 0 ? 0 : 16 - skew) + zlibUsed;
    zlibUsed += rounded;
    return memory;
}

namespace {

// The palette index of colour, which joins the palette when it is new;
// -1 when the palette is full.
int IndexOf(PngWriter& w, std::uint32_t colour) {
    std::uint32_t slot = SlotOf(colour);
    while (w.slotIndex[slot] >= 0 && w.slotColour[slot] != colour) slot = (slot + 1) % PngWriter::PaletteSlots;
    if (w.slotIndex[slot] >= 0) return w.slotIndex[slot];
    if (w.paletteCount == 256) return -1;
    w.slotColour[slot] = colour;
    w.slotIndex[slot] = static_cast<std::int16_t>(w.paletteCount);
    w.palette[w.paletteCount] = colour;
    return w.paletteCount++;
}

// The picture's colours into the writer's palette, and, when they fit,
// its indices into keep (null: not kept); false when there are more than 256.
bool CollectPalette(PngWriter& w, const PixelRows& pixels, std::uint8_t* keep) {
    w.paletteCount = 0;
    for (std::int16_t& index : w.slotIndex) index = -1;
    const std::int32_t width = pixels.info.width;
    for (std::int32_t y = 0; y < pixels.info.height; ++y) {
        pixels.Fetch(y, w.colours);
        for (std::int32_t x = 0; x < width;) {
            const std::int32_t end = RunEnd(w.colours, x, width);
            const int index = IndexOf(w, w.colours[x]);
            if (index < 0) return false;
            if (keep != nullptr) {
                std::memset(keep + static_cast<std::size_t>(y) * width + x, index, static_cast<std::size_t>(end - x));
            }
            x = end;
        }
    }
    return true;
}

std::uint8_t PaletteIndex(const PngWriter& w, std::uint32_t colour) {
    std::uint32_t slot = SlotOf(colour);
    while (w.slotColour[slot] != colour) slot = (slot + 1) % PngWriter::PaletteSlots;
    return static_cast<std::uint8_t>(w.slotIndex[slot]);
}

bool PutHeader(PngOutput& out, const gfx::BitmapInfo& info, bool indexed) {
    std::uint8_t header[13];
    PutBigEndian(header, static_cast<std::uint32_t>(info.width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(info.height));
    header[8] = 8;  // bits a sample, or an index
    header[9] = indexed ? ColourTypePalette : ColourTypeRgb;
    header[10] = 0;  // deflate
    header[11] = 0;  // the five filters
    header[12] = 0;  // not interlaced
    return out.Put(Signature, sizeof Signature) && PutSmallChunk(out, "IHDR", header, sizeof header);
}

bool PutPalette(PngOutput& out, const PngWriter& w) {
    std::uint8_t entries[3 * 256];
    for (int k = 0; k < w.paletteCount; ++k) {
        entries[3 * k] = static_cast<std::uint8_t>(w.palette[k] >> 16);
        entries[3 * k + 1] = static_cast<std::uint8_t>(w.palette[k] >> 8);
        entries[3 * k + 2] = static_cast<std::uint8_t>(w.palette[k]);
    }
    return PutSmallChunk(out, "PLTE", entries, static_cast<std::uint32_t>(3 * w.paletteCount));
}

// Row y as palette indices after its filter byte (None).
void IndexRow(PngWriter& w, const PixelRows& pixels, std::int32_t y) {
    const std::int32_t width = pixels.info.width;
    pixels.Fetch(y, w.colours);
    w.raw[0] = 0;
    for (std::int32_t x = 0; x < width;) {
        const std::int32_t end = RunEnd(w.colours, x, width);
        std::memset(w.raw + 1 + x, PaletteIndex(w, w.colours[x]), static_cast<std::size_t>(end - x));
        x = end;
    }
}

// Row y as RGB after room for its filter byte.
void RgbRow(PngWriter& w, const PixelRows& pixels, std::int32_t y) {
    pixels.Fetch(y, w.colours);
    for (std::int32_t x = 0; x < pixels.info.width; ++x) {
        const std::uint32_t colour = w.colours[x];
        std::uint8_t* to = w.raw + 1 + RgbBytes * x;
        to[0] = static_cast<std::uint8_t>(colour >> 16);
        to[1] = static_cast<std::uint8_t>(colour >> 8);
        to[2] = static_cast<std::uint8_t>(colour);
    }
}

// The raw RGB row filtered each of the five ways against the row above
// (zero above the first); the one of the least signed sum.
const std::uint8_t* FilterRow(PngWriter& w, std::uint32_t size) {
    for (int f = 0; f < 5; ++f) w.filtered[f][0] = static_cast<std::uint8_t>(f);
    for (std::uint32_t i = 1; i < size; ++i) {
        const int x = w.raw[i];
        const int a = i > RgbBytes ? w.raw[i - RgbBytes] : 0;
        const int b = w.above[i];
        const int c = i > RgbBytes ? w.above[i - RgbBytes] : 0;
        w.filtered[0][i] = static_cast<std::uint8_t>(x);
        w.filtered[1][i] = static_cast<std::uint8_t>(x - a);
        w.filtered[2][i] = static_cast<std::uint8_t>(x - b);
        w.filtered[3][i] = static_cast<std::uint8_t>(x - (a + b) / 2);
        w.filtered[4][i] = static_cast<std::uint8_t>(x - Paeth(a, b, c));
    }
    int best = 0;
    std::uint32_t least = SignedSum(w.filtered[0], size);
    for (int f = 1; f < 5; ++f) {
        const std::uint32_t sum = SignedSum(w.filtered[f], size);
        if (sum < least) least = sum, best = f;
    }
    std::memcpy(w.above, w.raw, size);
    return w.filtered[best];
}

}  // namespace

bool PngWriter::Write(gfx::Handle bitmap, PngOutput& out) {
    PixelRows pixels{};
    if (bitmap == nullptr || !gfx::GetBitmapInfo(bitmap, pixels.info)) return false;
    const gfx::BitmapInfo& info = pixels.info;
    pixels.table = gfx::GetColourTable(bitmap);
    if ((info.bitsPerPixel != 32 && info.bitsPerPixel != 8) || (info.bitsPerPixel == 8 && pixels.table == nullptr) ||
        info.width < 1 || info.width > MaxPngWidth || info.height < 1) {
        return false;
    }
    const std::uint64_t pixelCount =
        std::uint64_t{static_cast<std::uint32_t>(info.width)} * static_cast<std::uint32_t>(info.height);
    std::uint8_t* kept = pixelCount <= KeptIndexBytes ? indices : nullptr;
    const bool indexed = CollectPalette(*this, pixels, kept);
    if (!PutHeader(out, info, indexed) || (indexed && !PutPalette(out, *this))) return false;
    IdatStream idat(*this, out);
    if (!idat.Begin(indexed)) return false;
    const std::uint32_t rowSize = 1 + static_cast<std::uint32_t>(info.width) * (indexed ? 1 : RgbBytes);
    std::memset(above, 0, rowSize);
    for (std::int32_t y = 0; y < info.height; ++y) {
        const std::uint8_t* row = raw;
        if (indexed && kept != nullptr) {
            raw[0] = 0;
            std::memcpy(raw + 1, kept + static_cast<std::size_t>(y) * info.width, static_cast<std::size_t>(info.width));
        } else if (indexed) {
            IndexRow(*this, pixels, y);
        } else {
            RgbRow(*this, pixels, y);
            row = FilterRow(*this, rowSize);
        }
        if (!idat.Add(row, rowSize)) return false;
    }
    return idat.Finish() && PutSmallChunk(out, "IEND", nullptr, 0);
}
