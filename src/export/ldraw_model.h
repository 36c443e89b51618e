// The model as an LDraw model file: one type-1 line per block, in the
// building steps of the model, with "0 STEP" between two steps. A block
// whose LDraw part stands for two
// of Vimo's shapes (the nearest parts) has the meta line "0 !VIMO SHAPE
// <n>" before its line, n its shape's number, so that the model reads back
// as the same blocks; LDraw readers skip meta lines they do not know.
//
// One LDraw unit (LDU) is a twentieth of a cell across and a twenty-fourth
// of a level, and -Y is up: cell (x, y) of level l lies at X = 20x to
// 20(x + 1), Z = 20y to 20(y + 1), and its top at Y = -24(l + 1). Each part
// stands with its own origin and axes (part_mapping.h), turned about Y.
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "model/block.h"
#include "model/model.h"
#include "steps/step_plan.h"

constexpr std::int32_t LduPerCell = 20;
constexpr std::int32_t LduPerLevel = 24;

// Where a block's part goes: its origin, and the turn as the 3 x 3 matrix
// of a type-1 line (row by row: a b c, d e f, g h i).
struct LdrawPlacement {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t matrix[9];
};

// block is of a shape that exists.
LdrawPlacement PlaceLdrawPart(Block block);
// The matrix of turn quarter turns (each carrying +X to -Z) about Y.
void LdrawTurnMatrix(int turn, std::int32_t (&matrix)[9]);

// name is the output file's own name (no folder): the title is name without
// its extension, and the "0 Name:" line gives name. The "0 Author:" line
// gives author, unless that is null. Control characters in either are
// written as spaces, so that each stays on its line. The model's building
// steps are made in plan, the writer's room for them.
bool WriteLdrawModel(File& file, const Model& placed, StepPlan& plan, const char* name, const char* author = nullptr);
