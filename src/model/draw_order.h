// Back-to-front painting order of one level's blocks for each view quadrant.
#pragma once

#include <cstdint>

#include "model/model.h"

bool MustDrawFirst(int quadrant, Block a, Block b);
void BuildDrawOrder(const ModelLayer& layer, std::uint16_t* order, int quadrant);
void RebuildDrawOrders(ModelLayer& layer);
void RebuildAllDrawOrders();
