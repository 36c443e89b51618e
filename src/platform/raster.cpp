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

// Fills x0 <= x < x1 of row y, already clipped to the surface.
inline void FillSpan(const Surface& s, int64_t y, int64_t x0, int64_t x1, uint32_t pixel) {
    if (s.bytesPerPixel == 4) {
        uint32_t* row = Row<uint32_t>(s, y);
        std::fill(row + x0, row + x1, pixel);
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

int64_t Held(std::int32_t v) {
    return std::min<int64_t>(std::max<int64_t>(v, -gfx::MaxCoordinate), gfx::MaxCoordinate);
}

template <typename P>
void LineOf(const Surface& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, P value) {
    const int64_t dx = bx - ax;
    const int64_t dy = by - ay;
    if (dx == 0 && dy == 0) return;
    // Step along the major axis from the end with the smaller major
    // coordinate, so that a line and its reverse cover the same pixels.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const bool reversed = xMajor ? dx < 0 : dy < 0;
    const int64_t m0 = xMajor ? (reversed ? bx : ax) : (reversed ? by : ay);
    const int64_t n0 = xMajor ? (reversed ? by : ay) : (reversed ? bx : ax);
    const int64_t dm = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t dn = (xMajor ? dy : dx) * (reversed ? -1 : 1);
    const int64_t majorLimit = xMajor ? s.width : s.height;
    const int64_t minorLimit = xMajor ? s.height : s.width;
    // Steps i = 0..dm cover the closed segment; the original end is left out.
    int64_t lo = reversed ? 1 : 0;
    int64_t hi = reversed ? dm + 1 : dm;
    lo = std::max(lo, -m0);
    hi = std::min(hi, majorLimit - m0);
    if (lo >= hi) return;
    // minor(i) = n0 + floor((2 i dn + dm) / (2 dm)): the nearest pixel, ties upward.
    const int64_t den = 2 * dm;
    const int64_t e = 2 * lo * dn + dm;
    int64_t q = FloorDiv(e, den);
    int64_t r = e - q * den;
    for (int64_t i = lo; i < hi; ++i) {
        const int64_t n = n0 + q;
        if (n >= 0 && n < minorLimit) {
            if (xMajor) {
                Row<P>(s, n)[m0 + i] = value;
            } else {
                Row<P>(s, m0 + i)[n] = value;
            }
        }
        r += 2 * dn;
        if (r >= den) {
            r -= den;
            ++q;
        } else if (r < 0) {
            r += den;
            --q;
        }
    }
}

// One side of a polygon for the scan-line walk: x is the ceiling of the
// exact crossing, kept as x = ceil(num / dy) with remainder r = x dy - num.
struct Edge {
    int64_t yTop;
    int64_t yBottom;  // excluded
    int64_t x;
    int64_t r;
    int64_t dy;
    int64_t stepX;  // floor(dx / dy)
    int64_t stepR;  // dx - stepX dy
};

int BuildEdges(const gfx::Point* points, int count, int64_t firstRow, Edge* edges) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const gfx::Point& p = points[i];
        const gfx::Point& q = points[(i + 1) % count];
        int64_t ax = Held(p.x), ay = Held(p.y), bx = Held(q.x), by = Held(q.y);
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        Edge& e = edges[n++];
        e.yTop = ay;
        e.yBottom = by;
        e.dy = by - ay;
        e.stepX = FloorDiv(bx - ax, e.dy);
        e.stepR = (bx - ax) - e.stepX * e.dy;
        const int64_t start = std::max(ay, firstRow);
        const int64_t num = (start - ay) * (bx - ax);
        const int64_t c = CeilDiv(num, e.dy);
        e.x = ax + c;
        e.r = c * e.dy - num;
    }
    return n;
}

