// The commands: camera and light steps, and the document lifecycle with its
// prompts, dialogs, retry loops and title, on real files in a temp folder.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "file/bitmap_fixtures.h"
#include "file/model_file.h"
#include "support/test_export_room.h"

namespace {

const char* const TooLongText =
    "The file name is too long: a full file name, with its folders, can have at most 259 characters.";

}  // namespace

TEST_F(AppTest, CameraAndLightCommandsTurnByThreeFromKeysAndNineFromTheMenu) {
    struct Case {
        std::uint32_t id;
        CommandSource source;
        ViewAngles camera;
        ViewAngles light;
        ViewAngles cameraAfter;
        ViewAngles lightAfter;
    };
    const Case cases[] = {
        {CommandCameraUp, CommandSource::Accelerator, {15, 45}, {30, 60}, {15, 48}, {30, 60}},
        {CommandCameraUp, CommandSource::Menu, {15, 45}, {30, 60}, {15, 54}, {30, 60}},
        {CommandCameraUp, CommandSource::Menu, {15, 85}, {30, 60}, {15, 90}, {30, 60}},
        {CommandCameraDown, CommandSource::Accelerator, {15, 45}, {30, 60}, {15, 42}, {30, 60}},
        {CommandCameraLeft, CommandSource::Accelerator, {358, 45}, {30, 60}, {1, 45}, {33, 60}},
        {CommandCameraRight, CommandSource::Menu, {15, 45}, {30, 60}, {6, 45}, {21, 60}},
        {CommandLightUp, CommandSource::Accelerator, {15, 45}, {30, 60}, {15, 45}, {30, 63}},
        {CommandLightDown, CommandSource::Menu, {15, 45}, {30, 60}, {15, 45}, {30, 51}},
        {CommandLightLeft, CommandSource::Accelerator, {15, 45}, {30, 60}, {15, 45}, {33, 60}},
        {CommandLightRight, CommandSource::Accelerator, {15, 45}, {1, 60}, {15, 45}, {358, 60}},
        {39999, CommandSource::Menu, {15, 45}, {30, 60}, {15, 45}, {30, 60}},
    };
    MoveOverModel(10.5, 10.5);
    for (const Case& c : cases) {
        app.camera.SetAngles(c.camera, c.light);
        app.OnCommand(c.id, c.source);
        EXPECT_EQ(app.camera.Angles().azimuth, c.cameraAfter.azimuth) << c.id;
        EXPECT_EQ(app.camera.Angles().elevation, c.cameraAfter.elevation) << c.id;
        EXPECT_EQ(app.camera.Light().azimuth, c.lightAfter.azimuth) << c.id;
        EXPECT_EQ(app.camera.Light().elevation, c.lightAfter.elevation) << c.id;
    }
    EXPECT_GE(app.editing.Cursor().hoverX, 0);  // turning does not hide the cursor

    app.camera.SetAngles(ViewAngles{15, 90}, app.camera.Light());
    PaintedBoth();
    desktop.invalidations.clear();
    app.OnCommand(CommandCameraUp, CommandSource::Accelerator);
    EXPECT_TRUE(desktop.invalidations.empty());
    EXPECT_EQ(app.dirty, 0u);
}

TEST_F(AppTest, AboutHidesTheCursorAndRunsTheBox) {
    MoveOverModel(10.5, 10.5);
    app.OnCommand(CommandAbout, CommandSource::Accelerator);
    EXPECT_EQ(app.editing.Cursor().hoverX, -1);
    EXPECT_FALSE(app.editing.Cursor().visible);
    EXPECT_EQ(desktop.aboutBoxes, 1);
    EXPECT_EQ(desktop.aboutInstance, instance);
    EXPECT_EQ(desktop.aboutOwner, frame);
    EXPECT_EQ(desktop.helpBoxes, 0);

    // Help > Keyboard and Mouse, a box of its own.
    MoveOverModel(10.5, 10.5);
    app.OnCommand(CommandKeyboardAndMouse, CommandSource::Menu);
    EXPECT_EQ(app.editing.Cursor().hoverX, -1);
    EXPECT_EQ(desktop.helpBoxes, 1);
    EXPECT_EQ(desktop.aboutBoxes, 1);
}

