// Files named from outside the program (the command line, a drop) and the
// end of the desktop session: the boxes they show, what they open, save and
// keep, on real files in a temp folder.
#include "fake_desktop.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "file/file_messages.h"
#include "file/model_file.h"
#include "model/edit_history.h"
#include "support/test_export_room.h"

namespace fs = std::filesystem;

namespace {

const char* const ChangedQuestion = "The current model has changed.\r\n\r\nDo you wish to save the changes?";

}  // namespace

class OutsideTest : public AppTest {
protected:
    fs::path folder;
    std::string saved;  // a model of three blocks on disk

    void SetUp() override {
        AppTest::SetUp();
        folder = fs::temp_directory_path() / ("vimo-outside-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        saved = File("my house.bmp");
        Put(2, 0, 1, 3, 3, 0);
        Put(0, 0, 2, 3, 3, 1);
        Put(1, 1, 3, 10, 12, 0);
        ASSERT_EQ(SaveModelFile(saved.c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing),
                  nullptr);
        ClearModel();
        PaintedBoth();
        desktop.invalidations.clear();
    }

    void TearDown() override {
        fs::remove_all(folder);
        AppTest::TearDown();
    }

    std::string File(const char* name) const { return (folder / name).string(); }

    // A changed model of one block.
    void Change() { Put(0, 0, 1, 20, 20, 0); }

    const std::string& LastTitle() const { return desktop.titles.back(); }
};

TEST_F(OutsideTest, ANamedFileOpensWithItsNameInTheTitle) {
    // A block placed with a click: a step to undo, and a changed model.
    SelectShape(0);
    ClickOverModel(MouseEventKind::LeftDown, 10.5, 10.5);
    ASSERT_TRUE(app.document.History().CanUndo());
    ASSERT_TRUE(app.editing.Cursor().visible);
    desktop.answers = {BoxAnswer::No};
    PaintedBoth();
    desktop.invalidations.clear();

    EXPECT_TRUE(app.OpenNamedModel(saved.c_str()));
    EXPECT_EQ(desktop.boxes.size(), 1u);  // the save-changes question
    desktop.boxes.clear();
    EXPECT_FALSE(app.document.History().CanUndo());  // a new history with the file
    EXPECT_EQ(TotalBlockCount(), 3);
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_EQ(std::string(app.document.Path()), saved);
    EXPECT_EQ(LastTitle(), "my house.bmp - Vimo");
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(desktop.dialogs.empty());
    // The hidden cursor's part, then the whole view for the new model.
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 2);
    EXPECT_TRUE(desktop.invalidations.back().whole);
    EXPECT_FALSE(app.editing.Cursor().visible);

    // A later Save writes to the named file without asking.
    Change();
    fs::remove(saved);
    app.OnCommand(CommandSave, CommandSource::Menu);
    EXPECT_TRUE(desktop.dialogs.empty());
    EXPECT_TRUE(fs::exists(saved));

    // No name: nothing is asked or opened.
    const std::size_t titles = desktop.titles.size();
    EXPECT_FALSE(app.OpenNamedModel(""));
    EXPECT_FALSE(app.OpenNamedModel(nullptr));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(desktop.titles.size(), titles);
}

TEST_F(OutsideTest, ABadFileShowsTheRetryBoxAndCancelKeepsTheUntitledModel) {
    const std::string bad = File("notes.bmp");
    std::ofstream(bad) << "These are notes, not a picture.";
    const std::string reason = LoadModelFile(bad.c_str());
    const std::size_t titles = desktop.titles.size();

    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
    EXPECT_FALSE(app.OpenNamedModel(bad.c_str()));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    for (const FakeDesktop::Box& box : desktop.boxes) {
        EXPECT_EQ(box.text, "Unable to load file '" + bad + "'.\r\n\r\n" + reason);
        EXPECT_EQ(box.caption, "Vimo");
        EXPECT_EQ(box.owner, frame);
        EXPECT_EQ(box.buttons, BoxButtons::RetryCancel);
        EXPECT_EQ(box.icon, BoxIcon::Warning);
    }
    EXPECT_EQ(app.document.Path()[0], '\0');
    EXPECT_EQ(desktop.titles.size(), titles);
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 0);

    // A file that is not there, and then is: Retry opens it. The box says
    // why the system could not open it, under the reason.
    const std::string later = File("later.bmp");
    desktop.answers = {BoxAnswer::Retry};
    desktop.beforeAnswer = [&] { fs::copy_file(saved, later); };
    EXPECT_TRUE(app.OpenNamedModel(later.c_str()));
    EXPECT_EQ(desktop.boxes.size(), 3u);
    EXPECT_EQ(desktop.boxes[2].text,
              "Unable to load file '" + later + "'.\r\n\r\n" + CannotOpenForReading + "\r\n" + std::strerror(ENOENT));
    EXPECT_EQ(TotalBlockCount(), 3);
    EXPECT_EQ(LastTitle(), "later.bmp - Vimo");
}

