// The store behind held drawing: shapes kept with the pixels they draw,
// and played onto their surface from the last back to the first against a
// coverage mask, so that what later shapes cover is never drawn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/raster.h"

namespace held {

// Makes the store on first use; false when there is no memory for it.
bool Reserve();

// Keeps a shape for surface s, which plays what is held first when the
// store is full. Shapes that draw nothing are not kept.
void FillRect(const raster::Surface& s, const gfx::Rect& rect, std::uint32_t pixel);
void Polygon(const raster::Surface& s, const gfx::Point* points, int count, const raster::Paint& paint);
void Polyline(const raster::Surface& s, const gfx::Point* points, int count, std::uint32_t pixel);
void Ellipse(const raster::Surface& s, const gfx::Rect& box, const raster::Paint& paint);

// Draws what is held onto s, the surface it was kept for, and empties the store.
void Play(const raster::Surface& s);

// The bytes of the coverage mask made for the surface played on last: as
// many as its size needs, whatever larger surfaces came before.
std::size_t CoverageBytes();

}  // namespace held