TEST_F(DocumentTest, SaveAsksForANameOnlyWhileTheModelHasNoFile) {
    Build();
    const std::string target = File("m.bmp");
    desktop.chosenPaths.push_back(target);
    MoveOverModel(10.5, 10.5);
    app.OnCommand(CommandSave, CommandSource::Accelerator);
    EXPECT_EQ(app.editing.Cursor().hoverX, -1);

    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const FakeDesktop::Dialog& dialog = desktop.dialogs[0];
    EXPECT_EQ(dialog.kind, FileDialogKind::Save);
    EXPECT_EQ(dialog.filter, std::string("Bitmap Files (*.bmp)\0*.bmp\0\0", 28));
    EXPECT_EQ(dialog.defaultExtension, "bmp");
    EXPECT_EQ(dialog.capacity, 1024u);
    EXPECT_EQ(dialog.longestPath, 259u);
    EXPECT_EQ(dialog.tooLongText, TooLongText);
    EXPECT_EQ(dialog.caption, "Vimo");
    EXPECT_EQ(dialog.startPath, "");
    EXPECT_EQ(std::string(app.document.Path()), target);
    EXPECT_EQ(LastTitle(), "m.bmp - Vimo");
    EXPECT_FALSE(app.document.History().IsModified());
    ASSERT_TRUE(fs::exists(target));

    // Titled: written at once, no dialog, the title stays.
    Put(0, 0, 3, 20, 20, 0);
    fs::remove(target);
    const std::size_t titles = desktop.titles.size();
    app.OnCommand(CommandSave, CommandSource::Menu);
    EXPECT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.titles.size(), titles);
    EXPECT_FALSE(app.document.History().IsModified());
    ASSERT_TRUE(fs::exists(target));

    // What was written is the model.
    ClearModel();
    ASSERT_EQ(LoadModelFile(target.c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 3);

    // Save As always asks, starting from the current path.
    desktop.chosenPaths.push_back(File("copy.bmp"));
    app.OnCommand(CommandSaveAs, CommandSource::Menu);
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].startPath, target);
    EXPECT_EQ(LastTitle(), "copy.bmp - Vimo");
    EXPECT_TRUE(fs::exists(File("copy.bmp")));
}

