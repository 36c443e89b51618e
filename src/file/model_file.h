// Vimo bitmaps: 8-bit BMP pictures of the model whose pixels' two low bits
// carry the block count and every block. Both operations return null on
// success or one fixed message text.
#pragma once

#include "render/projection.h"

const char* SaveModelFile(const char* path, const ViewAngles& camera, const ViewAngles& light);
const char* LoadModelFile(const char* path);
