// Menu and accelerator command identifiers (menu 102, accelerators 103) and
// the resource numbers the shell loads.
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

// The high word of a WM_COMMAND wParam.
constexpr std::uint32_t FromMenu = 0;
constexpr std::uint32_t FromAccelerator = 1;

constexpr int IconResource = 101;
constexpr int MenuResource = 102;
constexpr int AcceleratorResource = 103;
constexpr int AboutDialogResource = 104;
