// File > Export on the scripted desktop: each kind's own dialog, the same
// bytes as the export layer writes for the model, a failure shown with its
// reason and retried, and the document left as it was: path, title,
// modified flag.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "export/building_steps.h"
#include "export/model_export.h"
#include "export/scene_pictures.h"
#include "file/bitmap_fixtures.h"
#include "file/file_io.h"
#include "file/file_messages.h"
#include "file/model_file.h"
#include "support/png_reading.h"
#include "support/test_export_room.h"

namespace {

class ExportCommands : public DocumentTest {
protected:
    // A saved model, then one more block: a document with a file and changes.
    void SavedAndChanged() {
        BuiltAndSavedAsHouse();
        Put(2, 1, 3, 10, 10, 0);
        ASSERT_TRUE(app.document.History().IsModified());
        titles = desktop.titles.size();
    }

    void ExpectDocumentUnchanged() {
        EXPECT_EQ(std::string(app.document.Path()), File("house.bmp"));
        EXPECT_TRUE(app.document.History().IsModified());
        EXPECT_EQ(desktop.titles.size(), titles) << "the title was set";
    }

    std::size_t titles = 0;
};

}  // namespace

TEST_F(ExportCommands, EachKindHasItsDialogAndWritesWhatTheExportLayerWrites) {
    SavedAndChanged();
    const struct {
        std::uint32_t command;
        const char* file;
        const char* filter;
        const char* extension;
        ExportKind kind;
    } kinds[] = {
        {CommandExportPartsList, "house.csv", "Parts List (*.csv)", "csv", ExportKind::PartsList},
        {CommandExportRebrickable, "house-rebrickable.csv", "Parts List for Rebrickable (*.csv)", "csv",
         ExportKind::RebrickableList},
        {CommandExportWantedList, "house.xml", "Shopping List (*.xml)", "xml", ExportKind::WantedList},
        {CommandExportLdraw, "house.ldr", "LDraw Model (*.ldr)", "ldr", ExportKind::Ldraw},
        {CommandExportStl, "house.stl", "3D Print (*.stl)", "stl", ExportKind::Stl},
        {CommandExportObj, "house.obj", "Coloured Mesh (*.obj)", "obj", ExportKind::Obj},
        {CommandExportGltf, "house.glb", "glTF Model (*.glb)", "glb", ExportKind::Gltf},
    };
    // The same names in two folders: the LDraw, OBJ and glTF files name themselves.
    fs::create_directories(folder / "dialog");
    fs::create_directories(folder / "tool");
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        const std::string chosen = File((std::string("dialog/") + kind.file).c_str());
        desktop.chosenPaths.push_back(chosen);
        app.OnCommand(kind.command, CommandSource::Menu);
        ASSERT_FALSE(desktop.dialogs.empty());
        const FakeDesktop::Dialog& dialog = desktop.dialogs.back();
        EXPECT_EQ(dialog.kind, FileDialogKind::Save);
        EXPECT_EQ(dialog.startPath, File(kind.file));
        EXPECT_EQ(dialog.defaultExtension, kind.extension);
        EXPECT_EQ(dialog.filter.substr(0, dialog.filter.find('\0')), kind.filter);
        const std::string expected = File((std::string("tool/") + kind.file).c_str());
        ASSERT_EQ(ExportModelAs(model, expected.c_str(), kind.kind, TestExportRoom()), nullptr);
        EXPECT_EQ(ReadBytes(chosen), ReadBytes(expected));
        EXPECT_FALSE(ReadBytes(chosen).empty());
        ExpectDocumentUnchanged();
    }
    EXPECT_EQ(ReadBytes(File("dialog/house.mtl")), ReadBytes(File("tool/house.mtl")));
    // A name without the kind's extension still gets the kind chosen.
    desktop.chosenPaths.push_back(File("list.txt"));
    app.OnCommand(CommandExportPartsList, CommandSource::Menu);
    EXPECT_EQ(ReadBytes(File("list.txt")), ReadBytes(File("tool/house.csv")));
    EXPECT_TRUE(desktop.boxes.empty());
}