TEST_F(OutsideTest, AChangedModelIsAskedAboutFirst) {
    struct Case {
        BoxAnswer answer;
        bool hasFile;  // the changed model's own file, for Yes
        bool opens;
    };
    const Case cases[] = {
        {BoxAnswer::Cancel, false, false},
        {BoxAnswer::No, false, true},
        {BoxAnswer::Yes, true, true},    // saved to its file first
        {BoxAnswer::Yes, false, false},  // the Save As dialog is cancelled
    };
    const std::string own = File("own.bmp");
    for (const Case& c : cases) {
        ClearModel();
        fs::remove(own);
        desktop.boxes.clear();
        desktop.dialogs.clear();
        app.document.AssumeFile(c.hasFile ? own.c_str() : "");
        Change();
        const std::string pathBefore = app.document.Path();
        desktop.answers = {c.answer};

        EXPECT_EQ(app.OpenNamedModel(saved.c_str()), c.opens) << static_cast<int>(c.answer);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, ChangedQuestion);
        EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNoCancel);
        EXPECT_EQ(fs::exists(own), c.answer == BoxAnswer::Yes && c.hasFile);
        EXPECT_EQ(desktop.dialogs.size(), c.answer == BoxAnswer::Yes && !c.hasFile ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(TotalBlockCount(), 3);
            EXPECT_EQ(std::string(app.document.Path()), saved);
            EXPECT_FALSE(app.document.History().IsModified());
        } else {
            EXPECT_EQ(TotalBlockCount(), 1);  // everything as it was
            EXPECT_EQ(std::string(app.document.Path()), pathBefore);
            EXPECT_TRUE(app.document.History().IsModified());
        }
    }
}

namespace {

// A path of exactly units UTF-16 units ending in ".bmp", in folders under
// folder made of letter (one or two bytes in UTF-8) that the test makes.
std::string PathOfUnits(const fs::path& folder, std::uint32_t units, const std::string& letter) {
    std::string path = folder.string();
    while (Utf16Length(path.c_str()) + 1 + 100 + 4 < units) {
        std::string part;
        for (int i = 0; i < 99; ++i) part += letter;
        path += "/" + part;
    }
    fs::create_directories(path);
    path += "/";
    while (Utf16Length(path.c_str()) + 4 < units) path += letter;
    return path + ".bmp";
}

}  // namespace

// A name longer than any path the system takes cannot be opened, however
// often it is tried: its box has OK alone, and the changed model is kept
// without a question. The longest it takes opens, counted in the system's
// units (not in bytes).
TEST_F(OutsideTest, ANameLongerThanTheSystemTakesOpensNothing) {
    const std::string cyrillic = "\xd0\xb4";
    const std::string longest = PathOfUnits(folder / "a", MaxPathUnits, "l");
    const std::string longestCyrillic = PathOfUnits(folder / "b", MaxPathUnits, cyrillic);
    ASSERT_EQ(Utf16Length(longest.c_str()), 259u);
    ASSERT_GT(longestCyrillic.size(), 400u);
    for (const std::string& name : {longest, longestCyrillic}) {
        fs::copy_file(saved, name);
        ClearModel();
        EXPECT_TRUE(app.OpenNamedModel(name.c_str())) << name.size();
        EXPECT_EQ(TotalBlockCount(), 3);
        EXPECT_EQ(std::string(app.document.Path()), name);
    }
    EXPECT_TRUE(desktop.boxes.empty());

    const std::string tooLong = PathOfUnits(folder / "c", MaxPathUnits + 1, "l");
    const std::string muchTooLong = folder.string() + "/" + std::string(PathCapacity, 'n') + ".bmp";
    for (const std::string& name : {tooLong, muchTooLong}) {
        desktop.boxes.clear();
        Change();
        desktop.answers = {BoxAnswer::Ok};
        EXPECT_FALSE(app.OpenNamedModel(name.c_str())) << name.size();
        ASSERT_EQ(desktop.boxes.size(), 1u);  // no question about the changes: they are not given up
        const FakeDesktop::Box& box = desktop.boxes[0];
        EXPECT_EQ(box.text.substr(0, 21 + 20), "Unable to load file '" + name.substr(0, 20));
        const std::string reason =
            "'.\r\n\r\nThe file name is too long: a full file name, with its folders, can have at most 259 "
            "characters.";
        ASSERT_GT(box.text.size(), reason.size());
        EXPECT_EQ(box.text.substr(box.text.size() - reason.size()), reason);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.caption, "Vimo");
        EXPECT_EQ(std::string(app.document.Path()), longestCyrillic);
        EXPECT_EQ(TotalBlockCount(), 4);
        EXPECT_TRUE(app.document.History().IsModified());
        RemoveBlockAt(20, 20, 0);
    }
}

