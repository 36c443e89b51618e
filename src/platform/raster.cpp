// The rasteriser: spans filled row by row, lines stepped along their major
// axis, polygons by an edge table walked one scan line at a time, ellipses
// by the span of each row. Exact integer arithmetic throughout, so that a
// shape's pixels do not depend on the order of its points.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace raster {
namespace {

using std::int64_t;
using std::uint32_t;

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

// Fills x0 <= x < x1 of row y, already clipped to the surface.
inline void FillSpan(const Surface& s, int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
    if (s.bytesPerPixel == 4) {
        StorePixels(Row<uint32_t>(s, y) + x0, x1 - x0, pixel);
    } else {
        std::memset(Row<std::uint8_t>(s, y) + x0, static_cast<int>(pixel & 0xFFu),
                    static_cast<std::size_t>(x1 - x0));
    }
}

// Fills x0 <= x < x1 of row y (a row on the surface), clipped left and right.
inline void ClippedSpan(const Surface& s, int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, s.width);
    if (x0 < x1) FillSpan(s, y, x0, x1, pixel);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The corner after corner i of a closed outline of count corners.
inline int Next(int i, int count) { return i + 1 == count ? 0 : i + 1; }

int64_t Held(std::int32_t v) {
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

template <typename P>
void WalkSteps(const Surface& s, const LineSteps& l, P value) {
    const std::ptrdiff_t majorBytes = l.xMajor ? std::ptrdiff_t{sizeof(P)} : s.step;
    const std::ptrdiff_t minorBytes = l.xMajor ? s.step : std::ptrdiff_t{sizeof(P)};
    const int64_t den = 2 * l.dm;
    const int64_t e = 2 * l.lo * l.dn + l.dm;
    // Unclipped, lo is 0 or 1, and e then lies in -dm..3 dm: no division.
    const int64_t q = l.lo <= 1 ? int64_t{e >= den} - int64_t{e < 0} : FloorDiv(e, den);
    int64_t r = e - q * den;  // 0 <= r < den: how far the minor coordinate is past its pixel
    std::ptrdiff_t at = (l.m0 + l.lo) * majorBytes + (l.n0 + q) * minorBytes;
    std::uint8_t* const origin = s.origin;
    if (l.dn == 0) {  // straight across or straight down
        for (int64_t i = l.lo; i < l.hi; ++i, at += majorBytes) *reinterpret_cast<P*>(origin + at) = value;
        return;
    }
    // Branch-free steps: the minor coordinate moves whenever r leaves
    // 0..den - 1. Selections rather than masks keep the chain from one
    // step's r to the next short.
    const std::ptrdiff_t straight = majorBytes, diagonal = majorBytes + (l.dn > 0 ? minorBytes : -minorBytes);
    const int64_t rise = l.dn > 0 ? 2 * l.dn - den : 2 * l.dn;  // both <= 0
    const bool movesWhenUnder = l.dn < 0;
    for (int64_t i = l.lo; i < l.hi; ++i) {
        *reinterpret_cast<P*>(origin + at) = value;
        r += rise;
        const bool under = r < 0;
        r = under ? r + den : r;
        at += under == movesWhenUnder ? diagonal : straight;
    }
}

template <typename P>
void LineOf(const Surface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, P value) {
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
    if (ClipSteps(l, l.xMajor ? s.width : s.height, l.xMajor ? s.height : s.width)) WalkSteps(s, l, value);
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
    int top;  // a corner with the least y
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

// Fills rows rows from rowAt on between two sides that span them all;
// returns where the next row starts. The sides are stepped in copies that
// can stay in registers.
template <typename P, typename Clip>
std::uint8_t* FillRows(const Surface& s, std::uint8_t* rowAt, int64_t rows, Edge& sideA, Edge& sideB, P pixel) {
    Edge ea = sideA, eb = sideB;
    const std::ptrdiff_t step = s.step;
    const int64_t width = s.width;
    for (; rows > 0; --rows, rowAt += step) {
        // The chains may cross in a polygon that crosses itself; the span runs between them.
        int64_t x0 = std::min(ea.x, eb.x), x1 = std::max(ea.x, eb.x);
        Clip::Limit(x0, x1, width);
        if (x0 < x1) StorePixels(reinterpret_cast<P*>(rowAt) + x0, x1 - x0, pixel);
        Step(ea);
        Step(eb);
    }
    sideA = ea;
    sideB = eb;
    return rowAt;
}

// A polygon that every row crosses twice: two chains of sides from the top,
// filled a run of rows at a time up to the next corner of either chain.
template <typename P>
void FillMonotoneOf(const Surface& s, const Outline& o, P pixel) {
    int a = o.top, b = o.top;
    Edge ea, eb;
    if (!SideAt(o, a, 1, o.y0, ea) || !SideAt(o, b, -1, o.y0, eb)) return;
    const bool inside = o.left >= 0 && o.right <= s.width;
    std::uint8_t* rowAt = s.origin + static_cast<std::ptrdiff_t>(o.y0) * s.step;
    for (int64_t y = o.y0;;) {
        const int64_t end = std::min({ea.yBottom, eb.yBottom, o.y1});  // > y: both sides span row y
        rowAt = inside ? FillRows<P, Unclipped>(s, rowAt, end - y, ea, eb, pixel)
                       : FillRows<P, Clipped>(s, rowAt, end - y, ea, eb, pixel);
        y = end;
        if (y >= o.y1) return;
        if (y >= ea.yBottom && !SideAt(o, a, 1, y, ea)) return;
        if (y >= eb.yBottom && !SideAt(o, b, -1, y, eb)) return;
    }
}

// Any polygon: all sides that span a row, crossings sorted, filled in pairs.
void FillAlternate(const Surface& s, const Outline& o, uint32_t pixel) {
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
    for (int64_t y = o.y0; y < o.y1; ++y) {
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
        for (int k = 0; k + 1 < crossings; k += 2) ClippedSpan(s, y, xs[k], xs[k + 1], pixel);
    }
}

// The corners held within range, with the rows to fill.
void MakeOutline(const Surface& s, const gfx::Point* points, int count, Outline& o) {
    o.count = count;
    o.top = 0;
    o.x[0] = Held(points[0].x);
    o.y[0] = Held(points[0].y);
    int64_t bottom = o.y[0];
    o.left = o.right = o.x[0];
    for (int i = 1; i < count; ++i) {
        o.x[i] = Held(points[i].x);
        o.y[i] = Held(points[i].y);
        if (o.y[i] < o.y[o.top]) o.top = i;
        bottom = std::max(bottom, o.y[i]);
        o.left = std::min(o.left, o.x[i]);
        o.right = std::max(o.right, o.x[i]);
    }
    o.y0 = std::max<int64_t>(o.y[o.top], 0);
    o.y1 = std::min<int64_t>(bottom, s.height);
}

void FillInterior(const Surface& s, const Outline& o, uint32_t pixel) {
    if (o.y0 >= o.y1) return;
    if (IsMonotone(o)) {
        if (s.bytesPerPixel == 4) {
            FillMonotoneOf<uint32_t>(s, o, pixel);
        } else {
            FillMonotoneOf<std::uint8_t>(s, o, static_cast<std::uint8_t>(pixel));
        }
    } else {
        FillAlternate(s, o, pixel);
    }
}

// The sides of a polygon, each a line without its end corner.
template <typename P>
void DrawSidesOf(const Surface& s, const Outline& o, P value) {
    for (int i = 0; i < o.count; ++i) {
        const int j = Next(i, o.count);
        LineOf<P>(s, o.x[i], o.y[i], o.x[j], o.y[j], value);
    }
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

void DrawEllipseRow(const Surface& s, int64_t y, int64_t left, const EllipseRow& row, const Paint& paint) {
    if (!paint.outline) {
        ClippedSpan(s, y, left + row.x0, left + row.x1, paint.fillPixel);
        return;
    }
    ClippedSpan(s, y, left + row.x0, left + row.in0, paint.outlinePixel);
    if (paint.fill) ClippedSpan(s, y, left + row.in0, left + row.in1, paint.fillPixel);
    ClippedSpan(s, y, left + row.in1, left + row.x1, paint.outlinePixel);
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
    if (s.origin == nullptr) return;
    const int64_t x0 = std::max<int64_t>(rect.left, 0), x1 = std::min<int64_t>(rect.right, s.width);
    const int64_t y0 = std::max<int64_t>(rect.top, 0), y1 = std::min<int64_t>(rect.bottom, s.height);
    if (x0 >= x1) return;
    for (int64_t y = y0; y < y1; ++y) FillSpan(s, y, x0, x1, pixel);
}

void DrawLine(const Surface& s, gfx::Point a, gfx::Point b, std::uint32_t pixel) {
    if (s.origin == nullptr) return;
    if (s.bytesPerPixel == 4) {
        LineOf<uint32_t>(s, Held(a.x), Held(a.y), Held(b.x), Held(b.y), pixel);
    } else {
        LineOf<std::uint8_t>(s, Held(a.x), Held(a.y), Held(b.x), Held(b.y),
                             static_cast<std::uint8_t>(pixel));
    }
}

void DrawPolyline(const Surface& s, const gfx::Point* points, int count, std::uint32_t pixel) {
    for (int i = 0; i + 1 < count; ++i) DrawLine(s, points[i], points[i + 1], pixel);
}

void DrawPolygon(const Surface& s, const gfx::Point* points, int count, const Paint& paint) {
    if (s.origin == nullptr || count < 2 || count > gfx::MaxPolygonPoints) return;
    if (!paint.fill && !paint.outline) return;
    Outline o;
    MakeOutline(s, points, count, o);
    if (paint.fill) FillInterior(s, o, paint.fillPixel);
    if (!paint.outline) return;
    if (s.bytesPerPixel == 4) {
        DrawSidesOf<uint32_t>(s, o, paint.outlinePixel);
    } else {
        DrawSidesOf<std::uint8_t>(s, o, static_cast<std::uint8_t>(paint.outlinePixel));
    }
}

void DrawEllipse(const Surface& s, const gfx::Rect& box, const Paint& paint) {
    if (s.origin == nullptr || (!paint.fill && !paint.outline)) return;
    const int64_t l = std::min(Held(box.left), Held(box.right)), r = std::max(Held(box.left), Held(box.right));
    const int64_t t = std::min(Held(box.top), Held(box.bottom)), b = std::max(Held(box.top), Held(box.bottom));
    if (l == r || t == b) return;
    const int64_t y0 = std::max<int64_t>(t, 0), y1 = std::min<int64_t>(b, s.height);
    if (y0 >= y1) return;
    if (b - t <= EllipseTable::MaxRows) {
        const EllipseTable& table = TableFor(r - l, b - t);
        for (int64_t y = y0; y < y1; ++y) DrawEllipseRow(s, y, l, table.rows[y - t], paint);
        return;
    }
    EllipseRows rows(l, t, r, b);
    Span up = rows.Row(y0 - 1), row = rows.Row(y0);
    for (int64_t y = y0; y < y1; ++y) {
        const Span down = rows.Row(y + 1);
        DrawEllipseRow(s, y, 0, PlanRow(up, row, down), paint);
        up = row;
        row = down;
    }
}

void CopyPixels(const Surface& d, const std::uint32_t* dTable, std::int32_t x, std::int32_t y,
                std::int32_t width, std::int32_t height, const Surface& s, const std::uint32_t* sTable,
                std::int32_t sourceX, std::int32_t sourceY) {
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
                    lastEntry = NearestEntry(dTable, static_cast<gfx::Colour>(PixelOfColour(
                                                         static_cast<gfx::Colour>(lastPixel))));
                }
                to[i] = lastEntry;
            }
        }
    }
}

}  // namespace raster
