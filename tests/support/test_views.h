// The twelve camera angles that the reference renders and the benchmarks
// share: one azimuth in each view quadrant, each seen from low (many side
// faces in sight), half way up and nearly straight down.
#pragma once

#include "render/projection.h"

constexpr int TestViewCount = 12;
constexpr ViewAngles testViews[TestViewCount] = {
    {30, 10},  {30, 45},  {30, 80},  {120, 10}, {120, 45}, {120, 80},
    {210, 10}, {210, 45}, {210, 80}, {300, 10}, {300, 45}, {300, 80},
};
