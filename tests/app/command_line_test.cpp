// The first argument of a command line by Windows' rules: the program's name
// skipped, quotes, backslashes before quotes, and a buffer that is too small.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/command_line.h"

namespace {

// The first argument, or "<none>".
std::string First(const char* line, std::uint32_t capacity = 256) {
    char argument[256];
    std::memset(argument, 'x', sizeof argument);
    if (!FirstCommandLineArgument(line, argument, capacity)) {
        return "<none>";
    }
    return argument;
}

}  // namespace

TEST(CommandLineTest, FirstArgumentFollowsWindowsRules) {
    struct Case {
        const char* line;
        const char* first;
    };
    const Case cases[] = {
        // How Explorer, a shortcut or a file association start the program.
        {R"("C:\Program Files\Vimo\vimo.exe" "C:\Models\my house.bmp")", R"(C:\Models\my house.bmp)"},
        {R"(vimo.exe C:\Models\house.bmp)", R"(C:\Models\house.bmp)"},
        {"vimo.exe\tfirst.bmp second.bmp", "first.bmp"},  // only the first counts
        {R"("C:\My Programs\vimo.exe"   "a b.bmp" c.bmp)", "a b.bmp"},
        // The program's name drops its quotes and keeps its backslashes,
        // also one before its closing quote.
        {R"(C:\Vimo\"my vimo".exe arg)", "arg"},
        {R"("C:\Vimo\" arg)", "arg"},
        // Quotes and backslashes in an argument (the rules' own examples).
        {R"(x "a b c" d e)", "a b c"},
        {R"(x "ab\"c" "\\" d)", R"(ab"c)"},
        {R"(x a\\\b d"e f"g h)", R"(a\\\b)"},
        {R"(x a\\\"b c d)", R"(a\"b)"},
        {R"(x a\\\\"b c" d e)", R"(a\\b c)"},
        {R"(x a"b"" c d)", R"(ab" c d)"},
        {R"(x d"e f"g h)", "de fg"},
        // A quoted path ending in a backslash: the backslash makes the quote literal.
        {R"(x "C:\Models\" next)", R"(C:\Models" next)"},
        {R"(x "C:\Models\\" next)", R"(C:\Models\)"},
        {R"(x "unclosed path)", "unclosed path"},  // the line ends inside the quotes
        {R"(x "")", ""},                           // an empty argument
        {"x \xd0\xbc\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c.bmp",
         "\xd0\xbc\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c.bmp"},
        // No argument.
        {"vimo.exe", "<none>"},
        {"vimo.exe  \t ", "<none>"},
        {R"("C:\Program Files\Vimo\vimo.exe")", "<none>"},
        {R"("C:\Program Files\vimo.exe)", "<none>"},  // a name whose quote never closes
        {"", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(First(c.line), c.first) << c.line;
    }
    EXPECT_EQ(First(nullptr), "<none>");
}

TEST(CommandLineTest, AnArgumentThatDoesNotFitLeavesTheBufferAsItWas) {
    char argument[8];
    std::memcpy(argument, "kept", 5);
    EXPECT_FALSE(FirstCommandLineArgument(R"(vimo.exe "eight ch")", argument, 8));  // 8 bytes and the NUL
    EXPECT_STREQ(argument, "kept");
    EXPECT_FALSE(FirstCommandLineArgument("vimo.exe a", argument, 0));
    EXPECT_STREQ(argument, "kept");
    // Exactly fitting: seven bytes and the NUL, counted after the quotes go.
    EXPECT_TRUE(FirstCommandLineArgument(R"(vimo.exe "seven c" more)", argument, 8));
    EXPECT_STREQ(argument, "seven c");
    EXPECT_EQ(First(R"(x a\\\"b)", 5), R"(a\"b)");
    EXPECT_EQ(First(R"(x a\\\"bc)", 5), "<none>");
}
