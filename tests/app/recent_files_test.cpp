// The recent files: the list's order, its eight places, its menu texts and
// its settings; the models saved and opened going first; a recent file
// opened from the File menu as Open opens one, and one that no longer opens
// leaving the list; and the store of settings kept in memory.
#include <string>
#include <vector>

#include "app/document/recent_files.h"
#include "app/settings.h"
#include "document_fixture.h"
#include "file/model_file.h"
#include "model/edit_history.h"

namespace {

std::vector<std::string> PathsOf(const RecentFiles& recent) {
    return std::vector<std::string>(recent.paths, recent.paths + recent.count);
}

TEST(RecentFilesList, NewestFirstEachOnceAtMostEight) {
    RecentFiles recent;
    for (const char* path : {"/a.bmp", "/b.bmp", "/c.bmp", "/a.bmp"}) recent.Add(path);
    EXPECT_EQ(PathsOf(recent), (std::vector<std::string>{"/a.bmp", "/c.bmp", "/b.bmp"}));
    for (int k = 0; k < 10; ++k) recent.Add(("/m" + std::to_string(k) + ".bmp").c_str());
    ASSERT_EQ(recent.count, RecentFileCapacity);
    EXPECT_EQ(std::string(recent.paths[0]), "/m9.bmp");
    EXPECT_EQ(std::string(recent.paths[7]), "/m2.bmp");
    recent.Add(recent.paths[5]);  // a path of the list itself
    EXPECT_EQ(std::string(recent.paths[0]), "/m4.bmp");
    EXPECT_EQ(recent.count, RecentFileCapacity);
    EXPECT_TRUE(recent.Remove("/m9.bmp"));
    EXPECT_FALSE(recent.Remove("/m9.bmp"));
    EXPECT_EQ(recent.count, RecentFileCapacity - 1);
    recent.Add("");
    recent.Add(std::string(RecentPathCapacity, 'x').c_str());  // longer than a document's path
    EXPECT_EQ(recent.count, RecentFileCapacity - 1);
}

TEST(RecentFilesList, MenuTextsNumberTheFileNamesWithTheirAmpersandsDoubled) {
    RecentFiles recent;
    recent.Add("C:\\Models\\R&D house.bmp");
    recent.Add("/home/u/tower.bmp");
    char text[64];
    recent.MenuText(0, text, sizeof text);
    EXPECT_STREQ(text, "&1 tower.bmp");
    recent.MenuText(1, text, sizeof text);
    EXPECT_STREQ(text, "&2 R&&D house.bmp");
    recent.MenuText(1, text, 6);  // cut short, never an ampersand alone
    EXPECT_STREQ(text, "&2 R");
}

// The characters that a menu shows of an item's text after its "&N ": an
// ampersand doubled is one, and a UTF-8 sequence is one.
std::size_t ShownCharacters(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t k = 3; k < text.size(); ++k) {
        if ((static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) continue;
        if (text[k] == '&') ++k;  // "&&"
        ++count;
    }
    return count;
}

std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += part;
    return text;
}

TEST(RecentFilesList, LongNamesShowTheirStartAndEndInFiftyCharacters) {
    const std::string digits = "0123456789";
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"50 characters, whole", Repeated(digits, 4) + "abcde1.bmp", Repeated(digits, 4) + "abcde1.bmp"},
        {"51 characters: 24, the gap and 23", Repeated(digits, 4) + "abcdef1.bmp",
         "012345678901234567890123...890123456789abcdef1.bmp"},
        {"200 characters", Repeated(digits, 19) + "start6.bmp", "012345678901234567890123...7890123456789start6.bmp"},
        {"ampersands count one", Repeated("R&D ", 11) + "xy.bmp", Repeated("R&&D ", 11) + "xy.bmp"},
        {"an ampersand at either end of the cut", Repeated("&", 30) + Repeated("-", 30),
         Repeated("&&", 24) + "..." + Repeated("-", 23)},
        {"characters of two bytes count one", Repeated("\xC3\xBC", 60) + ".bmp",
         Repeated("\xC3\xBC", 24) + "..." + Repeated("\xC3\xBC", 19) + ".bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecentFiles recent;
        recent.Add(("C:\\Models\\" + c.name).c_str());
        char text[RecentPathCapacity + 8];
        recent.MenuText(0, text, sizeof text);
        EXPECT_EQ(std::string(text), "&1 " + c.shown);
        EXPECT_LE(ShownCharacters(text), MenuNameLength);
        EXPECT_STREQ(recent.paths[0], ("C:\\Models\\" + c.name).c_str()) << "the path itself is kept whole";
    }
    // Cut off at the capacity, never within a character.
    RecentFiles recent;
    recent.Add("/m/\xC3\xBC\xC3\xBCx.bmp");
    char text[8];
    recent.MenuText(0, text, 7);
    EXPECT_STREQ(text, "&1 \xC3\xBC");
}