// Another program's save of the document's file since it was opened or
// saved is not written over unasked: Cancel keeps it, No saves under another
// name, Yes replaces it; a file that did not change is saved as ever.
TEST_F(DocumentTest, SaveAsksBeforeItWritesOverAFileThatChangedOnDisk) {
    const std::string house = File("house.bmp");
    const std::string question =
        "house.bmp has changed on disk since it was opened or saved. Replace it with this model?\r\n\r\n"
        "Yes replaces it; No saves under another name.";
    struct Case {
        const char* what;
        bool opened;  // opened from the file, else saved to it
        void (*change)(const std::string& path);
    } cases[] = {
        {"saved, then written by another program", false,
         [](const std::string& path) { WriteText(path, "another program's file"); }},
        {"opened, then written by another program", true,
         [](const std::string& path) { WriteText(path, "another program's file"); }},
        {"saved, then only its time changed", false,
         [](const std::string& path) {
             fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        app.document.History().Clear();
        app.document.AssumeFile("");
        Build();
        desktop.chosenPaths = {house};
        ASSERT_TRUE(app.SaveModel(true));
        if (c.opened) {
            ASSERT_TRUE(app.OpenNamedModel(house.c_str()));
        }
        c.change(house);
        const std::vector<std::uint8_t> theirs = ReadBytes(house);
        Put(0, 0, 3, 20, 20, 0);

        desktop.boxes.clear();
        desktop.dialogs.clear();
        desktop.answers = {BoxAnswer::Cancel};
        app.OnCommand(CommandSave, CommandSource::Accelerator);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, question);
        EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNoCancel);
        EXPECT_EQ(desktop.boxes[0].caption, "Vimo");
        EXPECT_EQ(ReadBytes(house), theirs);
        EXPECT_TRUE(app.document.History().IsModified());
        EXPECT_TRUE(desktop.dialogs.empty());

        desktop.answers = {BoxAnswer::Yes};
        app.OnCommand(CommandSave, CommandSource::Menu);
        EXPECT_EQ(desktop.boxes.size(), 2u);
        EXPECT_TRUE(desktop.dialogs.empty());
        EXPECT_FALSE(app.document.History().IsModified());
        ClearModel();
        ASSERT_EQ(LoadModelFile(house.c_str()), nullptr);
        EXPECT_EQ(TotalBlockCount(), 3);

        // Saved now: the next Save asks nothing.
        Put(0, 0, 3, 25, 25, 0);
        app.OnCommand(CommandSave, CommandSource::Menu);
        EXPECT_EQ(desktop.boxes.size(), 2u);
        EXPECT_FALSE(app.document.History().IsModified());
    }

    // No: the save dialog, and the other file is written; the changed one stays.
    WriteText(house, "another program's file");
    const std::vector<std::uint8_t> theirs = ReadBytes(house);
    Put(0, 0, 3, 28, 28, 0);
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::No};
    desktop.chosenPaths = {File("other.bmp")};
    app.OnCommand(CommandSave, CommandSource::Menu);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, question);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(LastTitle(), "other.bmp - Vimo");
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_EQ(ReadBytes(house), theirs);
    ClearModel();
    ASSERT_EQ(LoadModelFile(File("other.bmp").c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 5);
}

TEST_F(DocumentTest, DocumentCommandsHideTheCursorBeforeAnyBoxOpens) {
    Build();  // changed and not empty: New, Open and Exit ask first
    bool hiddenWhenAsked = false;
    desktop.beforeAnswer = [&] { hiddenWhenAsked = app.editing.Cursor().hoverX < 0 && !app.editing.Cursor().visible; };
    for (std::uint32_t id : {CommandNew, CommandOpen, CommandSave, CommandSaveAs, CommandExit}) {
        MoveOverModel(10.5, 10.5);
        ASSERT_TRUE(app.editing.Cursor().visible) << id;
        hiddenWhenAsked = false;
        desktop.boxes.clear();
        app.OnCommand(id, CommandSource::Accelerator);  // every box is cancelled, and every dialog
        EXPECT_EQ(app.editing.Cursor().hoverX, -1) << id;
        EXPECT_FALSE(app.editing.Cursor().visible) << id;
        if (!desktop.boxes.empty()) {
            EXPECT_TRUE(hiddenWhenAsked) << id;
        }
    }
    EXPECT_EQ(desktop.dialogs.size(), 2u);  // Save and Save As of the untitled model
    EXPECT_EQ(TotalBlockCount(), 2);
    EXPECT_TRUE(desktop.quits.empty());
}

