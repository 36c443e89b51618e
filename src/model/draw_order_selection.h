// The draw-order selection in near-linear time.
//
// On one level no two rectangles overlap, and then block b has to precede
// block a exactly when b reaches beyond a's near corner along both axes. With
// the axes mirrored so that the camera looks from the low corner, that is:
// b's far cell (x1 - 1, y1 - 1) lies in the quarter plane [a.x0, 31] x
// [a.y0, 31]. The selection keeps, for every remaining block, either a
// witness (one remaining block that has to precede it) or a ready mark, and
// takes the ready block nearest the front of the window at each step, so it
// yields the same order as the pairwise scan.
#pragma once

#include <cstdint>

#include "model/model.h"

// Fills order[0 .. count - 1] with the level's block numbers for the view
// quadrant, as the pairwise scan would. Returns false, leaving order alone,
// when the level is empty, a rectangle leaves the baseplate or two
// rectangles overlap; the caller then falls back to the pairwise scan.
bool SelectDrawOrder(const ModelLayer& layer, std::uint16_t* order, int quadrant);
