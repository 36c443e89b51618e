// The software rasteriser under the drawing layer: exact-colour spans,
// lines, polygons and ellipses on a pixel surface of 32 or 8 bits.
//
// Every routine clips once to its surface and writes whole pixels of one
// value; coordinates are expected within +-gfx::MaxCoordinate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"

namespace raster {

// Rows of pixels in picture order: row y (0 at the top) starts at
// origin + y * step, so a bottom-up picture has a negative step. A surface
// may be a rectangle of a larger picture, whose coordinates the shapes drawn
// on it are given in: its first pixel is the picture's pixel (left, top),
// and whatever lies outside it is left alone.
struct Surface {
    std::uint8_t* origin;  // null: a surface without pixels, where nothing is drawn
    std::ptrdiff_t step;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerPixel;  // 4 or 1
    std::int32_t left;
    std::int32_t top;
};

// The surface of a whole picture, or the part of it that lies in clip
// (picture coordinates); a part without pixels when they do not meet.
Surface WholeSurface(std::uint8_t* origin, std::ptrdiff_t step, std::int32_t width, std::int32_t height,
                     std::int32_t bytesPerPixel);
Surface PartOf(const Surface& whole, const gfx::Rect& clip);

// The rows of the ellipse drawn last, kept for the next of the same size:
// a scene's studs share one. Each drawer keeps its own, so that drawers on
// different threads share nothing.
struct EllipseCache {
    static constexpr std::int64_t MaxRows = 256;
    struct Row {
        std::int64_t x0, in0, in1, x1;
    };
    std::int64_t width;  // 0: nothing kept yet
    std::int64_t height;
    Row rows[MaxRows];
};

// What a closed shape is drawn with: fill and outline, each either a pixel
// value or nothing.
struct Paint {
    bool fill;
    std::uint32_t fillPixel;
    bool outline;
    std::uint32_t outlinePixel;
};

// 32-bit pixel value (0x00RRGGBB) of a colour value, flag byte ignored.
inline std::uint32_t PixelOfColour(gfx::Colour colour) {
    const std::uint32_t c = static_cast<std::uint32_t>(colour);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
// Index of the entry of a 256-entry table (0x00RRGGBB) nearest to the colour;
// the lowest index of equally near ones.
std::uint8_t NearestEntry(const std::uint32_t* table, gfx::Colour colour);

void FillRect(const Surface& surface, const gfx::Rect& rect, std::uint32_t pixel);
void DrawPolyline(const Surface& surface, const gfx::Point* points, int count, std::uint32_t pixel);
void DrawPolygon(const Surface& surface, const gfx::Point* points, int count, const Paint& paint);
void DrawEllipse(const Surface& surface, const gfx::Rect& box, const Paint& paint, EllipseCache& cache);

// Which pixels of a 32-bit surface are drawn already, for drawing a run of
// shapes from the last back to the first: one bit per pixel, and for each
// tile of 64 columns x CoverageTileRows rows how many of its words are
// wholly covered, so that whole tiles can be tested at once.
constexpr int CoverageTileRows = 16;
struct Coverage {
    std::uint64_t* words;      // row y's word k: pixels 64 k to 64 k + 63, the lowest bit first
    std::uint8_t* fullWords;   // per tile, rows of tiles from the top
    std::int32_t wordsPerRow;  // also the tiles across
};
// The words and tiles that coverage of a surface of this size takes.
std::size_t CoverageWords(std::int32_t width, std::int32_t height);
std::size_t CoverageTiles(std::int32_t width, std::int32_t height);
// Nothing of the surface covered; words and fullWords must be large enough for it.
void ClearCoverage(const Surface& surface, Coverage& coverage);
// True when every pixel of x0..x1, y0..y1 (inclusive, on the surface) is
// covered: tiles wholly covered are passed at once, the rest word by word.
bool Covered(const Coverage& coverage, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

// The shapes above on a 32-bit surface, each writing only the pixels that
// coverage leaves open and marking every pixel it draws as covered. Within a
// polygon the sides, which lie over the fill, are drawn first.
void FillRect(const Surface& surface, const Coverage& coverage, const gfx::Rect& rect, std::uint32_t pixel);
void DrawPolyline(const Surface& surface, const Coverage& coverage, const gfx::Point* points, int count,
                  std::uint32_t pixel);
void DrawPolygon(const Surface& surface, const Coverage& coverage, const gfx::Point* points, int count,
                 const Paint& paint);
void DrawEllipse(const Surface& surface, const Coverage& coverage, const gfx::Rect& box, const Paint& paint,
                 EllipseCache& cache);

// The outline around a set of pixels: the set is the pixels of a 32-bit
// source inside box whose colour values (red in the low byte) lie from low
// to high, and each band, in order, fills with its pixel every pixel of
// surface within its reach of the set (the centre no farther than reach
// from the centre of one of the set's) that is not in the set. work holds
// OutlineWorkBytes(box, reach) bytes for the widest band's reach; reaches
// are 0 to gfx::MaxOutlineReach. Each row of the source is read once, and
// the work grows with the runs of the set's rows, not with the box.
struct OutlineBand {
    std::int32_t reach;
    std::uint32_t pixel;
};
std::size_t OutlineWorkBytes(const gfx::Rect& box, std::int32_t reach);
void FillAround(const Surface& surface, const Surface& source, const gfx::Rect& box, gfx::Colour low, gfx::Colour high,
                const OutlineBand* bands, int bandCount, void* work);

// Copies width x height pixels from (sourceX, sourceY) of source to (x, y) of
// destination, clipped to both. Between depths the pixels go through the
// colour tables: sourceTable for an 8-bit source, destinationTable (nearest
// entry) for an 8-bit destination.
void CopyPixels(const Surface& destination, const std::uint32_t* destinationTable, std::int32_t x, std::int32_t y,
                std::int32_t width, std::int32_t height, const Surface& source, const std::uint32_t* sourceTable,
                std::int32_t sourceX, std::int32_t sourceY);

}  // namespace raster