TEST_F(DocumentTest, ExitAsksToSaveAChangedModel) {
    struct Case {
        bool modified;
        BoxAnswer answer;
        const char* chosen;  // for the save dialog; "" cancels it
        bool quits;
        bool saved;
    };
    const Case cases[] = {
        {false, BoxAnswer::Cancel, "", true, false},  // no box is shown
        {true, BoxAnswer::No, "", true, false},         {true, BoxAnswer::Cancel, "", false, false},
        {true, BoxAnswer::Yes, "", false, false},  // the save dialog was cancelled
        {true, BoxAnswer::Yes, "exit.bmp", true, true},
    };
    for (const Case& c : cases) {
        ClearModel();
        app.document.AssumeFile("");
        desktop.boxes.clear();
        desktop.quits.clear();
        desktop.chosenPaths.clear();
        fs::remove(File("exit.bmp"));
        if (c.modified) {
            Build();
        }
        desktop.answers.push_back(c.answer);
        desktop.chosenPaths.push_back(*c.chosen ? File(c.chosen) : "");
        app.OnCommand(CommandExit, CommandSource::Menu);

        EXPECT_EQ(desktop.quits.size(), c.quits ? 1u : 0u) << static_cast<int>(c.answer);
        if (c.quits) {
            EXPECT_EQ(desktop.quits[0], 0);
        }
        EXPECT_EQ(fs::exists(File("exit.bmp")), c.saved) << static_cast<int>(c.answer);
        ASSERT_EQ(desktop.boxes.size(), c.modified ? 1u : 0u);
        if (c.modified) {
            const FakeDesktop::Box& box = desktop.boxes[0];
            EXPECT_EQ(box.owner, frame);
            EXPECT_EQ(box.text, "The current model has changed.\r\n\r\nDo you wish to save the changes?");
            EXPECT_EQ(box.caption, "Vimo");
            EXPECT_EQ(box.buttons, BoxButtons::YesNoCancel);
            EXPECT_EQ(box.icon, BoxIcon::Question);
        }
        desktop.answers.clear();
    }
}

TEST_F(DocumentTest, FailedOpenKeepsModelTitleAndPathForALaterSave) {
    Build();
    const std::string previous = File("a.bmp");
    desktop.chosenPaths.push_back(previous);
    ASSERT_TRUE(app.SaveModel(false));
    Put(0, 0, 4, 10, 10, 0);
    const std::string bad = File("bad.bmp");
    WriteText(bad, "not a picture at all");
    const std::string reason = LoadModelFile(bad.c_str());
    ASSERT_EQ(TotalBlockCount(), 3);
    const std::size_t titles = desktop.titles.size();

    desktop.answers = {BoxAnswer::No, BoxAnswer::Cancel};  // do not save; give up the load
    desktop.chosenPaths.push_back(bad);
    app.OnCommand(CommandOpen, CommandSource::Accelerator);
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].kind, FileDialogKind::Open);
    EXPECT_EQ(desktop.dialogs[1].startPath, previous);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[1].text, "Unable to load file '" + bad + "'.\r\n\r\n" + reason);
    EXPECT_EQ(desktop.boxes[1].caption, "Vimo");
    EXPECT_EQ(desktop.boxes[1].buttons, BoxButtons::RetryCancel);
    EXPECT_EQ(desktop.boxes[1].icon, BoxIcon::Warning);

    EXPECT_EQ(std::string(app.document.Path()), previous);
    EXPECT_EQ(desktop.titles.size(), titles);
    EXPECT_EQ(TotalBlockCount(), 3);
    EXPECT_TRUE(app.document.History().IsModified());

    app.OnCommand(CommandSave, CommandSource::Accelerator);
    EXPECT_EQ(desktop.dialogs.size(), 2u);
    ClearModel();
    ASSERT_EQ(LoadModelFile(previous.c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 3);
}

TEST_F(DocumentTest, OpenRetriesUntilTheFileReadsAndTakesItsName) {
    Build();
    const std::string good = File("good.bmp");
    ASSERT_EQ(SaveModelFile(good.c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing), nullptr);
    ClearModel();
    fs::create_directories(folder / "sub");
    const std::string house = (folder / "sub" / "house.bmp").string();
    WriteText(house, "BM broken");

    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Retry};
    int shown = 0;
    desktop.beforeAnswer = [&] {
        if (++shown == 2) {
            fs::copy_file(good, house, fs::copy_options::overwrite_existing);
        }
    };
    desktop.chosenPaths.push_back(house);
    PaintedBoth();
    desktop.invalidations.clear();
    app.OnCommand(CommandOpen, CommandSource::Menu);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(TotalBlockCount(), 2);
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_EQ(LastTitle(), "house.bmp - Vimo");
    EXPECT_EQ(std::string(app.document.Path()), house);
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);

    // A cancelled dialog opens nothing and keeps the path.
    app.OnCommand(CommandOpen, CommandSource::Menu);
    EXPECT_EQ(std::string(app.document.Path()), house);
    EXPECT_EQ(TotalBlockCount(), 2);
}

