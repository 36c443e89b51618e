// The rasteriser: spans filled row by row, lines stepped along their major
// axis, polygons by an edge table walked one scan line at a time, ellipses
// by the span of each row. Exact integer arithmetic throughout, so that a
// shape's pixels do not depend on the order of its points.
//
// Every routine writes through a writer: Direct stores into the surface,
// Masked only into the pixels that a coverage mask leaves open, marking
// them covered. The same routine thus draws a shape either way.
#include "gfx/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace raster {
namespace {

using std::int64_t;
using std::uint32_t;
using std::uint64_t;

template <typename P>
P* Row(const Surface& s, int64_t y) {
    return reinterpret_cast<P*>(s.origin + static_cast<std::ptrdiff_t>(y) * s.step);
}

// Stores count copies of a 32-bit pixel from at onward, four at a time: the
// runs of a scene's shapes are short, and a plain loop spends more on its
// start and end than on the stores.
inline void StorePixels(uint32_t* at, int64_t count, uint32_t pixel) {
    const uint32_t four[4] = {pixel, pixel, pixel, pixel};
    for (; count >= 4; count -= 4, at += 4) std::memcpy(at, four, sizeof four);
    if (count & 2) {
        std::memcpy(at, four, 2 * sizeof pixel);
        at += 2;
    }
    if (count & 1) *at = pixel;
}

inline void StorePixels(std::uint8_t* at, int64_t count, std::uint8_t pixel) {
    std::memset(at, pixel, static_cast<std::size_t>(count));
}

// The place of the lowest set bit of a word that is not 0.
inline int LowestBit(uint64_t word) {
    static const std::uint8_t places[64] = {0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,
                                            62, 55, 59, 36, 53, 51, 43, 22, 45, 39, 33, 30, 24, 18, 12, 5,
                                            63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21, 44, 32, 23, 11,
                                            46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    return places[((word & (0 - word)) * 0x03F79D71B4CB0A89u) >> 58];
}

// Stores the pixel into the pixels of a word's 64 whose bits are set in
// open, a run of neighbours at a time.
inline void StoreOpen(uint32_t* pixels, uint64_t open, uint32_t pixel) {
    while (open != 0) {
        const int start = LowestBit(open);
        const uint64_t fromStart = open >> start;  // the run begins at bit 0
        const int end = fromStart == ~uint64_t{0} ? 64 : start + LowestBit(~fromStart);
        StorePixels(pixels + start, end - start, pixel);
        open = end == 64 ? 0 : open & (~uint64_t{0} << end);
    }
}

// Writes straight into a surface of P pixels. Rows are where spans go;
// a walk is the place of a line's pixel, moved one step at a time either
// straight along the line's major axis or diagonally.
template <typename P>
class Direct {
public:
    using Pixel = P;
    struct Row {
        std::uint8_t* at;
    };
    struct Walk {
        std::ptrdiff_t at;  // from the origin
        std::ptrdiff_t straight;
        std::ptrdiff_t diagonal;
    };

    explicit Direct(const Surface& s) : surface(s) {}

    Row RowAt(int64_t y) const { return Row{surface.origin + static_cast<std::ptrdiff_t>(y) * surface.step}; }
    void Down(Row& row) const { row.at += surface.step; }
    // Fills x0 <= x < x1 of a row, already clipped to the surface.
    void Span(const Row& row, int64_t x0, int64_t x1, P pixel) const {
        StorePixels(reinterpret_cast<P*>(row.at) + x0, x1 - x0, pixel);
    }

    // A walk from pixel (x, y); a straight step moves by (sx, sy), a diagonal one by (dx, dy).
    Walk WalkFrom(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t dx, int64_t dy) const {
        const std::ptrdiff_t step = surface.step, size = sizeof(P);
        return Walk{static_cast<std::ptrdiff_t>(x * size + y * step),
                    static_cast<std::ptrdiff_t>(sx * size + sy * step),
                    static_cast<std::ptrdiff_t>(dx * size + dy * step)};
    }
    void Put(const Walk& w, P value) const { *reinterpret_cast<P*>(surface.origin + w.at) = value; }
    static void Move(Walk& w, bool diagonal) { w.at += diagonal ? w.diagonal : w.straight; }

    static constexpr bool Backward = false;
    Surface surface;
};

// Writes into the pixels of a 32-bit surface that coverage leaves open and
// marks every pixel it is asked to write as covered. Spans work a mask word
// (64 pixels) at a time: a word whose pixels of the span are all covered is
// passed, one with all of them open stored as one run, any other run by run.
class Masked {
public:
    using Pixel = uint32_t;
    struct Row {
        uint32_t* pixels;
        uint64_t* words;
        int64_t y;
    };
    struct Walk {
        std::ptrdiff_t at;  // bytes from the origin
        int64_t bit;        // bits from the first word
        std::ptrdiff_t straight;
        std::ptrdiff_t diagonal;
        int64_t straightBits;
        int64_t diagonalBits;
    };

    Masked(const Surface& s, const Coverage& c) : surface(s), coverage_(c) {}

    Row RowAt(int64_t y) const {
        return Row{raster::Row<uint32_t>(surface, y), coverage_.words + y * coverage_.wordsPerRow, y};
    }
    void Down(Row& row) const {
        row.pixels = reinterpret_cast<uint32_t*>(reinterpret_cast<std::uint8_t*>(row.pixels) + surface.step);
        row.words += coverage_.wordsPerRow;
        ++row.y;
    }
    void Span(const Row& row, int64_t x0, int64_t x1, uint32_t pixel) const {
        while (x0 < x1) {
            const int64_t k = x0 >> 6;
            const int64_t end = std::min(x1, (k + 1) << 6);
            const int count = static_cast<int>(end - x0);
            const uint64_t bits = (~uint64_t{0} << (x0 & 63)) & (~uint64_t{0} >> (63 - ((end - 1) & 63)));
            uint64_t& word = row.words[k];
            const uint64_t open = bits & ~word;
            if (open == bits) {
                StorePixels(row.pixels + x0, count, pixel);
            } else if (open != 0) {
                StoreOpen(row.pixels + (k << 6), open, pixel);
            }
            if (open != 0) {
                word |= bits;
                if (word == ~uint64_t{0}) CountFull(row.y, k);
            }
            x0 = end;
        }
    }

    Walk WalkFrom(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t dx, int64_t dy) const {
        const std::ptrdiff_t step = surface.step;
        const int64_t rowBits = int64_t{coverage_.wordsPerRow} * 64;
        return Walk{static_cast<std::ptrdiff_t>(x * 4 + y * step),
                    x + y * rowBits,
                    static_cast<std::ptrdiff_t>(sx * 4 + sy * step),
                    static_cast<std::ptrdiff_t>(dx * 4 + dy * step),
                    sx + sy * rowBits,
                    dx + dy * rowBits};
    }
    void Put(const Walk& w, uint32_t value) const {
        const int64_t k = w.bit >> 6;
        uint64_t& word = coverage_.words[k];
        const uint64_t bit = uint64_t{1} << (w.bit & 63);
        if ((word & bit) != 0) return;
        *reinterpret_cast<uint32_t*>(surface.origin + w.at) = value;
        word |= bit;
        if (word == ~uint64_t{0}) CountFull(k / coverage_.wordsPerRow, k % coverage_.wordsPerRow);
    }
    static void Move(Walk& w, bool diagonal) {
        w.at += diagonal ? w.diagonal : w.straight;
        w.bit += diagonal ? w.diagonalBits : w.straightBits;
    }

    // Shapes are drawn from the last back to the first, so within one shape
    // too what lies on top is drawn first.
    static constexpr bool Backward = true;
    Surface surface;

private:
    // Counts word k of row y, now wholly covered, towards its tile.
    void CountFull(int64_t y, int64_t k) const {
        ++coverage_.fullWords[(y / CoverageTileRows) * coverage_.wordsPerRow + k];
    }

    Coverage coverage_;
};

// Fills x0 <= x < x1 of a row on the surface, clipped left and right.
template <typename W>
inline void ClippedSpan(const W& w, const typename W::Row& row, int64_t x0, int64_t x1, typename W::Pixel pixel) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, w.surface.width);
    if (x0 < x1) w.Span(row, x0, x1, pixel);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The corner after corner i of a closed outline of count corners.
inline int Next(int i, int count) { return i + 1 == count ? 0 : i + 1; }

int64_t ClampedCoordinate(std::int32_t v) {
    return std::min<int64_t>(std::max<int64_t>(v, -gfx::MaxCoordinate), gfx::MaxCoordinate);
}

// A line in the frame of its major axis: step i = 0..dm lands on major
// m0 + i and minor n0 + floor((2 i dn + dm) / (2 dm)), the nearest pixel with
// ties upward. Steps lo <= i < hi are drawn.
struct LineSteps {
    bool xMajor;
    int64_t m0, n0, dm, dn;
    int64_t lo, hi;
};

// Keeps the steps whose pixels lie on the surface; false when none do.
bool ClipSteps(LineSteps& l, int64_t majorLimit, int64_t minorLimit) {
    const int64_t den = 2 * l.dm;
    if (l.m0 >= 0 && l.m0 + l.dm < majorLimit && std::min(l.n0, l.n0 + l.dn) >= 0 &&
        std::max(l.n0, l.n0 + l.dn) < minorLimit) {
        return true;  // wholly on the surface
    }
    l.lo = std::max(l.lo, -l.m0);
    l.hi = std::min(l.hi, majorLimit - l.m0);
    if (l.dn > 0) {
        l.lo = std::max(l.lo, CeilDiv(-l.n0 * den - l.dm, 2 * l.dn));
        l.hi = std::min(l.hi, CeilDiv((minorLimit - l.n0) * den - l.dm, 2 * l.dn));
    } else if (l.dn < 0) {
        l.lo = std::max(l.lo, FloorDiv(l.dm - (minorLimit - l.n0) * den, -2 * l.dn) + 1);
        l.hi = std::min(l.hi, FloorDiv(l.dm + l.n0 * den, -2 * l.dn) + 1);
    } else if (l.n0 < 0 || l.n0 >= minorLimit) {
        return false;
    }
    return l.lo < l.hi;
}

template <typename W>
void WalkSteps(const W& writer, const LineSteps& l, typename W::Pixel value) {
    const W w = writer;  // a local copy, which the stores cannot change
    const int64_t den = 2 * l.dm;
    const int64_t e = 2 * l.lo * l.dn + l.dm;
    // Unclipped, lo is 0 or 1, and e then lies in -dm..3 dm: no division.
    const int64_t q = l.lo <= 1 ? int64_t{e >= den} - int64_t{e < 0} : FloorDiv(e, den);
    int64_t r = e - q * den;  // 0 <= r < den: how far the minor coordinate is past its pixel
    const int64_t m = l.m0 + l.lo, n = l.n0 + q, turn = l.dn > 0 ? 1 : -1;
    typename W::Walk at = l.xMajor ? w.WalkFrom(m, n, 1, 0, 1, turn) : w.WalkFrom(n, m, 0, 1, turn, 1);
    if (l.dn == 0) {  // straight across or straight down
        for (int64_t i = l.lo; i < l.hi; ++i, W::Move(at, false)) w.Put(at, value);
        return;
    }
    // Branch-free steps: the minor coordinate moves whenever r leaves
    // 0..den - 1. Selections rather than masks keep the chain from one
    // step's r to the next short.
    const int64_t rise = l.dn > 0 ? 2 * l.dn - den : 2 * l.dn;  // both <= 0
    const bool movesWhenUnder = l.dn < 0;
    for (int64_t i = l.lo; i < l.hi; ++i) {
        w.Put(at, value);
        r += rise;
        const bool under = r < 0;
        r = under ? r + den : r;
        W::Move(at, under == movesWhenUnder);
    }
}

template <typename W>
void LineOf(const W& w, int64_t ax, int64_t ay, int64_t bx, int64_t by, typename W::Pixel value) {
    const int64_t dx = bx - ax, dy = by - ay;
    if (dx == 0 && dy == 0) return;
    // Step from the end with the smaller major coordinate, so that a line
    // and its reverse cover the same pixels; the original end is left out.
    LineSteps l;
    l.xMajor = std::llabs(dx) >= std::llabs(dy);
    const bool reversed = l.xMajor ? dx < 0 : dy < 0;
    l.m0 = l.xMajor ? (reversed ? bx : ax) : (reversed ? by : ay);
    l.n0 = l.xMajor ? (reversed ? by : ay) : (reversed ? bx : ax);
    l.dm = l.xMajor ? std::llabs(dx) : std::llabs(dy);
    l.dn = (l.xMajor ? dy : dx) * (reversed ? -1 : 1);
    l.lo = reversed ? 1 : 0;
    l.hi = reversed ? l.dm + 1 : l.dm;
    const Surface& s = w.surface;
    if (ClipSteps(l, l.xMajor ? s.width : s.height, l.xMajor ? s.height : s.width)) WalkSteps(w, l, value);
}

template <typename W>
void PolylineOf(const W& w, const gfx::Point* points, int count, std::uint32_t pixel) {
    const auto value = static_cast<typename W::Pixel>(pixel);
    for (int i = 0; i + 1 < count; ++i) {
        LineOf(w, ClampedCoordinate(points[i].x), ClampedCoordinate(points[i].y), ClampedCoordinate(points[i + 1].x),
               ClampedCoordinate(points[i + 1].y), value);
    }
}

// One side of a polygon for the scan-line walk: x is the ceiling of the
// exact crossing, kept as x = ceil(num / dy) with remainder r = x dy - num.
struct Edge {
    int64_t yBottom;  // excluded
    int64_t x;
    int64_t r;
    int64_t dy;
    int64_t stepX;  // floor(dx / dy)
    int64_t stepR;  // dx - stepX dy
};

// The side from (ax, ay) down to (bx, by), ay < by, at row start.
Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t start) {
    Edge e;
    e.yBottom = by;
    e.dy = by - ay;
    const int64_t dx = bx - ax;
    // Steep sides, the vertical ones among them, need no division.
    e.stepX = dx >= 0 ? (dx < e.dy ? 0 : FloorDiv(dx, e.dy)) : (dx >= -e.dy ? -1 : FloorDiv(dx, e.dy));
    e.stepR = dx - e.stepX * e.dy;
    const int64_t num = (start - ay) * (bx - ax);
    const int64_t c = num == 0 ? 0 : CeilDiv(num, e.dy);
    e.x = ax + c;
    e.r = c * e.dy - num;
    return e;
}

