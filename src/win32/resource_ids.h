// The numbers of the program's resources in vimo.rc.
#pragma once

constexpr int IconResource = 101;
constexpr int MenuResource = 102;
constexpr int AcceleratorResource = 103;
constexpr int AboutDialogResource = 104;