TEST(RecentFilesList, TheSettingsKeepTheListAndNothingAfterIt) {
    MemorySettings store;
    RecentFiles recent;
    for (const char* path : {"/a.bmp", "/b.bmp", "/c.bmp"}) recent.Add(path);
    recent.Store(store);
    char text[64];
    ASSERT_TRUE(store.ReadText("Recent File 1", text, sizeof text));
    EXPECT_STREQ(text, "/c.bmp");
    RecentFiles loaded;
    loaded.Load(store);
    EXPECT_EQ(PathsOf(loaded), PathsOf(recent));
    loaded.Remove("/b.bmp");
    loaded.Store(store);
    EXPECT_FALSE(store.ReadText("Recent File 3", text, sizeof text));
    recent.Load(store);
    EXPECT_EQ(PathsOf(recent), (std::vector<std::string>{"/c.bmp", "/a.bmp"}));
}

TEST(MemorySettingsStore, TextsAndNumbersUnderTheirNames) {
    MemorySettings store;
    std::uint32_t number = 0;
    char text[8];
    EXPECT_FALSE(store.ReadNumber("Status Bar", number));
    EXPECT_TRUE(store.WriteNumber("Status Bar", 1));
    EXPECT_TRUE(store.ReadNumber("Status Bar", number));
    EXPECT_EQ(number, 1u);
    EXPECT_FALSE(store.ReadText("Status Bar", text, sizeof text));  // a number is no text
    EXPECT_TRUE(store.WriteText("Status Bar", "on"));
    EXPECT_FALSE(store.ReadNumber("Status Bar", number));
    EXPECT_TRUE(store.ReadText("Status Bar", text, sizeof text));
    EXPECT_STREQ(text, "on");
    EXPECT_TRUE(store.WriteText("Long", "longer than eight"));
    EXPECT_FALSE(store.ReadText("Long", text, sizeof text));
    EXPECT_TRUE(store.Erase("Long"));
    EXPECT_TRUE(store.Erase("Long"));
    EXPECT_FALSE(store.WriteText(std::string(SettingNameCapacity, 'n').c_str(), "x"));
    for (int k = 0; k < MemorySettingCount - 1; ++k) {
        EXPECT_TRUE(store.WriteNumber(("n" + std::to_string(k)).c_str(), static_cast<std::uint32_t>(k)));
    }
    EXPECT_FALSE(store.WriteNumber("one too many", 0));
    EXPECT_TRUE(store.WriteNumber("n3", 33));  // a name there already takes its new value
}

class RecentFilesTest : public DocumentTest {
protected:
    MemorySettings store;

    void SetUp() override {
        DocumentTest::SetUp();
        app.UseSettings(store);
    }

    void SaveAs(const char* name) {
        desktop.chosenPaths = {File(name)};
        ASSERT_TRUE(app.SaveModel(true));
    }
};

