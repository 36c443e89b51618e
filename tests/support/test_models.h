// Models that tests and benchmarks build alike, so that a figure and a
// checked picture are of the same model.
#pragma once

// A unit box on every cell of all 16 levels, in all colours and turns.
void BuildUnitBoxModel();

// 2,000 blocks of every shape, placed under the placement rules level by
// level, each level thinner than the one below, as a user builds floors,
// walls and roofs. The same model every time.
void BuildTypicalModel();
