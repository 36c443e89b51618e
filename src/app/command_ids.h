// Menu and accelerator command identifiers, the same numbers as in the menu
// and accelerator resources.
#pragma once

#include <cstdint>

constexpr std::uint32_t CommandNew = 40001;
constexpr std::uint32_t CommandOpen = 40002;
constexpr std::uint32_t CommandSave = 40003;
constexpr std::uint32_t CommandSaveAs = 40004;
constexpr std::uint32_t CommandExit = 40005;
constexpr std::uint32_t CommandCameraUp = 40006;
constexpr std::uint32_t CommandCameraDown = 40007;
constexpr std::uint32_t CommandCameraLeft = 40008;
constexpr std::uint32_t CommandCameraRight = 40009;
constexpr std::uint32_t CommandLightUp = 40010;
constexpr std::uint32_t CommandLightDown = 40011;
constexpr std::uint32_t CommandLightLeft = 40012;
constexpr std::uint32_t CommandLightRight = 40013;
constexpr std::uint32_t CommandAbout = 40014;
// The Help menu's own item, in a block of its own.
constexpr std::uint32_t CommandKeyboardAndMouse = 40501;

// The Edit menu, the aiming mode and the zoom of the view.
constexpr std::uint32_t CommandUndo = 40015;
constexpr std::uint32_t CommandRedo = 40016;
constexpr std::uint32_t CommandAimAtSurface = 40017;
constexpr std::uint32_t CommandZoomIn = 40018;
constexpr std::uint32_t CommandZoomOut = 40019;
constexpr std::uint32_t CommandFitModel = 40020;

// File > Export, in a block of their own.
constexpr std::uint32_t CommandExportPartsList = 40101;
constexpr std::uint32_t CommandExportWantedList = 40102;
constexpr std::uint32_t CommandExportLdraw = 40103;
constexpr std::uint32_t CommandExportStl = 40104;
constexpr std::uint32_t CommandExportObj = 40105;
constexpr std::uint32_t CommandExportSteps = 40106;
constexpr std::uint32_t CommandExportPicture = 40107;
// The exports for other tools: 3D viewers and engines, the parts database.
constexpr std::uint32_t CommandExportGltf = 40111;
constexpr std::uint32_t CommandExportRebrickable = 40112;

// File > Import: models of other programs, each opened as a new model.
constexpr std::uint32_t CommandImportVoxels = 40121;
constexpr std::uint32_t CommandImportLdraw = 40122;

// The File menu's recent files, from the newest (RecentFileCapacity of them).
constexpr std::uint32_t CommandRecentFile = 40201;

// The view's framing, its camera presets and the cut-away of the upper
// levels, in a block of their own.
constexpr std::uint32_t CommandResetView = 40301;
constexpr std::uint32_t CommandPresetFront = 40311;
constexpr std::uint32_t CommandPresetRight = 40312;
constexpr std::uint32_t CommandPresetBack = 40313;
constexpr std::uint32_t CommandPresetLeft = 40314;
constexpr std::uint32_t CommandPresetTop = 40315;
constexpr std::uint32_t CommandPresetStart = 40316;
constexpr std::uint32_t CommandCutAwayAbove = 40321;
constexpr std::uint32_t CommandShowMoreLevels = 40322;
constexpr std::uint32_t CommandShowAllLevels = 40323;

// Whether a menu item can be chosen now, and whether it shows a check mark.
struct CommandState {
    bool enabled;
    bool checked;
};

// The Edit menu's operations on the selection, its moves by keys, Esc and
// the status bar, in a block of their own.
constexpr std::uint32_t CommandCut = 40401;
constexpr std::uint32_t CommandCopy = 40402;
constexpr std::uint32_t CommandPaste = 40403;
constexpr std::uint32_t CommandDelete = 40404;
constexpr std::uint32_t CommandSelectAll = 40405;
constexpr std::uint32_t CommandTurnSelection = 40406;
constexpr std::uint32_t CommandMirrorX = 40407;
constexpr std::uint32_t CommandMirrorY = 40408;
constexpr std::uint32_t CommandPaintSelection = 40409;
constexpr std::uint32_t CommandMoveLeft = 40410;  // Ctrl + arrows: one cell as the arrow shows on the screen
constexpr std::uint32_t CommandMoveRight = 40411;
constexpr std::uint32_t CommandMoveUp = 40412;
constexpr std::uint32_t CommandMoveDown = 40413;
constexpr std::uint32_t CommandMoveLevelUp = 40414;  // Ctrl + Page Up and Page Down: one level
constexpr std::uint32_t CommandMoveLevelDown = 40415;
constexpr std::uint32_t CommandEscape = 40416;
constexpr std::uint32_t CommandStatusBar = 40417;
constexpr std::uint32_t CommandMergeBricks = 40418;
