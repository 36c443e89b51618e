// File > Import on the scripted desktop: each kind's own open dialog after
// the save-changes question, the import as a new untitled model that no file
// holds (modified, nothing to undo, its journal begun with it, what it made
// in the status bar while the model stands as imported, brought back by the
// next start after a crash), and a file that cannot be read told with its
// reader's message, retried or given up with nothing changed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "export/model_export.h"
#include "file/file_messages.h"
#include "journal/journal_files.h"
#include "journal/journal_reader.h"
#include "support/test_export_room.h"
#include "support/vox_files.h"

namespace {

// The blocks of the model, sorted: a level's order aside.
std::vector<std::uint32_t> SortedBlocks() {
    std::vector<std::uint32_t> blocks;
    for (const ModelLayer& layer : model.layers) {
        for (std::int32_t k = 0; k < layer.count; ++k) blocks.push_back(layer.blocks[k].bits);
    }
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

class ImportCommands : public DocumentTest {
protected:
    fs::path recovery;
    std::unique_ptr<Application> next;  // the run after one that crashed

    void SetUp() override {
        DocumentTest::SetUp();
        recovery = folder / "recovery";
        app.UseRecoveryFolder(recovery.string().c_str());
        app.ShowStatusBar(true);
    }

    void TearDown() override {
        next.reset();
        DocumentTest::TearDown();
    }

    // A document with a file and changes: saved as house.bmp, one more block.
    void SavedAndChanged() {
        BuiltAndSavedAsHouse();
        Put(2, 1, 3, 10, 10, 0);
        ASSERT_TRUE(app.document.History().IsModified());
    }

    // The test's two imports: the three arms as a .vox file, and an LDraw
    // model that the export wrote of a few blocks of several shapes, whose
    // blocks it reads back exactly.
    void WriteImports() {
        WriteBytes(File("arms.vox"), VoxFileOf(ChiralModel()));
        static Model kept;
        kept = model;
        ClearModel();
        PlaceBlock(Block::Make(4, 1, 0, 5, 5, 0));
        PlaceBlock(Block::Make(2, 0, 3, 20, 20, 0));
        PlaceBlock(Block::Make(14, 2, 2, 20, 20, 1));
        ldrawBlocks = SortedBlocks();
        ASSERT_EQ(ExportModelAs(model, File("wall.ldr").c_str(), ExportKind::Ldraw, TestExportRoom()), nullptr);
        model = kept;
        RebuildAllDrawOrders();
    }

    std::string Status(int part) const { return desktop.statusTexts.at(static_cast<std::size_t>(part)); }

    // Whether the lists are the model's blocks, level by level in list order.
    static bool ListsAreModel(const BlockLists& lists) {
        for (int level = 0; level < LevelCount; ++level) {
            const ModelLayer& layer = model.layers[level];
            if (lists.counts[level] != layer.count) return false;
            for (std::int32_t k = 0; k < layer.count; ++k) {
                if (lists.blocks[level][k] != layer.blocks[k]) return false;
            }
        }
        return true;
    }

    // The journal of the run, read as the next start reads it.
    bool ReadJournal(JournalReader& reader) const {
        const std::vector<std::string> names = Journals();
        if (names.size() != 1u) return false;
        ::File file;
        return OpenFileForReading((recovery / names[0]).string().c_str(), file) && reader.Read(file);
    }
    std::vector<std::string> Journals() const {
        std::vector<std::string> names;
        if (!fs::exists(recovery)) return names;
        for (const auto& entry : fs::directory_iterator(recovery)) {
            if (IsJournalName(entry.path().filename().string().c_str())) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    std::vector<std::uint32_t> ldrawBlocks;
};

}  // namespace

TEST_F(ImportCommands, EachKindOpensAsANewUntitledModelThatNoFileHolds) {
    const struct {
        std::uint32_t command;
        const char* file;
        const char* filter;
        const char* pattern;
        const char* extension;
        const char* summary;
    } kinds[] = {
        {CommandImportVoxels, "arms.vox", "Voxel Models (*.vox)", "*.vox", "vox",
         "Imported 12 cells as 8 bricks in 6 pieces; 0 support bricks under 0 cells."},
        {CommandImportLdraw, "wall.ldr", "LDraw Models (*.ldr, *.mpd, *.dat)", "*.ldr;*.mpd;*.dat", "ldr",
         "3 parts read, 3 placed."},
    };
    WriteImports();
    SavedAndChanged();
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        const std::vector<std::uint8_t> read = ReadBytes(File(kind.file));
        desktop.boxes.clear();
        desktop.dialogs.clear();
        desktop.answers = {BoxAnswer::No};  // the changes may go
        desktop.chosenPaths = {File(kind.file)};
        app.OnCommand(kind.command, CommandSource::Menu);

        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, "The current model has changed.\r\n\r\nDo you wish to save the changes?");
        ASSERT_EQ(desktop.dialogs.size(), 1u);
        const FakeDesktop::Dialog& dialog = desktop.dialogs[0];
        EXPECT_EQ(dialog.kind, FileDialogKind::Open);
        EXPECT_EQ(dialog.startPath, "");
        EXPECT_EQ(dialog.defaultExtension, kind.extension);
        EXPECT_EQ(dialog.filter, std::string(kind.filter) + '\0' + kind.pattern + '\0' + '\0');

        EXPECT_EQ(std::string(app.document.Path()), "");
        EXPECT_EQ(LastTitle(), "Vimo by Orlek");
        EXPECT_TRUE(app.document.History().IsModified());
        EXPECT_FALSE(app.document.History().CanUndo());
        EXPECT_FALSE(app.document.History().CanRedo());
        EXPECT_EQ(Status(StatusReason), kind.summary);
        EXPECT_EQ(ReadBytes(File(kind.file)), read);
        if (kind.command == CommandImportLdraw) {
            EXPECT_EQ(SortedBlocks(), ldrawBlocks);
        } else {
            EXPECT_EQ(TotalBlockCount(), 8);
        }
        // The journal holds the import already, as no file does.
        static JournalReader reader;
        ASSERT_TRUE(ReadJournal(reader));
        EXPECT_TRUE(reader.summary.begin.baseUnsaved);
        EXPECT_TRUE(reader.summary.unsaved);
        EXPECT_STREQ(reader.summary.begin.documentPath, "");
        EXPECT_EQ(reader.summary.steps, 0);
        EXPECT_TRUE(ListsAreModel(reader.lists));
    }

    // The summary says what the import made of the model as it stands: a
    // step takes it away, and undoing the step brings it back.
    SelectShape(0);
    ClickOverModel(MouseEventKind::LeftDown, 2.5, 2.5);
    ASSERT_TRUE(app.document.History().CanUndo());
    EXPECT_EQ(Status(StatusReason), "");
    app.OnCommand(CommandUndo, CommandSource::Accelerator);
    EXPECT_EQ(Status(StatusReason), "3 parts read, 3 placed.");
    // Save asks for a name: the file read is never its target.
    desktop.dialogs.clear();
    desktop.chosenPaths = {""};
    app.OnCommand(CommandSave, CommandSource::Accelerator);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(desktop.dialogs[0].startPath, "");
    // New ends the import: no summary, no journal.
    desktop.answers = {BoxAnswer::No};
    app.OnCommand(CommandNew, CommandSource::Accelerator);
    EXPECT_EQ(Status(StatusReason), "");
    EXPECT_TRUE(Journals().empty());
}

// A crash before the first step loses nothing: the next start offers the
// import, an untitled model, and Yes brings it back modified.
TEST_F(ImportCommands, TheNextStartAfterACrashBringsTheImportBack) {
    WriteBytes(File("arms.vox"), VoxFileOf(ChiralModel()));
    desktop.chosenPaths = {File("arms.vox")};
    app.OnCommand(CommandImportVoxels, CommandSource::Menu);
    ASSERT_EQ(TotalBlockCount(), 8);
    const std::vector<std::uint32_t> imported = SortedBlocks();
    app.document.DropJournalHold();

    ClearModel();  // the next run's history, its own, starts cleared
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Yes};
    next = std::make_unique<Application>();
    Application& run = *next;
    StartFrame(run, desktop, nullptr, recovery.string().c_str());
    MakeChildren(run);
    run.OfferRecovery();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Vimo was closed without saving changes to an untitled model. Recover them?");
    EXPECT_EQ(SortedBlocks(), imported);
    EXPECT_TRUE(run.document.History().IsModified());
    EXPECT_EQ(std::string(run.document.Path()), "");
}

