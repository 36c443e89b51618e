// The command line of vimo-tool: one action, its files and its options.
#pragma once

#include <cstdint>

#include "render/projection.h"
#include "steps/step_plan.h"

enum class ToolAction { Help, Info, Render, Resave, Export, Steps, Import };

struct ToolCommand {
    ToolAction action = ToolAction::Help;
    const char* input = nullptr;
    const char* output = nullptr;
    ViewAngles camera{15, 45};  // the program's start angles
    ViewAngles light{30, 60};
    std::int32_t width = 800;
    std::int32_t height = 600;
    const char* author = nullptr;  // export to .ldr: the person the LDraw model names
    bool rebrickable = false;      // export: the parts database's list
    // import of a .vox model: the supports' colour (grey), or none: cells
    // left out; voxelOptions when either option was given.
    std::int32_t supportColour = 4;
    bool supports = true;
    bool voxelOptions = false;
    std::int32_t partsPerStep = DefaultPartsPerStep;  // steps: the most new parts a step holds
};

constexpr std::int32_t MaxRenderSide = 8192;

extern const char toolUsage[];

// False, with a reason in error, when the arguments make no valid command.
bool ParseToolArguments(int argc, const char* const* argv, ToolCommand& command, const char*& error);
