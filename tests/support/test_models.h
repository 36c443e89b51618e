// Models that tests and benchmarks build alike, so that a figure and a
// checked picture are of the same model.
#pragma once

// A unit box on every cell of all 16 levels, in all colours and turns.
void BuildUnitBoxModel();

// 2,000 blocks of every shape, placed under the placement rules level by
// level, each level thinner than the one below, as a user builds floors,
// walls and roofs. The same model every time.
void BuildTypicalModel();

// Pillars of unit boxes through all 16 levels on every second cell: on the
// cells of one colour of a checkerboard (x + y even), or, sparser, on the
// cells whose x and y are both even.
void BuildCheckerPillarModel();
void BuildGridPillarModel();

// A stepped pyramid of 2 x 2 boxes: level L covers the square of cells
// L to 31 - L, so each level is one cell in from the one below on all sides.
void BuildSteppedPyramidModel();

// Blocks of every shape in every turn and colour, placed under the placement
// rules at seeded random places until all 16 levels are thick with them.
// The same model every time.
void BuildRandomMixedModel();

// A small house of about sixty blocks, placed under the placement rules:
// white walls one cell thick, four levels high, with a door in the front
// and a window in each side, in courses that overlap at the corners, under
// a red roof of slopes and a ridge. The same model every time.
void BuildSmallHouseModel();

// The dense models by name, as the scene's tests and benchmarks take them.
struct DenseModel {
    const char* name;
    void (*build)();
};
inline const DenseModel denseModels[] = {
    {"full", BuildUnitBoxModel},           {"checker", BuildCheckerPillarModel}, {"grid", BuildGridPillarModel},
    {"pyramid", BuildSteppedPyramidModel}, {"random", BuildRandomMixedModel},
};
