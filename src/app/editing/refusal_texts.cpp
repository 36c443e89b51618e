// The words of refusals.
#include "app/editing/refusal_texts.h"

#include <cstdio>

const char* const NothingSelectedText = "Nothing is selected.";
const char* const NoShapeSelectedText = "No shape is selected in the palette.";
const char* const NoBlockThereText = "There is no block there.";
const char* const HiddenLevelText = "That level is hidden.";
const char* const HiddenBlockAboveText = "A hidden block rests on its studs.";
const char* const NothingUnderPointerText = "There is nothing under the pointer.";
const char* const ClipboardUnusableText = "The clipboard could not be used.";

const char* RuleText(PlacingRule rule) {
    switch (rule) {
    case PlacingRule::OutsideBaseplate:
        return "Outside the baseplate.";
    case PlacingRule::BelowBaseplate:
        return "Below the baseplate.";
    case PlacingRule::AboveTopLevel:
        return "Above the top level.";
    case PlacingRule::CellTaken:
        return "That cell is taken.";
    case PlacingRule::NoSupport:
        return "Nothing under it to stand on.";
    case PlacingRule::LevelFull:
        return "That level holds as many blocks as it can.";
    case PlacingRule::RestsOnStuds:
        return "A block rests on its studs.";
    case PlacingRule::NoBlock:
        return NoBlockThereText;
    case PlacingRule::NoMirrorImage:
        return "That shape has no mirror image.";
    case PlacingRule::HiddenLevel:
        return HiddenLevelText;
    default:
        return "";
    }
}

void DescribeRefusal(const Refusal& refusal, char* text, std::size_t capacity) {
    if (capacity == 0) return;
    std::snprintf(text, capacity, "%s Cell %d, %d, level %d.", RuleText(refusal.rule), static_cast<int>(refusal.x),
                  static_cast<int>(refusal.y), static_cast<int>(refusal.level));
}
