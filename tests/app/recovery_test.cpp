// Recovery at start-up on the scripted desktop: a run that ended without
// saving leaves its journal, and the next start asks about it before the
// frame is shown. Yes builds the model again as it was, with its file's
// path and title, modified and with nothing to undo; No keeps the journal
// declined and the start after asks nothing; the journal lives while the
// model has unsaved changes and ends where the model is given up.
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "file/model_file.h"
#include "journal/journal_files.h"
#include "model/edit_history.h"
#include "support/same_levels.h"
#include "support/test_export_room.h"

namespace {

class RecoveryTest : public DocumentTest {
protected:
    fs::path recovery;
    std::unique_ptr<Application> next;  // the run after the one that ended

    void SetUp() override {
        DocumentTest::SetUp();
        recovery = folder / "recovery";
        app.UseRecoveryFolder(recovery.string().c_str());
    }

    void TearDown() override {
        ClearFileFaults();
        next.reset();
        DocumentTest::TearDown();
    }

    // The run of the test: the next one once it has started, whose document
    // holds the history of the model it recovered.
    Application& Current() { return next != nullptr ? *next : app; }

    // Ends the run as a crash ends it: the journal file stays, no longer held.
    void Crash() { app.document.DropJournalHold(); }

    // Starts the next run the way the shell does, answering the recovery
    // question (if one is asked) with answer; the model begins empty, as a
    // new process's does. With settings, as the last run left them.
    Application& Start(BoxAnswer answer, Settings* settings = nullptr) {
        next.reset();
        ClearModel();  // the next run's history, its own, starts cleared
        desktop.boxes.clear();
        desktop.answers = {answer};
        next = std::make_unique<Application>();
        Application& run = *next;
        StartFrame(run, desktop, settings, recovery.string().c_str());
        MakeChildren(run);
        run.OfferRecovery();
        run.OnFrameSize(FrameSize{800, 600, false});
        return run;
    }

