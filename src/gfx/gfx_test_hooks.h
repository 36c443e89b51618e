// What tests see of the drawing layer besides its pictures: counts of what
// it made and deleted, and a log of the drawing calls. Compiled only into
// builds with VIMO_TEST_HOOKS (the native test builds), never into the
// shipped program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"

#if defined(VIMO_TEST_HOOKS)

namespace gfx {

// Counts of what the layer made and deleted since the last ResetCounters.
struct Counters {
    std::int64_t pensMade;
    std::int64_t pensDeleted;
    std::int64_t brushesMade;
    std::int64_t brushesDeleted;
    std::int64_t bitmapsMade;
    std::int64_t bitmapsDeleted;
    std::int64_t dcsMade;  // memory contexts
    std::int64_t dcsDeleted;
    std::int64_t windowDcsTaken;  // GetDC (and WrapNativeDc)
    std::int64_t windowDcsReleased;
    std::int64_t selections;  // SelectObject calls, whatever their outcome
    std::int64_t bitBlts;
};
Counters GetCounters();
void ResetCounters();
// Objects of the pool in use now, stock objects not included.
int LiveObjectCount();
// Bytes of the coverage mask that held drawing keeps now.
std::size_t HeldCoverageBytes();

// A log of drawing calls, for tests that check what was drawn in what order.
enum class DrawOperation { FillRect, Polygon, Polyline, Ellipse, BitBlt, FillAround };
struct DrawCall {
    DrawOperation operation;
    Handle dc;
    Colour pen;           // colour of the pen in dc; NullColour for the null pen
    Colour brush;         // of the brush in dc, or FillRect's brush; NoColour for an invalid one
    const Point* points;  // Polygon and Polyline, valid during the call only
    int count;
    Rect rect;      // FillRect's rectangle, Ellipse's box, BitBlt's destination, FillAround's box
    Handle source;  // BitBlt, FillAround
    Point sourceOrigin;
};
using DrawLogFunction = void (*)(void* context, const DrawCall& call);
// Calls fn before every drawing call; a null fn turns the log off.
void SetDrawLog(DrawLogFunction fn, void* context);

}  // namespace gfx

#endif
