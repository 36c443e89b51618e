// What a model measures as a printed solid, counted from its blocks and
// grids alone: the tests of the 3D exports check the files against it.
#pragma once

#include <cstdint>

#include "catalogue/block_shapes.h"
#include "model/model.h"

// Each shape's volume in cells x cells x levels, worked out by hand from the
// shape table: a sloped cell holds half a cell, the ridges are prisms, the
// ridge end a pyramid, and the corners' sloped cells integrate max(x, y)
// (2/3 of a cell) or min(x, y) over the cells they cover.
extern const double shapeVolumes[ShapeCount];

struct ModelMeasures {
    std::int32_t blocks;
    std::int32_t exposedStuds;  // stud cells that no block of the level above covers
    double volume;              // in cubic millimetres, studs as cylinders of StudSides corners
    // The solid's box in millimetres (all 0 for an empty model).
    double minX, minY, minZ, maxX, maxY, maxZ;
    std::uint32_t coloursUsed;  // a bit per colour number
};

// Of the global model; the studs as regular polygons of sides corners.
ModelMeasures MeasureModel(int studSides);