// A picture that Vimo did not write opens as a copy: untitled, so that Save
// asks where to save it, and cancelling leaves the picture as it was.
TEST_F(DocumentTest, APictureFromElsewhereOpensAsAnUntitledCopy) {
    BitmapLayout layout;
    layout.pixelOffset = 54 + 256 * 4;
    layout.colourTableEntries = 256;
    const std::string photo = File("photo.bmp");
    const std::vector<std::uint8_t> bytes = MakeBitmap(layout, 1, {BlockNumberOf(0, 0, 2, 5, 6, 0)});
    WriteBytes(photo, bytes);
    const std::string house = File("house.bmp");
    Build();
    ASSERT_EQ(SaveModelFile(house.c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing), nullptr);
    app.document.History().MarkSaved();

    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "File > Open");
        ASSERT_TRUE(app.OpenNamedModel(house.c_str()));
        ASSERT_EQ(LastTitle(), "house.bmp - Vimo");
        desktop.dialogs.clear();
        if (named) {
            EXPECT_TRUE(app.OpenNamedModel(photo.c_str()));
        } else {
            desktop.chosenPaths.push_back(photo);
            app.OnCommand(CommandOpen, CommandSource::Menu);
        }
        EXPECT_EQ(TotalBlockCount(), 1);
        EXPECT_FALSE(app.document.History().IsModified());
        EXPECT_EQ(LastTitle(), "Vimo by Orlek");
        EXPECT_STREQ(app.document.Path(), "");
        desktop.dialogs.clear();
        desktop.chosenPaths.push_back("");
        app.OnCommand(CommandSave, CommandSource::Menu);
        ASSERT_EQ(desktop.dialogs.size(), 1u) << "Save did not ask where to";
        EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Save);
        EXPECT_EQ(desktop.dialogs[0].startPath, "");
        EXPECT_TRUE(ReadBytes(photo) == bytes) << "the picture was written";
    }
}

// A picture that carries no block holds no model, and is said to be one:
// it opens as a new untitled model with a note, in a box with OK while the
// status bar is hidden, in the bar's reason part (no box) while it is shown,
// for as long as the model is unchanged. A picture whose block count cannot
// be is refused with the count's message and the reason under it; a model
// that Vimo wrote, empty or not, and a picture that carries a block, open
// without a word.
TEST_F(DocumentTest, APictureThatHoldsNoModelIsSaidToBeOne) {
    BitmapLayout picture;
    picture.pixelOffset = 54 + 256 * 4;
    picture.colourTableEntries = 256;
    picture.pixelFill = 0x80;
    WriteBytes(File("holiday.bmp"), MakeBitmap(picture));
    WriteBytes(File("scan.bmp"), MakeBitmap(picture, -1));
    WriteBytes(File("photo.bmp"), MakeBitmap(picture, 1, {BlockNumberOf(0, 0, 2, 5, 6, 0)}));
    ClearModel();
    ASSERT_EQ(
        SaveModelFile(File("empty.bmp").c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing),
        nullptr);
    const std::string note = "holiday.bmp holds no Vimo model; it opened as a new model.";

    desktop.chosenPaths.push_back(File("holiday.bmp"));
    app.OnCommand(CommandOpen, CommandSource::Menu);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, note);
    EXPECT_EQ(desktop.boxes[0].caption, "Vimo");
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::Information);
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
    EXPECT_STREQ(app.document.Path(), "");
    EXPECT_EQ(TotalBlockCount(), 0);

    // With the status bar shown: the bar's reason part, until the model changes.
    app.OnCommand(CommandStatusBar, CommandSource::Menu);
    EXPECT_TRUE(app.OpenNamedModel(File("holiday.bmp").c_str()));
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.statusTexts[StatusReason], note);
    SelectShape(0);
    ClickOverModel(MouseEventKind::LeftDown, 10.5, 10.5);
    ASSERT_EQ(TotalBlockCount(), 1);
    EXPECT_EQ(desktop.statusTexts[StatusReason], "");

    // Models and pictures that carry blocks: no note.
    for (const char* name : {"empty.bmp", "photo.bmp"}) {
        SCOPED_TRACE(name);
        desktop.answers.push_back(BoxAnswer::No);  // the block placed above may go
        EXPECT_TRUE(app.OpenNamedModel(File(name).c_str()));
        EXPECT_EQ(desktop.statusTexts[StatusReason], "");
    }
    app.OnCommand(CommandStatusBar, CommandSource::Menu);
    EXPECT_TRUE(app.OpenNamedModel(File("empty.bmp").c_str()));
    EXPECT_EQ(desktop.boxes.size(), 2u) << "only the save question was asked";

    // An impossible count: its message, the reason under it, Retry and Cancel.
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
    EXPECT_FALSE(app.OpenNamedModel(File("scan.bmp").c_str()));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    for (const FakeDesktop::Box& box : desktop.boxes) {
        EXPECT_EQ(box.text,
                  "Unable to load file '" + File("scan.bmp") +
                      "'.\r\n\r\nInvalid number of blocks specified\r\nThe file is a picture, not a Vimo model.");
        EXPECT_EQ(box.buttons, BoxButtons::RetryCancel);
    }
    EXPECT_EQ(std::string(app.document.Path()), File("empty.bmp"));
}