inline void Step(Edge& e) {
    e.r -= e.stepR;
    const int64_t under = -static_cast<int64_t>(e.r < 0);  // all ones when r fell below 0
    e.r += e.dy & under;
    e.x += e.stepX - under;
}

// The corners of a polygon held within range, with the rows it covers.
struct Outline {
    int64_t x[gfx::MaxPolygonPoints];
    int64_t y[gfx::MaxPolygonPoints];
    int count;
    int top;       // a corner with the least y
    int64_t left;  // the least and greatest x of the corners
    int64_t right;
    int64_t y0;  // the rows to fill, clipped to the surface
    int64_t y1;
};

// True when the sides go down, then up, once around: every row then
// crosses exactly two sides.
bool IsMonotone(const Outline& o) {
    int changes = 0, first = 0, last = 0;
    for (int i = 0; i < o.count; ++i) {
        const int64_t dy = o.y[Next(i, o.count)] - o.y[i];
        if (dy == 0) continue;
        const int sign = dy > 0 ? 1 : -1;
        if (first == 0) first = sign;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    if (last != first) ++changes;
    return changes == 2;
}

// Walks a chain of sides from corner v by step (+1 or -1) to the side that
// spans row y; false when the chain turns up first.
bool SideAt(const Outline& o, int& v, int step, int64_t y, Edge& e) {
    for (int walked = 0; walked < o.count; ++walked) {
        const int w = step > 0 ? Next(v, o.count) : (v == 0 ? o.count - 1 : v - 1);
        if (o.y[w] < o.y[v]) return false;
        if (o.y[v] <= y && y < o.y[w]) {
            e = MakeEdge(o.x[v], o.y[v], o.x[w], o.y[w], y);
            return true;
        }
        v = w;
    }
    return false;
}

// How a row's span between the chains is kept on the surface: not at all
// when the polygon lies within the surface's columns.
struct Unclipped {
    static void Limit(int64_t&, int64_t&, int64_t) {}
};
struct Clipped {
    static void Limit(int64_t& x0, int64_t& x1, int64_t width) {
        x0 = std::max<int64_t>(x0, 0);
        x1 = std::min(x1, width);
    }
};

// Fills rows rows from row on between two sides that span them all, and
// moves row past them. The sides and the writer are stepped in copies that
// can stay in registers.
template <typename W, typename Clip>
void FillRows(const W& writer, typename W::Row& row, int64_t rows, Edge& sideA, Edge& sideB, typename W::Pixel pixel) {
    const W w = writer;
    Edge ea = sideA, eb = sideB;
    typename W::Row at = row;
    const int64_t width = w.surface.width;
    for (; rows > 0; --rows, w.Down(at)) {
        // The chains may cross in a polygon that crosses itself; the span runs between them.
        int64_t x0 = std::min(ea.x, eb.x), x1 = std::max(ea.x, eb.x);
        Clip::Limit(x0, x1, width);
        if (x0 < x1) w.Span(at, x0, x1, pixel);
        Step(ea);
        Step(eb);
    }
    sideA = ea;
    sideB = eb;
    row = at;
}

// A polygon that every row crosses twice: two chains of sides from the top,
// filled a run of rows at a time up to the next corner of either chain.
template <typename W>
void FillMonotoneOf(const W& w, const Outline& o, typename W::Pixel pixel) {
    int a = o.top, b = o.top;
    Edge ea, eb;
    if (!SideAt(o, a, 1, o.y0, ea) || !SideAt(o, b, -1, o.y0, eb)) return;
    const bool inside = o.left >= 0 && o.right <= w.surface.width;
    typename W::Row row = w.RowAt(o.y0);
    for (int64_t y = o.y0;;) {
        const int64_t end = std::min({ea.yBottom, eb.yBottom, o.y1});  // > y: both sides span row y
        if (inside) {
            FillRows<W, Unclipped>(w, row, end - y, ea, eb, pixel);
        } else {
            FillRows<W, Clipped>(w, row, end - y, ea, eb, pixel);
        }
        y = end;
        if (y >= o.y1) return;
        if (y >= ea.yBottom && !SideAt(o, a, 1, y, ea)) return;
        if (y >= eb.yBottom && !SideAt(o, b, -1, y, eb)) return;
    }
}

// Any polygon: all sides that span a row, crossings sorted, filled in pairs.
template <typename W>
void FillAlternate(const W& w, const Outline& o, typename W::Pixel pixel) {
    Edge edges[gfx::MaxPolygonPoints];
    int64_t tops[gfx::MaxPolygonPoints];
    int n = 0;
    for (int i = 0; i < o.count; ++i) {
        const int j = Next(i, o.count);
        if (o.y[i] == o.y[j]) continue;
        const int u = o.y[i] < o.y[j] ? i : j, d = u == i ? j : i;
        tops[n] = o.y[u];
        edges[n++] = MakeEdge(o.x[u], o.y[u], o.x[d], o.y[d], std::max(o.y[u], o.y0));
    }
    int64_t xs[gfx::MaxPolygonPoints];
    typename W::Row row = w.RowAt(o.y0);
    for (int64_t y = o.y0; y < o.y1; ++y, w.Down(row)) {
        int crossings = 0;
        for (int i = 0; i < n; ++i) {
            Edge& e = edges[i];
            if (y < tops[i] || y >= e.yBottom) continue;
            int k = crossings++;  // insertion into the sorted crossings
            while (k > 0 && xs[k - 1] > e.x) {
                xs[k] = xs[k - 1];
                --k;
            }
            xs[k] = e.x;
            Step(e);
        }
        for (int k = 0; k + 1 < crossings; k += 2) ClippedSpan(w, row, xs[k], xs[k + 1], pixel);
    }
}

// The corners held within range, with the rows to fill.
void MakeOutline(const Surface& s, const gfx::Point* points, int count, Outline& o) {
    o.count = count;
    o.top = 0;
    o.x[0] = ClampedCoordinate(points[0].x);
    o.y[0] = ClampedCoordinate(points[0].y);
    int64_t bottom = o.y[0];
    o.left = o.right = o.x[0];
    for (int i = 1; i < count; ++i) {
        o.x[i] = ClampedCoordinate(points[i].x);
        o.y[i] = ClampedCoordinate(points[i].y);
        if (o.y[i] < o.y[o.top]) o.top = i;
        bottom = std::max(bottom, o.y[i]);
        o.left = std::min(o.left, o.x[i]);
        o.right = std::max(o.right, o.x[i]);
    }
    o.y0 = std::max<int64_t>(o.y[o.top], 0);
    o.y1 = std::min<int64_t>(bottom, s.height);
}

template <typename W>
void FillInterior(const W& w, const Outline& o, typename W::Pixel pixel) {
    if (o.y0 >= o.y1) return;
    if (IsMonotone(o)) {
        FillMonotoneOf(w, o, pixel);
    } else {
        FillAlternate(w, o, pixel);
    }
}

// The sides of a polygon, each a line without its end corner.
template <typename W>
void DrawSidesOf(const W& w, const Outline& o, typename W::Pixel value) {
    for (int i = 0; i < o.count; ++i) {
        const int j = Next(i, o.count);
        LineOf(w, o.x[i], o.y[i], o.x[j], o.y[j], value);
    }
}

// The fill, then the sides over it with the pen.
template <typename W>
void PolygonOf(const W& w, const gfx::Point* points, int count, const Paint& paint) {
    if (count < 2 || count > gfx::MaxPolygonPoints) return;
    if (!paint.fill && !paint.outline) return;
    Outline o;
    MakeOutline(w.surface, points, count, o);
    const auto fillPixel = static_cast<typename W::Pixel>(paint.fillPixel);
    const auto outlinePixel = static_cast<typename W::Pixel>(paint.outlinePixel);
    if (W::Backward && paint.outline) DrawSidesOf(w, o, outlinePixel);
    if (paint.fill) FillInterior(w, o, fillPixel);
    if (!W::Backward && paint.outline) DrawSidesOf(w, o, outlinePixel);
}

// The pixels x0 <= x < x1 of the rows of the ellipse in the box l..r, t..b:
// those whose centres lie in the ellipse inscribed in the box, found in
// doubled coordinates X = 2x + 1 - (l + r), Y = 2y + 1 - (t + b).
struct Span {
    int64_t x0;
    int64_t x1;
};

class EllipseRows {
public:
    EllipseRows(int64_t l, int64_t t, int64_t r, int64_t b)
        : l_(l), t_(t), r_(r), b_(b), w_(r - l), h_(b - t), exact_(w_ <= (1 << 15) && h_ <= (1 << 15)), m_(-1) {}

    // Rows are asked for in order, one after the other; the reach of the
    // last row is where the search for the next one starts.
    Span Row(int64_t y) {
        if (y < t_ || y >= b_) return Span{0, 0};
        const int64_t yy = 2 * y + 1 - (t_ + b_);
        int64_t m;  // the largest |X| with X^2 h^2 + Y^2 w^2 <= w^2 h^2
        if (exact_) {
            const int64_t limit = w_ * w_ * (h_ * h_ - yy * yy);
            if (m_ < 0) m_ = Estimate(yy);
            while (m_ > 0 && m_ * m_ * h_ * h_ > limit) --m_;
            while ((m_ + 1) * (m_ + 1) * h_ * h_ <= limit) ++m_;
            m = m_;
        } else {
            m = Estimate(yy);
        }
        if (((m ^ (w_ - 1)) & 1) != 0) --m;  // X runs over the values of w - 1's parity
        // The middle rows reach both sides of the box and every row holds at
        // least its middle pixels, so that even a flat or narrow ellipse
        // touches all four sides of its box.
        if (yy >= -1 && yy <= 1) m = w_ - 1;
        if (m < 0) m = (w_ - 1) & 1;
        return Span{(l_ + r_ - 1 - m) / 2, (l_ + r_ - 1 + m) / 2 + 1};
    }

private:
    int64_t Estimate(int64_t yy) const {
        const double f = static_cast<double>(yy) / static_cast<double>(h_);
        return static_cast<int64_t>(static_cast<double>(w_) * std::sqrt(std::max(0.0, 1.0 - f * f)));
    }

    int64_t l_, t_, r_, b_, w_, h_;
    bool exact_;
    int64_t m_;
};

// What one row of an ellipse draws, from its box's left side: outline at
// x0 <= x < in0 and in1 <= x < x1, the inside at in0 <= x < in1.
struct EllipseRow {
    int64_t x0, in0, in1, x1;
};

// A pixel is on the outline when one of its four neighbours is not in the ellipse.
EllipseRow PlanRow(Span up, Span row, Span down) {
    const EllipseRow allOutline{row.x0, row.x1, row.x1, row.x1};
    if (up.x0 >= up.x1 || down.x0 >= down.x1) return allOutline;
    const int64_t in0 = std::max({row.x0 + 1, up.x0, down.x0});
    const int64_t in1 = std::min({row.x1 - 1, up.x1, down.x1});
    return in0 >= in1 ? allOutline : EllipseRow{row.x0, in0, in1, row.x1};
}

// The ring and the inside of a row do not overlap, so their order does not matter.
template <typename W>
void DrawEllipseRow(const W& w, const typename W::Row& at, int64_t left, const EllipseRow& row, const Paint& paint) {
    const auto fillPixel = static_cast<typename W::Pixel>(paint.fillPixel);
    const auto outlinePixel = static_cast<typename W::Pixel>(paint.outlinePixel);
    if (!paint.outline) {
        ClippedSpan(w, at, left + row.x0, left + row.x1, fillPixel);
        return;
    }
    ClippedSpan(w, at, left + row.x0, left + row.in0, outlinePixel);
    if (paint.fill) ClippedSpan(w, at, left + row.in0, left + row.in1, fillPixel);
    ClippedSpan(w, at, left + row.in1, left + row.x1, outlinePixel);
}

// The rows of the last ellipse size drawn, when it is low enough to keep:
// a row's spans depend only on the box's size, and a scene's studs share one.
struct EllipseTable {
    static constexpr int64_t MaxRows = 256;
    int64_t width;  // 0: nothing kept yet
    int64_t height;
    EllipseRow rows[MaxRows];
};

EllipseTable ellipseTable;

const EllipseTable& TableFor(int64_t width, int64_t height) {
    EllipseTable& table = ellipseTable;
    if (table.width == width && table.height == height) return table;
    EllipseRows rows(0, 0, width, height);
    Span up = rows.Row(-1), row = rows.Row(0);
    for (int64_t y = 0; y < height; ++y) {
        const Span down = rows.Row(y + 1);
        table.rows[y] = PlanRow(up, row, down);
        up = row;
        row = down;
    }
    table.width = width;
    table.height = height;
    return table;
}

template <typename W>
void EllipseOf(const W& w, const gfx::Rect& box, const Paint& paint) {
    if (!paint.fill && !paint.outline) return;
    const int64_t l = std::min(ClampedCoordinate(box.left), ClampedCoordinate(box.right)),
                  r = std::max(ClampedCoordinate(box.left), ClampedCoordinate(box.right));
    const int64_t t = std::min(ClampedCoordinate(box.top), ClampedCoordinate(box.bottom)),
                  b = std::max(ClampedCoordinate(box.top), ClampedCoordinate(box.bottom));
    if (l == r || t == b) return;
    const int64_t y0 = std::max<int64_t>(t, 0), y1 = std::min<int64_t>(b, w.surface.height);
    if (y0 >= y1) return;
    typename W::Row at = w.RowAt(y0);
    if (b - t <= EllipseTable::MaxRows) {
        const EllipseTable& table = TableFor(r - l, b - t);
        for (int64_t y = y0; y < y1; ++y, w.Down(at)) DrawEllipseRow(w, at, l, table.rows[y - t], paint);
        return;
    }
    EllipseRows rows(l, t, r, b);
    Span up = rows.Row(y0 - 1), row = rows.Row(y0);
    for (int64_t y = y0; y < y1; ++y, w.Down(at)) {
        const Span down = rows.Row(y + 1);
        DrawEllipseRow(w, at, 0, PlanRow(up, row, down), paint);
        up = row;
        row = down;
    }
}

template <typename W>
void FillRectOf(const W& w, const gfx::Rect& rect, std::uint32_t pixel) {
    const gfx::Rect r = rect.Intersected(gfx::Rect{0, 0, w.surface.width, w.surface.height});
    if (r.IsEmpty()) return;
    typename W::Row row = w.RowAt(r.top);
    for (int64_t y = r.top; y < r.bottom; ++y, w.Down(row)) {
        w.Span(row, r.left, r.right, static_cast<typename W::Pixel>(pixel));
    }
}

// Calls draw with the writer that stores straight into a surface of its depth.
template <typename Draw>
void DrawDirect(const Surface& s, Draw draw) {
    if (s.origin == nullptr) return;
    if (s.bytesPerPixel == 4) {
        draw(Direct<uint32_t>(s));
    } else {
        draw(Direct<std::uint8_t>(s));
    }
}

// Calls draw with the writer that leaves covered pixels alone, on a 32-bit surface only.
template <typename Draw>
void DrawMasked(const Surface& s, const Coverage& c, Draw draw) {
    if (s.origin != nullptr && s.bytesPerPixel == 4) draw(Masked(s, c));
}

}  // namespace

