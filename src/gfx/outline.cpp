// The outline around a set of pixels: the set's rows as runs, a window of
// 2 reach + 1 of them around each row of the outline, each run widened by
// the half width of a disc of radius reach at its distance, and the union
// of the widened runs without the row's own runs filled.
#include <algorithm>
#include <cstring>

#include "gfx/raster.h"

namespace raster {

namespace {

struct Run {
    std::int32_t left;
    std::int32_t right;  // exclusive
};

// Whether a 32-bit pixel's colour value (its red and blue bytes change
// places) lies from low to high.
inline bool InRange(const std::uint8_t* at, gfx::Colour low, gfx::Colour high) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, at, 4);
    const auto colour = static_cast<gfx::Colour>(PixelOfColour(static_cast<gfx::Colour>(pixel)));
    return colour >= low && colour <= high;
}

// The runs of source row y within [x0, x1) whose colour values lie from low
// to high. Eight pixels at a time are tested at once, and passed at once
// where all lie on the side the run so far is on.
std::int32_t FindRuns(const Surface& source, std::int32_t y, std::int32_t x0, std::int32_t x1, gfx::Colour low,
                      gfx::Colour high, Run* runs) {
    const std::uint8_t* row = source.origin + (y - source.top) * source.step + std::ptrdiff_t{x0 - source.left} * 4;
    std::int32_t count = 0;
    bool inside = false;
    std::int32_t x = x0;
    auto take = [&](bool in) {
        if (in == inside) return;
        if (in) {
            runs[count].left = x;
        } else {
            runs[count++].right = x;
        }
        inside = in;
    };
    for (; x + 8 <= x1; row += 32) {
        unsigned bits = 0;
        for (int k = 0; k < 8; ++k) bits |= static_cast<unsigned>(InRange(row + 4 * k, low, high)) << k;
        if (bits == (inside ? 0xFFu : 0u)) {
            x += 8;
            continue;
        }
        for (int k = 0; k < 8; ++k, ++x) take((bits >> k & 1u) != 0);
    }
    for (; x < x1; ++x, row += 4) take(InRange(row, low, high));
    if (inside) runs[count++].right = x1;
    return count;
}

// The part of box that the source has pixels for.
gfx::Rect SourceArea(const Surface& source, const gfx::Rect& box) {
    return box.Intersected(gfx::Rect{source.left, source.top, source.left + source.width, source.top + source.height});
}

std::int32_t RunCapacity(const gfx::Rect& area) { return (area.right - area.left) / 2 + 1; }

// The rows of the set around the outline's row y, read as the window moves
// down: row r's runs in slot (r - top) mod span.
struct RunWindow {
    Run* runs;
    std::int32_t* counts;
    std::int32_t capacity;
    std::int32_t span;
    std::int32_t top;

    Run* Of(std::int32_t row) const { return runs + std::ptrdiff_t{(row - top) % span} * capacity; }
    std::int32_t& CountOf(std::int32_t row) const { return counts[(row - top) % span]; }
};

// Fills [x0, x1) of row y but for the row's own runs, from own on.
void FillBetween(const Surface& surface, std::int32_t y, std::int32_t x0, std::int32_t x1, const Run* own,
                 std::int32_t ownCount, std::int32_t& next, std::uint32_t pixel) {
    while (next < ownCount && own[next].right <= x0) ++next;
    std::int32_t x = x0;
    for (; next < ownCount && own[next].left < x1; ++next) {
        if (own[next].left > x) FillRect(surface, gfx::Rect{x, y, own[next].left, y + 1}, pixel);
        x = own[next].right;
    }
    if (x < x1) FillRect(surface, gfx::Rect{x, y, x1, y + 1}, pixel);
}

// The runs of one row of the window, dy rows from the row being filled.
struct RowRuns {
    const Run* runs;
    std::int32_t count;
    std::int32_t dy;
};