// Each file dialog says what it does; Open and Save As keep the system's
// titles. Cancelled, each writes nothing.
TEST_F(ExportCommands, EachDialogSaysWhatItDoes) {
    SavedAndChanged();
    const struct {
        std::uint32_t command;
        const char* title;  // empty: the system's own
    } dialogs[] = {
        {CommandOpen, ""},
        {CommandSaveAs, ""},
        {CommandExportPartsList, "Export Parts List"},
        {CommandExportRebrickable, "Export Parts List for Rebrickable"},
        {CommandExportWantedList, "Export Shopping List"},
        {CommandExportLdraw, "Export LDraw Model"},
        {CommandExportStl, "Export 3D Print"},
        {CommandExportObj, "Export Coloured Mesh"},
        {CommandExportGltf, "Export glTF Model"},
        {CommandExportSteps, "Export Building Steps"},
        {CommandExportPicture, "Export Picture"},
        {CommandImportVoxels, "Import Voxel Model"},
        {CommandImportLdraw, "Import LDraw Model"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.command);
        const std::size_t before = desktop.dialogs.size();
        desktop.chosenPaths.push_back("");  // cancelled
        if (d.command == CommandOpen || d.command == CommandImportVoxels || d.command == CommandImportLdraw) {
            desktop.answers.push_back(BoxAnswer::No);  // the changes may go: the dialog comes
        }
        app.OnCommand(d.command, CommandSource::Menu);
        ASSERT_EQ(desktop.dialogs.size(), before + 1);
        EXPECT_EQ(desktop.dialogs.back().title, d.title);
    }
    ExpectDocumentUnchanged();
}

// The picture is the view's own: zoomed, panned and with the upper level cut
// away, it is pixel for pixel the view's image once the cursor and the
// selection's marks are gone from it, and it never had them. The dialog
// proposes it as PNG and offers BMP too: either name gets the same pixels,
// the .bmp one byte for byte as a 24-bit BMP of the view.
TEST_F(ExportCommands, ThePictureIsWhatTheViewShowsWithoutCursorOrMarksAsPngOrBmp) {
    SavedAndChanged();
    app.OnCommand(CommandCameraLeft, CommandSource::Menu);
    app.OnCommand(CommandLightUp, CommandSource::Menu);
    ASSERT_TRUE(app.ZoomViewAt(3, gfx::Point{300, 200}));
    app.OnCommand(CommandCutAwayAbove, CommandSource::Menu);
    app.OnCommand(CommandSelectAll, CommandSource::Menu);
    MoveOverModel(16, 16);
    ASSERT_TRUE(app.camera.Framing().zoomStep > 0 &&
                (app.camera.Framing().panX != 0.0 || app.camera.Framing().panY != 0.0));
    ASSERT_LT(app.camera.Shown().count, LevelCount);
    ASSERT_FALSE(app.editing.Selected().Empty());
    ASSERT_TRUE(app.editing.Cursor().visible);
    for (const char* name : {"picture.png", "picture.bmp"}) {
        desktop.chosenPaths.push_back(File(name));
        app.OnCommand(CommandExportPicture, CommandSource::Menu);
        const FakeDesktop::Dialog& dialog = desktop.dialogs.back();
        EXPECT_EQ(dialog.startPath, File("house-picture.png"));
        EXPECT_EQ(dialog.defaultExtension, "png");
        EXPECT_EQ(dialog.filter, std::string("PNG Pictures (*.png)\0*.png\0Bitmap Files (*.bmp)\0*.bmp\0\0", 55));
    }
    const ReadPng png = ReadPngFile(File("picture.png"));
    ASSERT_TRUE(png.ok) << png.failure;
    EXPECT_EQ(png.width, app.view.image.width);
    EXPECT_EQ(png.height, app.view.image.height);
    const std::vector<std::uint8_t> bmp = ReadBytes(File("picture.bmp"));
    std::int32_t bmpWidth = 0, bmpHeight = 0;
    EXPECT_TRUE(Bmp24Pixels(bmp, bmpWidth, bmpHeight) == png.pixels) << "the BMP and the PNG differ";

    app.OnCommand(CommandEscape, CommandSource::Accelerator);
    app.HideCursor();
    ASSERT_FALSE(app.editing.Cursor().visible);
    std::vector<std::uint8_t> shown(gfx::Bmp24FileSize(app.view.image.width, app.view.image.height));
    ASSERT_TRUE(gfx::EncodeBmp24(app.view.image.bitmap, shown.data(), shown.size()));
    EXPECT_TRUE(bmp == shown) << "the picture is not what the view shows";
    ExpectDocumentUnchanged();
}

