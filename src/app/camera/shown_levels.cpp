// Cutting away the upper levels one at a time and bringing them back.
#include "app/camera/shown_levels.h"

#include <cstdio>

namespace {

// How many levels stay shown once the highest shown level that holds blocks
// is cut away.
std::int32_t NextCount(std::int32_t count, const Model& store) {
    const std::int32_t highest = HighestUsedLevel(store);
    return count - 1 < highest ? count - 1 : highest;
}

}  // namespace

std::int32_t HighestUsedLevel(const Model& store) {
    for (std::int32_t level = LevelCount - 1; level >= 0; --level) {
        if (store.layers[level].count > 0) return level;
    }
    return -1;
}

bool ShownLevels::CanCutAway(const Model& store) const { return NextCount(count, store) >= 1; }

bool ShownLevels::CutAway(const Model& store) {
    const std::int32_t next = NextCount(count, store);
    if (next < 1) return false;
    count = next;
    return true;
}

bool ShownLevels::ShowMore(const Model& store) {
    if (AllShown()) return false;
    count = count + 1 > HighestUsedLevel(store) ? LevelCount : count + 1;
    return true;
}

bool ShownLevels::ShowAll() {
    if (AllShown()) return false;
    count = LevelCount;
    return true;
}

void ShownLevels::DescribeShown(char* text, std::size_t capacity) const {
    if (capacity == 0) return;
    text[0] = '\0';
    if (AllShown()) return;
    // "\xE2\x80\x93" is an en dash.
    std::snprintf(text, capacity, "Levels 0\xE2\x80\x93%d shown of 0\xE2\x80\x93%d", static_cast<int>(count - 1),
                  LevelCount - 1);
}
