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