// The page is proposed under the model's name, and its pictures go into its
// own folder beside it, where the chosen page is; an untitled model's page
// is "steps.html".
TEST_F(ExportCommands, BuildingStepsProposeAPageNamedAfterTheModelWithItsPicturesInTheirOwnFolder) {
    SavedAndChanged();
    fs::create_directories(folder / "steps");
    desktop.chosenPaths.push_back(File("steps/house steps.html"));
    app.OnCommand(CommandExportSteps, CommandSource::Menu);
    EXPECT_EQ(desktop.dialogs.back().startPath, File("house steps.html"));
    EXPECT_EQ(desktop.dialogs.back().defaultExtension, "html");
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder / "steps")) written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"house steps.html", "house steps_files"}));
    fs::create_directories(folder / "expected");
    ASSERT_EQ(ExportBuildingSteps(model, File("expected/house steps.html").c_str(), "house.bmp", TestExportRoom()),
              nullptr);
    EXPECT_EQ(ReadBytes(File("steps/house steps.html")), ReadBytes(File("expected/house steps.html")));
    EXPECT_EQ(ReadBytes(File("steps/house steps_files/step-0002.png")),
              ReadBytes(File("expected/house steps_files/step-0002.png")));
    EXPECT_FALSE(ReadBytes(File("steps/house steps_files/step-0002.png")).empty());
    ExpectDocumentUnchanged();

    desktop.answers = {BoxAnswer::No};  // the changes are given up
    app.OnCommand(CommandNew, CommandSource::Menu);
    ASSERT_EQ(std::string(app.document.Path()), "");
    desktop.chosenPaths.push_back("");
    app.OnCommand(CommandExportSteps, CommandSource::Menu);
    EXPECT_EQ(desktop.dialogs.back().startPath, "steps.html");
}

// Written again over its page, the steps fail after the page took its
// place, and the old page cannot go back: the box names where it is kept,
// with the system's reason under it.
// The page's pictures go in before the page: the first, the cover, goes
// in, the next fails, and the old cover cannot go back.
TEST_F(ExportCommands, AnOldFileThatCannotGoBackIsNamedInTheBox) {
    SavedAndChanged();
    const std::string page = File("house steps.html");
    const std::string pictures = File("house steps_files");
    desktop.chosenPaths.push_back(page);
    app.OnCommand(CommandExportSteps, CommandSource::Menu);
    const std::vector<std::uint8_t> oldPage = ReadBytes(page);
    const std::vector<std::uint8_t> oldCover = ReadBytes(pictures + "/cover.png");
    ASSERT_FALSE(oldPage.empty());
    ASSERT_FALSE(oldCover.empty());
    Put(2, 1, 3, 20, 20, 0);
    fileFaults.replaceOutcome = ReplaceOutcome::TargetKept;
    fileFaults.replacesBeforeFault = 1;  // the cover goes in, the next picture does not
    fileFaults.failMove = true;
    fileFaults.error = EIO;
    desktop.chosenPaths.push_back(page);
    desktop.answers = {BoxAnswer::Cancel};
    app.OnCommand(CommandExportSteps, CommandSource::Menu);
    ClearFileFaults();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    std::string aside;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        const std::string name = entry.path().filename();
        if (name.rfind("cover.pn", 0) == 0 && name != "cover.png") aside = entry.path();
    }
    ASSERT_FALSE(aside.empty()) << "no old cover kept aside";
    EXPECT_EQ(ReadBytes(aside), oldCover);
    EXPECT_EQ(ReadBytes(page), oldPage) << "the page comes last: it was never replaced";
    EXPECT_EQ(desktop.boxes[0].text, "Unable to save file '" + page + "'.\r\n\r\n" + SaveLeftOldFileAside + "'" +
                                         aside + "'\r\n" + std::strerror(EIO));
    ExpectDocumentUnchanged();
}

TEST_F(ExportCommands, AFailureShowsItsReasonAndRetriesOrGivesUp) {
    SavedAndChanged();
    const std::string nowhere = File("missing/list.csv");
    desktop.chosenPaths.push_back(nowhere);
    desktop.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
    app.OnCommand(CommandExportPartsList, CommandSource::Menu);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].text, "Unable to save file '" + nowhere +
                                         "'.\r\n\r\nCannot create the exported file\r\n" + std::strerror(ENOENT));
    EXPECT_EQ(desktop.boxes[0].caption, "Vimo");
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::RetryCancel);
    EXPECT_EQ(desktop.boxes[1].text, desktop.boxes[0].text);
    // Retry after the folder has been made writes the file.
    desktop.chosenPaths.push_back(nowhere);
    desktop.answers = {BoxAnswer::Retry};
    desktop.beforeAnswer = [&] { fs::create_directories(folder / "missing"); };
    app.OnCommand(CommandExportPartsList, CommandSource::Menu);
    EXPECT_EQ(desktop.boxes.size(), 3u);
    EXPECT_FALSE(ReadBytes(nowhere).empty());
    ExpectDocumentUnchanged();
}

TEST_F(ExportCommands, ACancelledDialogWritesNothingAndAnUntitledModelProposesNoName) {
    Build();
    desktop.chosenPaths.push_back("");
    app.OnCommand(CommandExportStl, CommandSource::Menu);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].startPath, "");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(std::string(app.document.Path()), "");
    // An empty model exports as an empty list, not an error.
    ClearModel();
    desktop.chosenPaths.push_back(File("empty.csv"));
    app.OnCommand(CommandExportPartsList, CommandSource::Menu);
    EXPECT_TRUE(desktop.boxes.empty());
    const std::vector<std::uint8_t> csv = ReadBytes(File("empty.csv"));
    EXPECT_EQ(std::string(csv.begin(), csv.end()),
              "shape,colour,count,ldraw_part,ldraw_colour,bricklink_part,bricklink_colour\r\n");
}

