// Reading paint-timer's command line: the view's size and the number of
// moves, each a whole decimal number in its range.
#include "timer_arguments.h"

#include <cerrno>
#include <cstdlib>

const char timerUsage[] =
    "usage: paint-timer.exe [WIDTH HEIGHT [MOVES]]\n"
    "  the model view's size in pixels (sides 1..8192, default 3840 2160)\n"
    "  and the mouse moves to time (1..100000, default 100)\n";

namespace {

bool ReadNumber(const char* text, long low, long high, std::int32_t& value) {
    if (*text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace

bool ParseTimerArguments(int argc, const char* const* argv, TimerArguments& arguments, const char*& error) {
    arguments = TimerArguments{};
    error = nullptr;
    if (argc == 2) {
        error = "a WIDTH needs its HEIGHT";
        return false;
    }
    if (argc > 4) {
        error = "too many arguments";
        return false;
    }
    if (argc > 2 && (!ReadNumber(argv[1], 1, MaxTimerSide, arguments.width) ||
                     !ReadNumber(argv[2], 1, MaxTimerSide, arguments.height))) {
        error = "WIDTH and HEIGHT must be whole numbers from 1 to 8192";
        return false;
    }
    if (argc > 3 && !ReadNumber(argv[3], 1, MaxTimerMoves, arguments.moves)) {
        error = "MOVES must be a whole number from 1 to 100000";
        return false;
    }
    return true;
}
