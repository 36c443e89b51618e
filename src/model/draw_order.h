// Back-to-front painting order of one level's blocks for each view quadrant.
#pragma once

#include <cstdint>

#include "model/model.h"

bool MustDrawFirst(int quadrant, Block a, Block b);
void BuildDrawOrder(const ModelLayer& layer, std::uint16_t* order, int quadrant);
// The same order by the plain scan: the window of remaining blocks is
// searched from the front for the first one that no other remaining block
// has to precede, which is exchanged with the window's first entry.
void BuildDrawOrderPairwise(const ModelLayer& layer, std::uint16_t* order, int quadrant);
void RebuildDrawOrders(ModelLayer& layer);
void RebuildAllDrawOrders();