// The save-changes question's Cancel, or a cancelled dialog, imports nothing.
TEST_F(ImportCommands, ACancelledQuestionOrDialogChangesNothing) {
    WriteImports();
    SavedAndChanged();
    const std::vector<std::uint32_t> before = SortedBlocks();
    const std::size_t titles = desktop.titles.size();
    desktop.answers = {BoxAnswer::Cancel};
    desktop.chosenPaths = {File("arms.vox")};
    app.OnCommand(CommandImportVoxels, CommandSource::Menu);
    EXPECT_TRUE(desktop.dialogs.size() == 1u);  // Save As's, before
    desktop.answers = {BoxAnswer::No};
    desktop.chosenPaths = {""};
    app.OnCommand(CommandImportLdraw, CommandSource::Menu);
    EXPECT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(SortedBlocks(), before);
    EXPECT_EQ(std::string(app.document.Path()), File("house.bmp"));
    EXPECT_EQ(desktop.titles.size(), titles);
    EXPECT_TRUE(app.document.History().IsModified());
    EXPECT_TRUE(app.document.History().CanUndo());
}

// A file that is no model of the kind, or that does not open, is told with
// its reader's message and the path; Cancel changes nothing (model, file,
// title, steps, journal), and Retry reads the file again.
TEST_F(ImportCommands, AFileThatCannotBeReadIsToldWithItsReadersMessageAndChangesNothing) {
    const struct {
        std::uint32_t command;
        const char* file;
        std::vector<std::uint8_t> bytes;  // none: no such file
        const char* message;
    } cases[] = {
        {CommandImportVoxels,
         "broken.vox",
         {'V', 'O', 'X', ' ', 150, 0, 0, 0, 'M', 'A', 'I', 'N', 255, 255, 255, 127},
         "That is not a voxel model Vimo can read: "},
        {CommandImportLdraw,
         "binary.ldr",
         {'0', ' ', 0, 1, 2, 3, 255, '\n'},
         "That is not an LDraw model Vimo can read: "},
        {CommandImportVoxels, "missing.vox", {}, CannotOpenForReading},
    };
    SavedAndChanged();
    const std::vector<std::uint32_t> before = SortedBlocks();
    const std::vector<std::string> journals = Journals();
    ASSERT_EQ(journals.size(), 1u);
    const std::vector<std::uint8_t> journal = ReadBytes((recovery / journals[0]).string());
    const std::size_t titles = desktop.titles.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.bytes.empty()) WriteBytes(File(c.file), c.bytes);
        desktop.boxes.clear();
        desktop.answers = {BoxAnswer::No, BoxAnswer::Cancel};
        desktop.chosenPaths = {File(c.file)};
        const int beeps = desktop.beeps;
        app.OnCommand(c.command, CommandSource::Menu);
        ASSERT_EQ(desktop.boxes.size(), 2u);
        const FakeDesktop::Box& box = desktop.boxes[1];
        const std::string lead = "Unable to import file '" + File(c.file) + "'.\r\n\r\n" + c.message;
        EXPECT_EQ(box.text.substr(0, lead.size()), lead);
        EXPECT_EQ(box.buttons, BoxButtons::RetryCancel);
        EXPECT_EQ(box.caption, "Vimo");
        EXPECT_EQ(desktop.beeps, beeps);
        EXPECT_EQ(SortedBlocks(), before);
        EXPECT_EQ(std::string(app.document.Path()), File("house.bmp"));
        EXPECT_EQ(desktop.titles.size(), titles);
        EXPECT_TRUE(app.document.History().IsModified());
        EXPECT_TRUE(app.document.History().CanUndo());
        EXPECT_EQ(Journals(), journals);
        EXPECT_EQ(ReadBytes((recovery / journals[0]).string()), journal);
        EXPECT_EQ(Status(StatusReason), "");
    }
    // Retry reads the file again, by then a voxel model.
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::No, BoxAnswer::Retry};
    desktop.chosenPaths = {File("broken.vox")};
    desktop.beforeAnswer = [this] {
        if (desktop.boxes.size() == 2u) WriteBytes(File("broken.vox"), VoxFileOf(ChiralModel()));
    };
    app.OnCommand(CommandImportVoxels, CommandSource::Menu);
    desktop.beforeAnswer = nullptr;
    EXPECT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(TotalBlockCount(), 8);
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
}