// Fills row y of one band: the union of the window's runs, each widened by
// the band's half width at its row's distance, but for the row's own runs.
// widened has room for every run of the window.
void FillRowOfBand(const Surface& surface, std::int32_t y, const RowRuns* rows, int rowCount, const RowRuns& own,
                   std::int32_t reach, const std::int32_t* halfWidth, std::uint32_t pixel, Run* widened) {
    std::int32_t count = 0;
    for (int k = 0; k < rowCount; ++k) {
        if (rows[k].dy > reach) continue;
        const std::int32_t w = halfWidth[rows[k].dy];
        for (std::int32_t r = 0; r < rows[k].count; ++r) {
            widened[count++] = Run{rows[k].runs[r].left - w, rows[k].runs[r].right + w};
        }
    }
    std::sort(widened, widened + count, [](const Run& a, const Run& b) { return a.left < b.left; });
    std::int32_t ownNext = 0;
    for (std::int32_t k = 0; k < count;) {
        const std::int32_t from = widened[k].left;
        std::int32_t to = widened[k].right;
        for (++k; k < count && widened[k].left <= to; ++k) to = widened[k].right > to ? widened[k].right : to;
        FillBetween(surface, y, from, to, own.runs, own.count, ownNext, pixel);
    }
}

}  // namespace

std::size_t OutlineWorkBytes(const gfx::Rect& box, std::int32_t reach) {
    if (box.IsEmpty() || reach < 0) return 0;
    // The window's runs, the count of each of its rows, and room for the
    // runs of the window widened.
    const std::size_t span = 2 * static_cast<std::size_t>(reach) + 1;
    return 2 * span * static_cast<std::size_t>(RunCapacity(box)) * sizeof(Run) + span * sizeof(std::int32_t);
}

void FillAround(const Surface& surface, const Surface& source, const gfx::Rect& box, gfx::Colour low, gfx::Colour high,
                const OutlineBand* bands, int bandCount, void* work) {
    const gfx::Rect area = SourceArea(source, box);
    std::int32_t reach = -1;  // the widest band's
    for (int b = 0; b < bandCount; ++b) reach = bands[b].reach > reach ? bands[b].reach : reach;
    if (area.IsEmpty() || surface.origin == nullptr || source.origin == nullptr || source.bytesPerPixel != 4 ||
        bandCount < 1 || bandCount > gfx::MaxOutlineBands || reach > gfx::MaxOutlineReach || work == nullptr) {
        return;
    }
    for (int b = 0; b < bandCount; ++b) {
        if (bands[b].reach < 0) return;
    }
    const std::int32_t span = 2 * reach + 1;
    const std::int32_t capacity = RunCapacity(area);
    Run* const runs = static_cast<Run*>(work);
    Run* const widened = runs + std::ptrdiff_t{span} * capacity;
    const RunWindow window{runs, reinterpret_cast<std::int32_t*>(widened + std::ptrdiff_t{span} * capacity), capacity,
                           span, area.top};
    // How far each band's disc reaches across, dy rows from its centre.
    std::int32_t halfWidth[gfx::MaxOutlineBands][gfx::MaxOutlineReach + 1];
    for (int b = 0; b < bandCount; ++b) {
        const std::int32_t r = bands[b].reach;
        for (std::int32_t dy = 0, w = r; dy <= r; ++dy) {
            while (w * w > r * r - dy * dy) --w;
            halfWidth[b][dy] = w;
        }
    }
    // The rows the outline can reach on the surface.
    const std::int32_t first = area.top - reach > surface.top ? area.top - reach : surface.top;
    const std::int32_t end =
        area.bottom + reach < surface.top + surface.height ? area.bottom + reach : surface.top + surface.height;
    std::int32_t read = first - reach > area.top ? first - reach : area.top;  // the next source row to read
    for (std::int32_t y = first; y < end; ++y) {
        for (; read < area.bottom && read <= y + reach; ++read) {
            window.CountOf(read) = FindRuns(source, read, area.left, area.right, low, high, window.Of(read));
        }
        // The rows of the window around y: their runs and how far each is from y.
        RowRuns rows[2 * gfx::MaxOutlineReach + 1];
        int rowCount = 0;
        const std::int32_t r0 = y - reach > area.top ? y - reach : area.top;
        const std::int32_t r1 = y + reach < area.bottom - 1 ? y + reach : area.bottom - 1;
        for (std::int32_t r = r0; r <= r1; ++r) {
            if (window.CountOf(r) > 0)
                rows[rowCount++] = RowRuns{window.Of(r), window.CountOf(r), r > y ? r - y : y - r};
        }
        const bool hasOwn = y >= area.top && y < area.bottom;
        const RowRuns own{hasOwn ? window.Of(y) : nullptr, hasOwn ? window.CountOf(y) : 0, 0};
        for (int b = 0; b < bandCount; ++b) {
            FillRowOfBand(surface, y, rows, rowCount, own, bands[b].reach, halfWidth[b], bands[b].pixel, widened);
        }
    }
}

}  // namespace raster
