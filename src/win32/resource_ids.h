// The numbers of the program's resources in vimo.rc.
#pragma once

constexpr int IconResource = 101;
constexpr int MenuResource = 102;
constexpr int AcceleratorResource = 103;
constexpr int AboutDialogResource = 104;
// Help > Keyboard and Mouse: the box, its text (made from the README at
// build time) and the box's text control.
constexpr int KeyboardAndMouseDialogResource = 105;
constexpr int KeyboardAndMouseTextResource = 106;
constexpr int KeyboardAndMouseTextControl = 1051;