// A chosen file is the document's only once it is written: while the retry
// box is open the title names it, and given up, the earlier path and title
// are back, so the next Ctrl+S aims where the title says.
TEST_F(DocumentTest, SaveRetriesAndAFailedSaveAsKeepsTheEarlierFile) {
    Build();
    const std::string missing = (folder / "later" / "m.bmp").string();
    desktop.chosenPaths.push_back(missing);
    desktop.answers = {BoxAnswer::Cancel};
    std::string titleWhileAsked;
    desktop.beforeAnswer = [&] { titleWhileAsked = LastTitle(); };
    EXPECT_FALSE(app.SaveModel(true));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    const std::string& text = desktop.boxes[0].text;
    // The message, and under it the system's reason: the folder is not there.
    EXPECT_EQ(text, "Unable to save file '" + missing + "'.\r\n\r\nCreate create file for writing\r\n" +
                        std::strerror(ENOENT));
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::RetryCancel);
    EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::Warning);
    EXPECT_EQ(titleWhileAsked, "m.bmp - Vimo");
    EXPECT_STREQ(app.document.Path(), "");
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
    EXPECT_TRUE(app.document.History().IsModified());

    // Untitled again, so Save asks; Retry writes once the folder is there.
    desktop.chosenPaths.push_back(missing);
    desktop.answers = {BoxAnswer::Retry};
    desktop.beforeAnswer = [&] { fs::create_directories(folder / "later"); };
    app.OnCommand(CommandSave, CommandSource::Accelerator);
    EXPECT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.boxes.size(), 2u);
    EXPECT_TRUE(fs::exists(missing));
    EXPECT_EQ(LastTitle(), "m.bmp - Vimo");
    EXPECT_FALSE(app.document.History().IsModified());

    // Save As into a folder that is not there, given up: m.bmp is still the
    // document's file, by path and title, and Ctrl+S writes it.
    Put(0, 0, 3, 20, 20, 0);
    fs::remove(missing);
    const std::string other = (folder / "gone" / "other.bmp").string();
    desktop.chosenPaths.push_back(other);
    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
    desktop.beforeAnswer = nullptr;
    app.OnCommand(CommandSaveAs, CommandSource::Menu);
    EXPECT_EQ(desktop.boxes.size(), 4u);
    EXPECT_EQ(desktop.boxes[3].text.substr(0, 21 + other.size()), "Unable to save file '" + other);
    EXPECT_EQ(std::string(app.document.Path()), missing);
    EXPECT_EQ(LastTitle(), "m.bmp - Vimo");
    EXPECT_TRUE(app.document.History().IsModified());
    app.OnCommand(CommandSave, CommandSource::Accelerator);
    EXPECT_EQ(desktop.dialogs.size(), 3u);
    EXPECT_EQ(desktop.boxes.size(), 4u);
    EXPECT_FALSE(app.document.History().IsModified());
    ClearModel();
    ASSERT_EQ(LoadModelFile(missing.c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 3);
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

// The dialogs refuse a name longer than the system takes; should one come
// back all the same, neither Save As nor Open takes it.
TEST_F(DocumentTest, AChosenNameLongerThanTheSystemTakesIsRefused) {
    Build();
    const std::string previous = File("a.bmp");
    desktop.chosenPaths.push_back(previous);
    ASSERT_TRUE(app.SaveModel(false));
    Put(0, 0, 4, 10, 10, 0);
    const std::size_t titles = desktop.titles.size();
    // 260 units: each of the 130 Cyrillic letters is two bytes, one unit.
    std::string name;
    for (int i = 0; i < 130; ++i) name += "\xd0\xb4";
    std::string tooLong = folder.string() + "/";
    while (Utf16Length(tooLong.c_str()) + Utf16Length(name.c_str()) < 260) tooLong += "x";
    tooLong += name;
    ASSERT_EQ(Utf16Length(tooLong.c_str()), 260u);

    for (std::uint32_t command : {CommandSaveAs, CommandOpen}) {
        desktop.boxes.clear();
        desktop.chosenPaths.push_back(tooLong);
        if (command == CommandOpen) {
            desktop.answers = {BoxAnswer::No, BoxAnswer::Ok};  // Open asks about the changes first
        } else {
            desktop.answers = {BoxAnswer::Ok};
        }
        app.OnCommand(command, CommandSource::Menu);
        ASSERT_EQ(desktop.boxes.size(), command == CommandOpen ? 2u : 1u) << command;
        const FakeDesktop::Box& box = desktop.boxes.back();
        EXPECT_EQ(box.text, TooLongText);
        EXPECT_EQ(box.caption, "Vimo");
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(std::string(app.document.Path()), previous);
        EXPECT_EQ(desktop.titles.size(), titles);
        EXPECT_EQ(TotalBlockCount(), 3);
        EXPECT_TRUE(app.document.History().IsModified());
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // a.bmp alone
    }
}

TEST_F(DocumentTest, NewAsksOnlyWhenThereAreBlocks) {
    // Placed and removed again: modified but empty. New asks nothing and
    // leaves a new untitled model, which Exit does not ask about either.
    Put(0, 0, 1, 1, 1, 0);
    ASSERT_TRUE(app.document.History().RemoveAndRecord(1, 1, 0, 1, 1));
    ASSERT_TRUE(app.document.History().IsModified());
    app.document.AssumeFile(File("old.bmp").c_str());
    app.OnCommand(CommandNew, CommandSource::Menu);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(app.document.Path()[0], '\0');
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_FALSE(app.document.History().CanUndo());
    app.OnCommand(CommandExit, CommandSource::Menu);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(desktop.quits, std::vector<int>{0});
    desktop.quits.clear();

    Build();
    desktop.answers = {BoxAnswer::Cancel};
    app.OnCommand(CommandNew, CommandSource::Menu);
    EXPECT_EQ(TotalBlockCount(), 2);

    desktop.answers = {BoxAnswer::No};
    PaintedBoth();
    desktop.invalidations.clear();
    app.OnCommand(CommandNew, CommandSource::Menu);
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_FALSE(app.document.History().IsModified());
    EXPECT_EQ(desktop.InvalidationsOf(viewWindow), 1);
    EXPECT_EQ(desktop.boxes.size(), 2u);
}