// Every export, also one that the user names by hand: the model's own file,
// under its name and another, and any other file that holds a model (one
// from elsewhere whose pixels carry a block too) are refused with a box, and
// the dialog opens again at the refused name. A Vimo bitmap of no blocks
// holds no model and is written over.
TEST_F(ExportCommands, NoExportWritesOverAModelAndTheDialogAsksAgain) {
    SavedAndChanged();
    fs::create_hard_link(File("house.bmp"), File("house-link.bmp"));
    ASSERT_EQ(
        SaveModelFile(File("other.bmp").c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing),
        nullptr);
    WriteBytes(File("found.bmp"), MakeBitmap(BitmapLayout{}, 2, {0x550000, BlockNumberOf(0, 0, 0, 5, 5, 0)}));
    const std::vector<std::string> models = {File("house.bmp"), File("house-link.bmp"), File("other.bmp"),
                                             File("found.bmp")};
    std::vector<std::vector<std::uint8_t>> kept;
    for (const std::string& m : models) kept.push_back(ReadBytes(m));
    const std::uint32_t commands[] = {CommandExportPartsList, CommandExportRebrickable, CommandExportWantedList,
                                      CommandExportLdraw,     CommandExportStl,         CommandExportObj,
                                      CommandExportGltf,      CommandExportSteps,       CommandExportPicture};
    for (const std::uint32_t command : commands) {
        SCOPED_TRACE(command);
        desktop.boxes.clear();
        desktop.dialogs.clear();
        desktop.chosenPaths.assign(models.begin(), models.end());
        desktop.chosenPaths.push_back("");
        EXPECT_FALSE(app.ExportModel(command));
        ASSERT_EQ(desktop.dialogs.size(), models.size() + 1);
        EXPECT_NE(desktop.dialogs[0].startPath, std::string(app.document.Path())) << "the proposal is the model's file";
        ASSERT_EQ(desktop.boxes.size(), models.size());
        for (std::size_t k = 0; k < models.size(); ++k) {
            EXPECT_EQ(desktop.boxes[k].text,
                      "'" + models[k] + "' is a Vimo model; an export does not write over a model.");
            EXPECT_EQ(desktop.boxes[k].caption, "Vimo");
            EXPECT_EQ(desktop.boxes[k].buttons, BoxButtons::Ok);
            EXPECT_EQ(desktop.dialogs[k + 1].startPath, models[k]);
        }
        for (std::size_t k = 0; k < models.size(); ++k) EXPECT_TRUE(ReadBytes(models[k]) == kept[k]) << models[k];
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"found.bmp", "house-link.bmp", "house.bmp", "other.bmp"}));

    ClearModel();
    ASSERT_EQ(
        SaveModelFile(File("empty.bmp").c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing),
        nullptr);
    desktop.boxes.clear();
    desktop.chosenPaths.assign({File("empty.bmp")});
    EXPECT_TRUE(app.ExportModel(CommandExportPartsList));
    EXPECT_TRUE(desktop.boxes.empty());
    const std::vector<std::uint8_t> csv = ReadBytes(File("empty.bmp"));
    EXPECT_EQ(std::string(csv.begin(), csv.end()),
              "shape,colour,count,ldraw_part,ldraw_colour,bricklink_part,bricklink_colour\r\n");
}

// A model saved under an export's own extension still gets another name proposed.
TEST_F(ExportCommands, AModelNamedLikeAnExportGetsAnotherNameProposed) {
    Build();
    desktop.chosenPaths.push_back(File("house.csv"));
    app.OnCommand(CommandSaveAs, CommandSource::Menu);
    ASSERT_EQ(std::string(app.document.Path()), File("house.csv"));
    desktop.chosenPaths.push_back("");
    app.OnCommand(CommandExportPartsList, CommandSource::Menu);
    ASSERT_FALSE(desktop.dialogs.empty());
    EXPECT_NE(desktop.dialogs.back().startPath, File("house.csv"));
    EXPECT_NE(desktop.dialogs.back().startPath, "");
}

// A wanted list needs an item: an empty model's is refused before any dialog.
TEST_F(ExportCommands, AnEmptyModelHasNoShoppingList) {
    desktop.answers = {BoxAnswer::Ok};
    EXPECT_FALSE(app.ExportModel(CommandExportWantedList));
    EXPECT_TRUE(desktop.dialogs.empty());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "The model has no blocks, and a wanted list needs at least one.");
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::Ok);
    EXPECT_TRUE(fs::is_empty(folder));
}