std::uint8_t NearestEntry(const std::uint32_t* table, gfx::Colour colour) {
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const uint32_t e = table[i];
        const int dr = static_cast<int>((e >> 16) & 0xFFu) - red;
        const int dg = static_cast<int>((e >> 8) & 0xFFu) - green;
        const int db = static_cast<int>(e & 0xFFu) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void FillRect(const Surface& s, const gfx::Rect& rect, std::uint32_t pixel) {
    DrawDirect(s, [&](const auto& w) { FillRectOf(w, rect, pixel); });
}

void DrawPolyline(const Surface& s, const gfx::Point* points, int count, std::uint32_t pixel) {
    DrawDirect(s, [&](const auto& w) { PolylineOf(w, points, count, pixel); });
}

void DrawPolygon(const Surface& s, const gfx::Point* points, int count, const Paint& paint) {
    DrawDirect(s, [&](const auto& w) { PolygonOf(w, points, count, paint); });
}

void DrawEllipse(const Surface& s, const gfx::Rect& box, const Paint& paint) {
    DrawDirect(s, [&](const auto& w) { EllipseOf(w, box, paint); });
}

std::size_t CoverageWords(std::int32_t width, std::int32_t height) {
    return std::size_t((width + 63) / 64) * std::size_t(height);
}

std::size_t CoverageTiles(std::int32_t width, std::int32_t height) {
    return std::size_t((width + 63) / 64) * std::size_t((height + CoverageTileRows - 1) / CoverageTileRows);
}

void ClearCoverage(const Surface& s, Coverage& c) {
    c.wordsPerRow = (s.width + 63) / 64;
    std::memset(c.words, 0, CoverageWords(s.width, s.height) * sizeof(uint64_t));
    // The columns past the right side and the rows past the bottom count as
    // covered, so that the tiles at the edges can fill up.
    if (s.width % 64 != 0) {
        const uint64_t past = ~uint64_t{0} << (s.width % 64);
        for (int64_t y = 0; y < s.height; ++y) c.words[(y + 1) * c.wordsPerRow - 1] = past;
    }
    const std::size_t tiles = CoverageTiles(s.width, s.height);
    const int lastRows = s.height - (s.height - 1) / CoverageTileRows * CoverageTileRows;
    std::memset(c.fullWords, 0, tiles);
    std::memset(c.fullWords + tiles - c.wordsPerRow, CoverageTileRows - lastRows, c.wordsPerRow);
}

bool Covered(const Coverage& c, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const std::int32_t k0 = x0 / 64, k1 = x1 / 64;
    const uint64_t first = ~uint64_t{0} << (x0 % 64), last = ~uint64_t{0} >> (63 - x1 % 64);
    for (std::int32_t ty = y0 / CoverageTileRows; ty <= y1 / CoverageTileRows; ++ty) {
        // Whole tiles first; the rows of a tile row only when one of its tiles is open.
        const std::uint8_t* full = c.fullWords + std::ptrdiff_t{ty} * c.wordsPerRow;
        bool tiles = true;
        for (std::int32_t k = k0; tiles && k <= k1; ++k) tiles = full[k] == CoverageTileRows;
        if (tiles) continue;
        const std::int32_t top = std::max(y0, ty * CoverageTileRows);
        const std::int32_t bottom = std::min(y1, ty * CoverageTileRows + CoverageTileRows - 1);
        for (std::int32_t y = top; y <= bottom; ++y) {
            const uint64_t* words = c.words + std::ptrdiff_t{y} * c.wordsPerRow;
            for (std::int32_t k = k0; k <= k1; ++k) {
                const uint64_t bits = (k == k0 ? first : ~uint64_t{0}) & (k == k1 ? last : ~uint64_t{0});
                if ((words[k] & bits) != bits) return false;
            }
        }
    }
    return true;
}

void FillRect(const Surface& s, const Coverage& c, const gfx::Rect& rect, std::uint32_t pixel) {
    DrawMasked(s, c, [&](const Masked& w) { FillRectOf(w, rect, pixel); });
}

void DrawPolyline(const Surface& s, const Coverage& c, const gfx::Point* points, int count, std::uint32_t pixel) {
    DrawMasked(s, c, [&](const Masked& w) { PolylineOf(w, points, count, pixel); });
}

void DrawPolygon(const Surface& s, const Coverage& c, const gfx::Point* points, int count, const Paint& paint) {
    DrawMasked(s, c, [&](const Masked& w) { PolygonOf(w, points, count, paint); });
}

void DrawEllipse(const Surface& s, const Coverage& c, const gfx::Rect& box, const Paint& paint) {
    DrawMasked(s, c, [&](const Masked& w) { EllipseOf(w, box, paint); });
}

void CopyPixels(const Surface& d, const std::uint32_t* dTable, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, const Surface& s, const std::uint32_t* sTable, std::int32_t sourceX,
                std::int32_t sourceY) {
    if (d.origin == nullptr || s.origin == nullptr) return;
    int64_t dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, h = height;
    // Clip the left and top against both surfaces, then the right and bottom.
    const int64_t cutX = std::max<int64_t>({0, -dx, -sx}), cutY = std::max<int64_t>({0, -dy, -sy});
    dx += cutX, sx += cutX, w -= cutX;
    dy += cutY, sy += cutY, h -= cutY;
    w = std::min({w, int64_t{d.width} - dx, int64_t{s.width} - sx});
    h = std::min({h, int64_t{d.height} - dy, int64_t{s.height} - sy});
    if (w <= 0 || h <= 0) return;
    if ((d.bytesPerPixel == 1 && s.bytesPerPixel == 4 && dTable == nullptr) ||
        (s.bytesPerPixel == 1 && d.bytesPerPixel == 4 && sTable == nullptr)) {
        return;
    }
    // Rows run upward when a copy within one surface moves the picture down.
    const bool upward = d.origin == s.origin && dy > sy;
    for (int64_t k = 0; k < h; ++k) {
        const int64_t row = upward ? h - 1 - k : k;
        std::uint8_t* to = Row<std::uint8_t>(d, dy + row) + dx * d.bytesPerPixel;
        const std::uint8_t* from = Row<std::uint8_t>(s, sy + row) + sx * s.bytesPerPixel;
        if (d.bytesPerPixel == s.bytesPerPixel) {
            std::memmove(to, from, static_cast<std::size_t>(w * d.bytesPerPixel));
        } else if (d.bytesPerPixel == 4) {
            uint32_t* out = reinterpret_cast<uint32_t*>(to);
            for (int64_t i = 0; i < w; ++i) out[i] = sTable[from[i]] & 0xFFFFFFu;
        } else {
            const uint32_t* in = reinterpret_cast<const uint32_t*>(from);
            uint32_t lastPixel = in[0] + 1;
            std::uint8_t lastEntry = 0;
            for (int64_t i = 0; i < w; ++i) {
                if (in[i] != lastPixel) {
                    lastPixel = in[i];
                    lastEntry = NearestEntry(
                        dTable, static_cast<gfx::Colour>(PixelOfColour(static_cast<gfx::Colour>(lastPixel))));
                }
                to[i] = lastEntry;
            }
        }
    }
}

}  // namespace raster
