// Path lengths as the system counts them (UTF-16 units of UTF-8 text), and
// the full path a file dialog makes of a typed name.
#include <gtest/gtest.h>

#include "app/path_length.h"

TEST(PathLengthTest, Utf16UnitsOfUtf8Text) {
    struct Case {
        const char* text;
        std::uint32_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"C:\\Models\\house.bmp", 19},
        {"\xd0\xbc\xd0\xbe\xd0\xb4", 3},  // Cyrillic, two bytes each
        {"\xe2\x98\x83.bmp", 5},          // a snowman, three bytes
        {"\xf0\x9f\xa7\xb1", 2},          // beyond U+FFFF: a surrogate pair
        {"a\x80\xbf\x62", 4},             // stray continuation bytes, one each, then "b"
        {"\xd0\x61", 2},                  // a character cut short, then "a"
        {"\xe2\x98", 1},                  // cut short at the end
        {"\xff\xfe", 2},                  // bytes that begin nothing
        {"\xf0\x9f\xa7\xb1\xf0\x9f\xa7\xb1x", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    }
}

TEST(PathLengthTest, TheFullPathADialogMakesOfATypedName) {
    const char* const folder = "C:\\Models";  // 9 units
    struct Case {
        const char* typed;
        const char* extension;
        std::uint32_t units;
    };
    const Case cases[] = {
        {"house.bmp", "bmp", 9 + 1 + 9},
        {"house", "bmp", 9 + 1 + 5 + 4},  // the default extension is added
        {"house", "", 9 + 1 + 5},         // none to add
        {"house", nullptr, 9 + 1 + 5},
        {"my.house", "bmp", 9 + 1 + 8},           // any extension counts
        {"my. house", "bmp", 9 + 1 + 9 + 4},      // not one after a space
        {"old.d\\house", "bmp", 9 + 1 + 11 + 4},  // nor one of a folder
        {"house.", "bmp", 9 + 1 + 6},             // a bare dot is one
        {"D:\\Other\\house.bmp", "bmp", 18},      // its own drive: the folder does not count
        {"D:house", "bmp", 7 + 4},
        {"\\Other\\house.bmp", "bmp", 2 + 16},        // from the root: the folder's drive
        {"\\\\server\\share\\h.bmp", "bmp", 2 + 20},  // a share, counted as from the root
        {"/Other/house", "bmp", 2 + 12 + 4},
        {"", "bmp", 9 + 1 + 0 + 4},
        {"\xd0\xbc\xd0\xbe\xd0\xb4.bmp", "bmp", 9 + 1 + 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogPathUnits(folder, c.typed, c.extension), c.units) << c.typed;
    }
    EXPECT_EQ(DialogPathUnits("", "house.bmp", "bmp"), 10u);
}
