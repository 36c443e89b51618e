// The command line of paint-timer: [WIDTH HEIGHT [MOVES]].
#pragma once

#include <cstdint>

struct TimerArguments {
    std::int32_t width = 3840;  // a maximised window on a 4K screen
    std::int32_t height = 2160;
    std::int32_t moves = 100;
};

constexpr std::int32_t MaxTimerSide = 8192;
constexpr std::int32_t MaxTimerMoves = 100000;

extern const char timerUsage[];

// False, with a reason in error, when the arguments (those after the
// program's name) are not WIDTH HEIGHT [MOVES] in whole numbers within their
// ranges; a width alone is refused.
bool ParseTimerArguments(int argc, const char* const* argv, TimerArguments& arguments, const char*& error);