void FillInterior(const Surface& s, const gfx::Point* points, int count, uint32_t pixel) {
    int64_t top = Held(points[0].y), bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, Held(points[i].y));
        bottom = std::max(bottom, Held(points[i].y));
    }
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t y1 = std::min<int64_t>(bottom, s.height);
    if (y0 >= y1) return;
    Edge edges[gfx::MaxPolygonPoints];
    int64_t xs[gfx::MaxPolygonPoints];
    const int edgeCount = BuildEdges(points, count, y0, edges);
    for (int64_t y = y0; y < y1; ++y) {
        int n = 0;
        for (int i = 0; i < edgeCount; ++i) {
            Edge& e = edges[i];
            if (y < e.yTop || y >= e.yBottom) continue;
            int k = n++;  // insertion into the sorted crossings
            while (k > 0 && xs[k - 1] > e.x) {
                xs[k] = xs[k - 1];
                --k;
            }
            xs[k] = e.x;
            e.x += e.stepX;
            e.r -= e.stepR;
            if (e.r < 0) {
                e.r += e.dy;
                ++e.x;
            }
        }
        for (int k = 0; k + 1 < n; k += 2) ClippedSpan(s, y, xs[k], xs[k + 1], pixel);
    }
}

// The pixels x0 <= x < x1 of row y of the ellipse in the box l..r, t..b:
// those whose centres lie in the ellipse inscribed in the box, found in
// doubled coordinates X = 2x + 1 - (l + r), Y = 2y + 1 - (t + b).
struct Span {
    int64_t x0;
    int64_t x1;
};

Span EllipseRow(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y) {
    if (y < t || y >= b) return Span{0, 0};
    const int64_t w = r - l, h = b - t, yy = 2 * y + 1 - (t + b);
    int64_t m;  // the largest |X| with X^2 h^2 + Y^2 w^2 <= w^2 h^2
    const double exact = static_cast<double>(w) * std::sqrt(1.0 - static_cast<double>(yy) * yy /
                                                                      (static_cast<double>(h) * h));
    m = static_cast<int64_t>(exact);
    if (w <= (1 << 15) && h <= (1 << 15)) {
        const int64_t limit = w * w * (h * h - yy * yy);
        while (m > 0 && m * m * h * h > limit) --m;
        while ((m + 1) * (m + 1) * h * h <= limit) ++m;
    }
    if (((m ^ (w - 1)) & 1) != 0) --m;  // X runs over the values of w - 1's parity
    // The middle rows reach both sides of the box and every row holds at
    // least its middle pixels, so that even a flat or narrow ellipse touches
    // all four sides of its box.
    if (yy >= -1 && yy <= 1) m = w - 1;
    if (m < 0) m = (w - 1) & 1;
    return Span{(l + r - 1 - m) / 2, (l + r - 1 + m) / 2 + 1};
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
    if (paint.fill) FillInterior(s, points, count, paint.fillPixel);
    if (paint.outline) {
        for (int i = 0; i < count; ++i) DrawLine(s, points[i], points[(i + 1) % count], paint.outlinePixel);
    }
}

void DrawEllipse(const Surface& s, const gfx::Rect& box, const Paint& paint) {
    if (s.origin == nullptr || (!paint.fill && !paint.outline)) return;
    const int64_t l = std::min(Held(box.left), Held(box.right)), r = std::max(Held(box.left), Held(box.right));
    const int64_t t = std::min(Held(box.top), Held(box.bottom)), b = std::max(Held(box.top), Held(box.bottom));
    if (l == r || t == b) return;
    const int64_t y1 = std::min<int64_t>(b, s.height);
    for (int64_t y = std::max<int64_t>(t, 0); y < y1; ++y) {
        const Span row = EllipseRow(l, t, r, b, y);
        if (row.x0 >= row.x1) continue;
        if (!paint.outline) {
            ClippedSpan(s, y, row.x0, row.x1, paint.fillPixel);
            continue;
        }
        // A pixel is on the outline when one of its four neighbours is not in the ellipse.
        const Span up = EllipseRow(l, t, r, b, y - 1), down = EllipseRow(l, t, r, b, y + 1);
        const int64_t in0 = std::max({row.x0 + 1, up.x0, down.x0});
        const int64_t in1 = std::min({row.x1 - 1, up.x1, down.x1});
        if (up.x0 >= up.x1 || down.x0 >= down.x1 || in0 >= in1) {
            ClippedSpan(s, y, row.x0, row.x1, paint.outlinePixel);
            continue;
        }
        ClippedSpan(s, y, row.x0, in0, paint.outlinePixel);
        if (paint.fill) ClippedSpan(s, y, in0, in1, paint.fillPixel);
        ClippedSpan(s, y, in1, row.x1, paint.outlinePixel);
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