TEST_F(RecentFilesTest, SavedAndOpenedModelsGoFirstAndOneOpensFromTheMenu) {
    EXPECT_EQ(app.document.Recent().count, 0);  // the first start lists nothing
    Build();
    SaveAs("a.bmp");
    Put(0, 0, 4, 20, 20, 0);
    SaveAs("b.bmp");
    EXPECT_EQ(PathsOf(app.document.Recent()), (std::vector<std::string>{File("b.bmp"), File("a.bmp")}));
    RecentFiles stored;
    stored.Load(store);
    EXPECT_EQ(PathsOf(stored), PathsOf(app.document.Recent()));

    // Changed, the model is asked about first, as Open asks.
    Put(0, 0, 4, 25, 25, 0);
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Cancel};
    app.OnCommand(CommandRecentFile + 1, CommandSource::Menu);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(std::string(app.document.Path()), File("b.bmp"));
    desktop.answers = {BoxAnswer::No};
    app.OnCommand(CommandRecentFile + 1, CommandSource::Menu);
    EXPECT_EQ(std::string(app.document.Path()), File("a.bmp"));
    EXPECT_EQ(LastTitle(), "a.bmp - Vimo");
    EXPECT_EQ(TotalBlockCount(), 2);
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_TRUE(desktop.dialogs.size() == 2u);  // the two Save As, no Open dialog
    EXPECT_EQ(PathsOf(app.document.Recent()), (std::vector<std::string>{File("a.bmp"), File("b.bmp")}));
    EXPECT_TRUE(app.StateOfCommand(CommandRecentFile).enabled);
}

TEST_F(RecentFilesTest, AFileThatNoLongerOpensLeavesTheListAfterCancel) {
    Build();
    SaveAs("a.bmp");
    SaveAs("b.bmp");
    fs::remove(File("a.bmp"));
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
    EXPECT_FALSE(app.OpenRecentFile(1));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    // The reason, then the system's why.
    const std::string lead = "Unable to load file '" + File("a.bmp") + "'.\r\n\r\nCreate open file for reading\r\n";
    EXPECT_EQ(desktop.boxes[0].text.substr(0, lead.size()), lead);
    EXPECT_EQ(PathsOf(app.document.Recent()), std::vector<std::string>{File("b.bmp")});
    RecentFiles stored;
    stored.Load(store);
    EXPECT_EQ(PathsOf(stored), std::vector<std::string>{File("b.bmp")});
    EXPECT_EQ(std::string(app.document.Path()), File("b.bmp"));
    EXPECT_FALSE(app.OpenRecentFile(5));  // no such place
}

TEST_F(RecentFilesTest, AnotherRunsFilesStayInTheList) {
    Build();
    SaveAs("a.bmp");
    // Meanwhile another run saves c.bmp.
    RecentFiles other;
    other.Load(store);
    other.Add(File("c.bmp").c_str());
    other.Store(store);
    SaveAs("b.bmp");
    EXPECT_EQ(PathsOf(app.document.Recent()), (std::vector<std::string>{File("b.bmp"), File("c.bmp"), File("a.bmp")}));
}

}  // namespace

// A recent file's item may show its name shortened: while it is highlighted
// the status bar, when shown, has its full path over the parts, and gives
// the parts back once another item, or none, is.
TEST_F(RecentFilesTest, AHighlightedRecentFileShowsItsFullPathInTheStatusBar) {
    Build();
    SaveAs("a.bmp");
    SaveAs("b.bmp");
    app.OnMenuHighlight(CommandRecentFile + 1);
    EXPECT_FALSE(desktop.statusNoteShown) << "no status bar, no note";
    app.OnCommand(CommandStatusBar, CommandSource::Menu);
    const struct {
        std::uint32_t id;
        const char* shown;  // null: the parts
    } steps[] = {
        {CommandRecentFile + 1, "a.bmp"}, {CommandRecentFile, "b.bmp"},
        {CommandSave, nullptr},           {CommandRecentFile + 1, "a.bmp"},
        {CommandRecentFile + 2, nullptr},                // past the list's end
        {CommandRecentFile + 1, "a.bmp"}, {0, nullptr},  // the menu closed
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        app.OnMenuHighlight(step.id);
        EXPECT_EQ(desktop.statusNoteShown, step.shown != nullptr);
        if (step.shown != nullptr) {
            EXPECT_EQ(desktop.statusNote, File(step.shown));
        }
    }
}