    std::vector<std::string> Named(bool (*kind)(const char*)) const {
        std::vector<std::string> names;
        if (!fs::exists(recovery)) return names;
        for (const auto& entry : fs::directory_iterator(recovery)) {
            const std::string name = entry.path().filename().string();
            if (kind(name.c_str())) names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> Journals() const { return Named(IsJournalName); }

    void Step(int shape, int x, int y, int level) {
        ASSERT_TRUE(Current().document.History().PlaceAndRecord(Block::Make(shape, 0, 1, x, y, level)));
    }

    // Saves the model as house.bmp through Save As.
    void SaveAsHouse() {
        desktop.chosenPaths = {File("house.bmp")};
        ASSERT_TRUE(app.SaveModel(true));
    }
};

TEST_F(RecoveryTest, YesBringsBackTheModelAfterItsLastStepWithItsFileModifiedAndNothingToUndo) {
    Step(2, 3, 3, 0);
    SaveAsHouse();
    EXPECT_TRUE(Journals().empty());  // saved: nothing to protect
    Step(0, 3, 3, 1);
    Step(1, 10, 10, 0);
    Step(0, 20, 20, 0);
    ASSERT_TRUE(Current().document.History().Undo());
    ASSERT_EQ(Journals().size(), 1u);
    static Model before;
    before = model;
    Crash();

    Application& run = Start(BoxAnswer::Yes);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Vimo was closed without saving changes to house.bmp. Recover them?");
    EXPECT_EQ(desktop.boxes[0].caption, "Vimo");
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::Question);
    EXPECT_EQ(desktop.boxes[0].owner, frame);
    EXPECT_TRUE(desktop.placements.size() >= 2);
    for (int level = 0; level < LevelCount; ++level) {
        ASSERT_EQ(model.layers[level].count, before.layers[level].count) << level;
        for (int k = 0; k < model.layers[level].count; ++k) {
            EXPECT_EQ(model.layers[level].blocks[k], before.layers[level].blocks[k]);
        }
    }
    EXPECT_EQ(std::string(run.document.Path()), File("house.bmp"));
    EXPECT_EQ(LastTitle(), "house.bmp - Vimo");
    EXPECT_TRUE(Current().document.History().IsModified());
    EXPECT_FALSE(Current().document.History().CanUndo());
    // The recovered model has a journal of its own; the old one is gone.
    const std::vector<std::string> journals = Journals();
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(journals[0], NamePart(run.document.Journal().path));

    // Exit asks; Save writes the file without a dialog, with the recovered blocks.
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Cancel};
    run.OnCommand(CommandExit, CommandSource::Menu);
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.quits.empty());
    run.OnCommand(CommandSave, CommandSource::Accelerator);
    EXPECT_TRUE(desktop.dialogs.size() == 1u);  // only the first run's Save As
    EXPECT_FALSE(Current().document.History().IsModified());
    EXPECT_TRUE(Journals().empty());
    ClearModel();
    ASSERT_EQ(LoadModelFile(File("house.bmp").c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 3);
}

TEST_F(RecoveryTest, NoKeepsTheJournalDeclinedAndTheStartAfterAsksNothing) {
    Step(2, 3, 3, 0);
    Step(0, 3, 3, 1);
    Crash();

    Start(BoxAnswer::No);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Vimo was closed without saving changes to an untitled model. Recover them?");
    EXPECT_EQ(TotalBlockCount(), 0);
    EXPECT_FALSE(Current().document.History().IsModified());
    EXPECT_EQ(LastTitle(), "Vimo by Orlek");
    EXPECT_TRUE(Journals().empty());
    EXPECT_EQ(Named(IsDeclinedName).size(), 1u);

    Start(BoxAnswer::Yes);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(RecoveryTest, AFileChangedSinceTheJournalBeganIsMarkedInTheTitleAndAskedAboutUntilSaved) {
    Step(2, 3, 3, 0);
    SaveAsHouse();
    Step(0, 3, 3, 1);
    Crash();
    // Another run saves the same file meanwhile.
    static Model kept;
    kept = model;
    ClearModel();
    PlaceBlock(Block::Make(0, 0, 0, 30, 30, 0));
    ASSERT_EQ(
        SaveModelFile(File("house.bmp").c_str(), app.camera.Angles(), app.camera.Light(), TestExportRoom().writing),
        nullptr);

    Application& run = Start(BoxAnswer::Yes);
    EXPECT_EQ(TotalBlockCount(), 2);
    EXPECT_EQ(model.layers[1].count, 1);
    EXPECT_EQ(LastTitle(), "house.bmp (recovered) - Vimo");
    // A Save As given up keeps the mark with the earlier path.
    desktop.chosenPaths = {File("missing/house.bmp")};
    desktop.answers = {BoxAnswer::Cancel};
    run.OnCommand(CommandSaveAs, CommandSource::Menu);
    EXPECT_EQ(LastTitle(), "house.bmp (recovered) - Vimo");
    EXPECT_EQ(std::string(run.document.Path()), File("house.bmp"));
    // The newer file is not written over unasked: Cancel keeps it, and the mark.
    const std::vector<std::uint8_t> newer = ReadBytes(File("house.bmp"));
    desktop.boxes.clear();
    desktop.answers = {BoxAnswer::Cancel};
    run.OnCommand(CommandSave, CommandSource::Menu);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              "house.bmp has changed on disk since these changes were made. Replace it with the recovered "
              "model?\r\n\r\nYes replaces it; No saves under another name.");
    EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(ReadBytes(File("house.bmp")), newer);
    EXPECT_EQ(LastTitle(), "house.bmp (recovered) - Vimo");
    EXPECT_TRUE(Current().document.History().IsModified());
    // Yes writes the recovered model there; the save after that asks nothing.
    desktop.answers = {BoxAnswer::Yes};
    run.OnCommand(CommandSave, CommandSource::Menu);
    EXPECT_EQ(LastTitle(), "house.bmp - Vimo");
    EXPECT_FALSE(Current().document.History().IsModified());
    ClearModel();
    ASSERT_EQ(LoadModelFile(File("house.bmp").c_str()), nullptr);
    EXPECT_EQ(TotalBlockCount(), 2);
    Step(0, 30, 30, 0);
    desktop.boxes.clear();
    run.OnCommand(CommandSave, CommandSource::Menu);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_FALSE(Current().document.History().IsModified());
}

// A journal that cannot be written is told at the step that met it, once a
// run, and the status bar says so while it lasts; the step after the
// trouble ends writes the whole model again, which the next start recovers.
TEST_F(RecoveryTest, AStepThatCannotBeJournalledIsToldOnceAndTheStatusBarSaysSoUntilAWriteSucceeds) {
    struct Case {
        const char* what;
        void (*fault)();
        bool firstStepJournalled;  // the trouble begins after a step that went into the journal
        const char* why;
    } cases[] = {
        {"a disk that fills",
         [] {
             fileFaults.failWriteNumber = 1;
             fileFaults.failLaterWrites = true;
             fileFaults.error = ENOSPC;
         },
         true, "No space left on device"},
        {"a full disk from the start",
         [] {
             fileFaults.failWriteNumber = 1;
             fileFaults.failLaterWrites = true;
             fileFaults.error = ENOSPC;
         },
         false, "No space left on device"},
        {"a read-only folder",
         [] {
             fileFaults.failCreate = true;
             fileFaults.error = EROFS;
         },
         false, "Read-only file system"},
    };
    const std::string told = "Vimo cannot keep a journal of your changes in " + recovery.string() + ".\r\n";
    const std::string advice = "\r\n\r\nSave often: a crash would lose the changes since the last save.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(recovery);
        Application& run = Start(BoxAnswer::Yes);
        ASSERT_TRUE(desktop.boxes.empty());
        run.ShowStatusBar(true);
        if (!c.firstStepJournalled) c.fault();
        Step(0, 1, 1, 0);
        run.UpdateAfter(CursorChanges);
        if (c.firstStepJournalled) {
            ASSERT_EQ(Journals().size(), 1u);
            const std::vector<std::uint8_t> kept = ReadBytes((recovery / Journals()[0]).string());
            c.fault();
            Step(0, 2, 2, 0);
            run.UpdateAfter(CursorChanges);
            // Nothing of the journal went: its records stay as they were.
            ASSERT_EQ(Journals().size(), 1u);
            EXPECT_EQ(ReadBytes((recovery / Journals()[0]).string()), kept);
        } else {
            EXPECT_TRUE(Journals().empty());  // not even an empty one
        }
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, told + c.why + advice);
        EXPECT_EQ(desktop.boxes[0].buttons, BoxButtons::Ok);
        EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::Warning);
        EXPECT_EQ(desktop.statusTexts[StatusJournal], "Not journalled");
        ASSERT_EQ(desktop.statusPartRights.size(), static_cast<std::size_t>(StatusPartCount));
        EXPECT_GT(desktop.statusPartRights[StatusJournal], desktop.statusPartRights[StatusJournal - 1]);

        // Every step tries again, and the box is not shown again.
        ASSERT_TRUE(run.Take(run.editing.UndoStep(run.document.History())));
        ASSERT_TRUE(run.Take(run.editing.RedoStep(run.document.History())));
        EXPECT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.statusTexts[StatusJournal], "Not journalled");

        ClearFileFaults();
        Step(0, 3, 3, 0);
        run.UpdateAfter(CursorChanges);
        EXPECT_EQ(desktop.statusTexts[StatusJournal], "");
        EXPECT_EQ(desktop.statusPartRights[StatusJournal], desktop.statusPartRights[StatusJournal - 1]);
        EXPECT_EQ(Journals().size(), 1u);
        EXPECT_EQ(desktop.boxes.size(), 1u);

        static Model before;
        before = model;
        run.document.DropJournalHold();  // a crash
        Start(BoxAnswer::Yes);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_TRUE(SameLevels(model, before));
        next->document.GiveUp();
    }
}

