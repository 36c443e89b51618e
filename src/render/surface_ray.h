// Aiming at the visible surface: the viewing ray through a window point, the
// first block face or baseplate point it meets, and the cell and level where
// a new block goes for that hit.
#pragma once

#include <cstdint>

#include "model/block.h"
#include "model/model.h"
#include "render/projection.h"

enum class SurfaceKind { None, Baseplate, BlockFace };

struct SurfaceHit {
    SurfaceKind kind;
    Block block;    // the block whose face is hit, for kind BlockFace only (else Block{0})
    int faceClass;  // the face's class as turned with the block; -1 for the baseplate and for none
    Vector point;   // in model space: x and y in cells, z in levels
    double depth;   // along the viewing direction, smaller is nearer the camera
};

// Cells and level of a new block's lowest corner; not checked against the
// baseplate or the placing rules.
struct Landing {
    std::int32_t cellX;
    std::int32_t cellY;
    std::int32_t level;
};

// The line of model points that the projection maps onto the window point:
// origin + t * direction for every t. The direction has length 1 in model
// coordinates and points away from the camera; origin is the line's point
// nearest the model origin, so a point's depth along the ray is its dot
// product with the direction. False, changing nothing, when the projection
// flattens space to less than a plane (no ray can be found).
bool ViewingRay(const Projection& projection, WindowPoint point, Vector& origin, Vector& direction);

// The first surface that the viewing ray through the window point meets,
// from the camera side: a face of a block of the model store (only faces
// turned toward the camera, as drawn, and only of blocks on the levels
// below shownLevels: the ray passes through those cut away), otherwise the
// baseplate (z = 0, 0 <= x, y <= 32), otherwise kind None. False, changing
// nothing, when ViewingRay refuses.
bool CastSurfaceRay(const Model& store, const Projection& projection, WindowPoint point, SurfaceHit& hit,
                    std::int32_t shownLevels = LevelCount);

// Where a block of turned extents extentX x extentY goes when aimed at the
// hit: above a top face, on the baseplate, or beside a side or slope face on
// the hit block's level. False, changing nothing, for a hit of kind None.
bool LandingForHit(const SurfaceHit& hit, int extentX, int extentY, Landing& landing);
