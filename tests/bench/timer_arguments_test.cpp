// paint-timer's command line: the defaults, and every way to get it wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint-timer/timer_arguments.h"

namespace {

struct Case {
    std::vector<const char*> arguments;  // after the program's name
    bool valid;
    TimerArguments expected;
};

TEST(TimerArguments, TakesWidthAndHeightTogetherAndChecksEachNumber) {
    const Case cases[] = {
        {{}, true, {3840, 2160, 100}},
        {{"1600", "1000"}, true, {1600, 1000, 100}},
        {{"1", "8192", "100000"}, true, {1, 8192, 100000}},
        {{"1600"}, false, {}},
        {{"1600", "1000", "5", "6"}, false, {}},
        {{"0", "1000"}, false, {}},
        {{"1600", "8193"}, false, {}},
        {{"-5", "1000"}, false, {}},
        {{"1600x", "1000"}, false, {}},
        {{"", "1000"}, false, {}},
        {{"1600", " 1000"}, false, {}},
        {{"1600", "1000", "0"}, false, {}},
        {{"1600", "1000", "100001"}, false, {}},
        {{"1600", "1000", "ten"}, false, {}},
        {{"99999999999999999999", "1000"}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"paint-timer.exe"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* a : c.arguments) shown += std::string("'") + a + "' ";
        SCOPED_TRACE(shown);
        TimerArguments read;
        const char* error = nullptr;
        EXPECT_EQ(c.valid, ParseTimerArguments(static_cast<int>(argv.size()), argv.data(), read, error));
        if (c.valid) {
            EXPECT_EQ(nullptr, error);
            EXPECT_EQ(c.expected.width, read.width);
            EXPECT_EQ(c.expected.height, read.height);
            EXPECT_EQ(c.expected.moves, read.moves);
        } else {
            ASSERT_NE(nullptr, error);
            EXPECT_NE('\0', error[0]);
        }
    }
}

}  // namespace