TEST_F(RecoveryTest, TheStatusBarShowsTheRecoveredModelFromTheFirstPictureOn) {
    Step(2, 3, 3, 0);
    Step(0, 3, 3, 1);
    Crash();
    MemorySettings store;
    store.WriteNumber(StatusBarSetting, 1);  // shown at the last run's end
    Start(BoxAnswer::Yes, &store);
    ASSERT_TRUE(desktop.statusBarShown);
    EXPECT_EQ(desktop.statusTexts[StatusBlocks], "2 blocks");
    EXPECT_EQ(desktop.statusTexts[StatusZoom], "Zoom 100%");
    EXPECT_EQ(desktop.statusTexts[StatusMode], "Remove");
}

TEST_F(RecoveryTest, AModelAllUndoneBackToItsFileIsNotOffered) {
    Step(2, 3, 3, 0);
    SaveAsHouse();
    Step(0, 3, 3, 1);
    ASSERT_TRUE(Current().document.History().Undo());
    ASSERT_EQ(Journals().size(), 1u);
    Crash();

    Start(BoxAnswer::Yes);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(Journals().empty());
    EXPECT_EQ(TotalBlockCount(), 0);
}

TEST_F(RecoveryTest, TheJournalEndsOnlyWhereTheModelIsGivenUp) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool kept;
    } cases[] = {
        {"Exit, cancelled",
         [this] {
             desktop.answers = {BoxAnswer::Cancel};
             app.OnCommand(CommandExit, CommandSource::Menu);
         },
         true},
        {"a save that failed",
         [this] {
             desktop.chosenPaths = {File("missing/house.bmp")};
             desktop.answers = {BoxAnswer::Cancel};
             app.OnCommand(CommandSaveAs, CommandSource::Menu);
         },
         true},
        {"an open that failed",
         [this] {
             WriteText(File("notes.bmp"), "notes");
             desktop.answers = {BoxAnswer::No, BoxAnswer::Cancel};
             desktop.chosenPaths = {File("notes.bmp")};
             app.OnCommand(CommandOpen, CommandSource::Menu);
         },
         true},
        {"Exit without saving",
         [this] {
             desktop.answers = {BoxAnswer::No};
             app.OnCommand(CommandExit, CommandSource::Menu);
         },
         false},
        {"New without saving",
         [this] {
             desktop.answers = {BoxAnswer::No};
             app.OnCommand(CommandNew, CommandSource::Menu);
         },
         false},
        {"a save",
         [this] {
             desktop.chosenPaths = {File("saved.bmp")};
             app.OnCommand(CommandSaveAs, CommandSource::Menu);
         },
         false},
        {"the session's end",
         [this] {
             desktop.answers = {BoxAnswer::No};
             ASSERT_TRUE(app.OnEndSessionQuery(false));
             app.OnSessionEnded();
         },
         false},
        // Ends that nobody agreed to: a forced shutdown asks nothing first,
        // or comes while the question is open, or after it was cancelled.
        {"a forced end of the session", [this] { app.OnSessionEnded(); }, true},
        {"the session's end while the question is open",
         [this] {
             ASSERT_FALSE(app.OnEndSessionQuery(true));
             app.OnSessionEnded();
         },
         true},
        {"the session's end after Cancel",
         [this] {
             desktop.answers = {BoxAnswer::Cancel};
             ASSERT_FALSE(app.OnEndSessionQuery(false));
             app.OnSessionEnded();
         },
         true},
        {"the session's end after No, refused by another program, then forced",
         [this] {
             desktop.answers = {BoxAnswer::No};
             ASSERT_TRUE(app.OnEndSessionQuery(false));
             app.OnSessionEndCancelled();
             app.OnSessionEnded();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        Current().document.History().Clear();
        app.document.AssumeFile("");
        Step(0, 5, 5, 0);
        ASSERT_EQ(Journals().size(), 1u);
        c.act();
        EXPECT_EQ(Journals().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(app.document.Journal().IsOpen(), c.kept);
        app.document.GiveUp();
    }
}

}  // namespace