TEST_F(OutsideTest, TheSessionEndsAsExitWouldLetItEnd) {
    struct Case {
        bool modified;
        bool hasFile;
        BoxAnswer answer;
        const char* chosen;  // for the save dialog; "" cancels it
        bool mayEnd;
        bool saved;
    };
    const Case cases[] = {
        {false, false, BoxAnswer::Cancel, "", true, false},  // no box is shown
        {true, true, BoxAnswer::Yes, "", true, true},        // saved to its own file, no dialog
        {true, false, BoxAnswer::Yes, "chosen.bmp", true, true},
        {true, false, BoxAnswer::Yes, "", false, false},  // the Save As dialog is cancelled
        {true, true, BoxAnswer::No, "", true, false},
        {true, false, BoxAnswer::Cancel, "", false, false},
    };
    const std::string own = File("own.bmp");
    for (const Case& c : cases) {
        ClearModel();
        fs::remove(own);
        fs::remove(File("chosen.bmp"));
        desktop.boxes.clear();
        desktop.dialogs.clear();
        desktop.quits.clear();
        app.document.AssumeFile(c.hasFile ? own.c_str() : "");
        if (c.modified) {
            Change();
        }
        desktop.answers = {c.answer};
        desktop.chosenPaths = {*c.chosen ? File(c.chosen) : ""};
        MoveOverModel(10.5, 10.5);

        const std::string what = std::to_string(c.modified) + std::to_string(c.hasFile) +
                                 std::to_string(static_cast<int>(c.answer)) + c.chosen;
        EXPECT_EQ(app.OnEndSessionQuery(false), c.mayEnd) << what;
        EXPECT_EQ(desktop.boxes.size(), c.modified ? 1u : 0u) << what;
        if (c.modified) {
            EXPECT_EQ(desktop.boxes[0].text, ChangedQuestion);
            EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNoCancel);
            EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::Question);
        }
        EXPECT_FALSE(app.editing.Cursor().visible) << what;
        EXPECT_EQ(fs::exists(c.hasFile ? own : File("chosen.bmp")), c.saved) << what;
        EXPECT_EQ(app.document.History().IsModified(), c.modified && !c.saved) << what;
        EXPECT_EQ(TotalBlockCount(), c.modified ? 1 : 0) << what;  // the model stays as it was
        EXPECT_TRUE(desktop.quits.empty()) << what;                // only the end of the session ends the run
    }

    // A failed save refuses the end of the session too.
    ClearModel();
    Change();
    const std::string unwritable = (folder / "gone" / "m.bmp").string();
    app.document.AssumeFile(unwritable.c_str());
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Yes, BoxAnswer::Cancel};
    EXPECT_FALSE(app.OnEndSessionQuery(false));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[1].text.substr(0, 21), "Unable to save file '");
    EXPECT_TRUE(app.document.History().IsModified());
}

TEST_F(OutsideTest, WhileABoxIsOpenTheSessionEndsOnlyWithoutChanges) {
    EXPECT_TRUE(app.OnEndSessionQuery(true));
    Change();
    EXPECT_FALSE(app.OnEndSessionQuery(true));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(desktop.dialogs.empty());
    EXPECT_TRUE(app.document.History().IsModified());
}
