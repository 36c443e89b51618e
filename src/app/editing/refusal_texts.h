// The words of refusals, as the status bar shows them: of the placing
// rules, with the place where one was broken ("That cell is taken. Cell 4,
// 7, level 2."), and of the clicks and commands that had nothing to work on.
#pragma once

#include <cstddef>

#include "model/placement.h"

extern const char* const NothingSelectedText;      // "Nothing is selected."
extern const char* const NoShapeSelectedText;      // "No shape is selected in the palette."
extern const char* const NoBlockThereText;         // "There is no block there."
extern const char* const HiddenLevelText;          // "That level is hidden."
extern const char* const HiddenBlockAboveText;     // "A hidden block rests on its studs."
extern const char* const NothingUnderPointerText;  // "There is nothing under the pointer."
extern const char* const ClipboardUnusableText;    // "The clipboard could not be used."

const char* RuleText(PlacingRule rule);
void DescribeRefusal(const Refusal& refusal, char* text, std::size_t capacity);
