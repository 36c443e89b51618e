// The journal's life: none until the first change, begun with the model as
// the document's file holds it, ended by a new base and by End, nothing
// kept without a folder; a record that fails makes the next step write the
// journal anew, under a new name, and leaves the records there as they were;
// a recovered model begins a journal at once; the files are held before
// their names appear; and the stamp of the document's file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "file/file_io.h"
#include "journal/journal_records.h"
#include "journal_fixture.h"

namespace {

class EditJournalTest : public JournalTest {
protected:
    void TearDown() override {
        ClearFileFaults();
        JournalTest::TearDown();
    }

    BlockLists lists;
    JournalSummary summary;

    bool ReadOwn() { return Read(journal.path, lists, summary); }

    // The model that the journal's begin record holds, into base.
    bool ReadBase(BlockLists& base) {
        File file;
        if (!OpenFileForReading(journal.path, file)) return false;
        static std::uint8_t payload[MaxRecordPayload];
        std::uint8_t magic[sizeof JournalMagic];
        std::size_t size = 0;
        JournalBegin begin{};
        const bool read = ReadFileBytes(file, magic, sizeof magic) && ReadRecord(file, payload, size) &&
                          TakeBeginRecord(payload, size, begin, base);
        file.Close();
        return read;
    }
};

TEST_F(EditJournalTest, AJournalLivesFromTheFirstChangeUntilTheModelHasANewBase) {
    const std::string document = Path("house.bmp");
    journal.NewBase(document.c_str());
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_TRUE(Journals().empty());

    Place(2, 0, 1, 3, 3, 0);
    ASSERT_EQ(Journals().size(), 1u);
    ASSERT_TRUE(ReadOwn());
    EXPECT_STREQ(summary.begin.documentPath, document.c_str());
    EXPECT_EQ(summary.steps, 1);

    // Saved: the journal ends; the next change begins one whose base is the saved model.
    history.MarkSaved();
    journal.NewBase(document.c_str());
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_TRUE(Journals().empty());
    BlockLists saved;
    saved.TakeFromModel();
    Place(0, 0, 2, 3, 3, 1);
    ASSERT_TRUE(ReadOwn());
    EXPECT_EQ(summary.steps, 1);
    EXPECT_TRUE(ListsAreModel(lists));
    BlockLists base;
    ASSERT_TRUE(ReadBase(base));
    EXPECT_TRUE(SameLists(base, saved));

    journal.End();
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_TRUE(Journals().empty());
}

TEST_F(EditJournalTest, WithoutAFolderOrWhereNoneCanBeMadeEditsGoOnWithoutAJournal) {
    journal.UseFolder("");
    Place(0, 0, 0, 1, 1, 0);
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_FALSE(fs::exists(folder));

    // Under a plain file no folder can be made.
    fs::create_directories(folder);
    WriteBytes(Path("plain"), {'x'});
    journal.UseFolder(Path("plain").c_str());
    Place(0, 0, 0, 2, 2, 0);
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_EQ(TotalBlockCount(), 1);
}

TEST_F(EditJournalTest, AfterARecordThatFailedTheNextStepWritesTheJournalAnew) {
    struct Case {
        const char* what;
        void (*fault)();
    } cases[] = {
        {"a failed write", [] { fileFaults.failWriteNumber = 1; }},
        {"a failed flush", [] { fileFaults.failFlush = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        history.Clear();
        journal.NewBase("");
        Place(0, 0, 0, 1, 1, 0);
        Place(0, 0, 0, 2, 2, 0);
        c.fault();
        Place(0, 0, 0, 3, 3, 0);  // not in the journal for sure
        EXPECT_TRUE(journal.missesSteps);
        Place(0, 0, 0, 4, 4, 0);
        EXPECT_FALSE(journal.missesSteps);
        ASSERT_TRUE(ReadOwn());
        EXPECT_TRUE(ListsAreModel(lists));
        EXPECT_EQ(summary.steps, 1);
        EXPECT_TRUE(summary.begin.baseUnsaved);  // the base is no file's model
        EXPECT_EQ(Journals().size(), 1u);
    }
}

// Whatever fails, the journal's records stay as they were, no try leaves a
// file of its own (an empty journal on a full disk), the reason is kept, and
// the first step that is written again puts the whole model into a journal
// of a new name, the old one gone only then.
TEST_F(EditJournalTest, AStepThatCannotBeWrittenKeepsTheRecordsThereAndLeavesNothingOfItsOwn) {
    struct Case {
        const char* what;
        void (*fault)();
        int journalledSteps;  // before the fault strikes
        int failedSteps;      // while it lasts
    } cases[] = {
        {"a full disk from the first step", [] { fileFaults.failLaterWrites = true, fileFaults.failWriteNumber = 1; },
         0, 3},
        {"a disk that stays full", [] { fileFaults.failLaterWrites = true, fileFaults.failWriteNumber = 1; }, 2, 3},
        {"one write that fails", [] { fileFaults.failWriteNumber = 1; }, 2, 1},
        {"a flush that fails", [] { fileFaults.failFlush = true; }, 2, 1},
        {"a folder that takes no new file", [] { fileFaults.failCreate = true; }, 0, 3},
        {"a folder that takes no new file, after a write failed",
         [] {
             fileFaults.failCreate = true;
             fileFaults.failWriteNumber = 1;
         },
         2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearModel();
        history.Clear();
        journal.NewBase("");
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int k = 0; k < c.journalledSteps; ++k) Place(0, 0, 0, k, 0, 0);
        const std::vector<std::string> before = Journals();
        ASSERT_EQ(before.size(), c.journalledSteps > 0 ? 1u : 0u);
        const std::vector<std::uint8_t> kept =
            before.empty() ? std::vector<std::uint8_t>{} : ReadBytes(Path(before[0].c_str()));
        fileFaults.error = ENOSPC;
        c.fault();
        for (int k = 0; k < c.failedSteps; ++k) {
            Place(0, 0, 0, k, 5, 0);
            EXPECT_FALSE(journal.Journalled());
            EXPECT_EQ(journal.failure.system, static_cast<std::uint32_t>(ENOSPC));
            // Only what was there before: not shortened, no empty journal beside it.
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
            EXPECT_EQ(names, before);
            if (!before.empty()) {
                // Its records as they were, a step that was not flushed perhaps after them.
                const std::vector<std::uint8_t> now = ReadBytes(Path(before[0].c_str()));
                ASSERT_GE(now.size(), kept.size());
                EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
            }
        }
        ClearFileFaults();
        Place(0, 0, 0, 9, 9, 0);
        EXPECT_TRUE(journal.Journalled());
        const std::vector<std::string> after = Journals();
        ASSERT_EQ(after.size(), 1u);
        if (!before.empty()) {
            EXPECT_NE(after[0], before[0]);
        }
        ASSERT_TRUE(ReadOwn());
        EXPECT_TRUE(ListsAreModel(lists));
        EXPECT_TRUE(summary.unsaved);
        journal.End();
        EXPECT_TRUE(journal.Journalled());
    }
}

// Another start looks at every journal it can hold and removes the empty
// ones: a journal must be held from the moment its name can be seen. A
// watcher tries to hold every journal of the folder while journals are made.
// (A journal made first and locked after leaves a window of microseconds,
// which the watcher finds in most runs, not in all.)
TEST_F(EditJournalTest, AJournalIsHeldBeforeItsNameAppears) {
    fs::create_directories(folder);
    std::atomic<bool> done{false};
    std::atomic<int> seenUnheld{0};
    std::thread watcher([&] {
        const std::string where = folder.string();
        while (!done.load()) {
            DIR* listing = ::opendir(where.c_str());
            if (listing == nullptr) continue;
            while (const dirent* entry = ::readdir(listing)) {
                if (!IsJournalName(entry->d_name)) continue;
                const int fd = ::open((where + "/" + entry->d_name).c_str(), O_RDWR | O_CLOEXEC);
                if (fd < 0) continue;
                struct stat status;
                // Held by nobody while it still has its name (not removed meanwhile).
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0) {
                    seenUnheld.fetch_add(1);
                }
                ::close(fd);
            }
            ::closedir(listing);
        }
    });
    for (int k = 0; k < 3000 && seenUnheld.load() == 0; ++k) {
        char path[MaxPathBytes];
        File file;
        ASSERT_TRUE(CreateJournalFile(folder.string().c_str(), path, sizeof path, file));
        ASSERT_EQ(::unlink(path), 0);  // while it is still held
        file.Close();
    }
    done = true;
    watcher.join();
    EXPECT_EQ(seenUnheld.load(), 0);
    EXPECT_TRUE(fs::is_empty(folder));  // nothing else left, by any name
}

TEST_F(EditJournalTest, ARecoveredModelBeginsAJournalAtOnceAndTheOldOneGoes) {
    PlaceBlock(Block::Make(2, 0, 1, 3, 3, 0));
    const FileStamp stamp{true, 1234, 0xABCDEF01u};
    for (bool newOneFails : {false, true}) {
        SCOPED_TRACE(newOneFails);
        fs::create_directories(folder);
        const std::string oldPath = Path("vimo-0000000000000001-00000001.journal");
        WriteBytes(oldPath, {'o', 'l', 'd'});
        File old;
        bool held = false;
        ASSERT_TRUE(OpenHeldFile(oldPath.c_str(), old, held));
        if (newOneFails) fileFaults.failWriteNumber = 1;
        EXPECT_EQ(journal.BeginRecovered("/models/house.bmp", stamp, old, oldPath.c_str()), !newOneFails);
        EXPECT_FALSE(old.IsOpen());
        ASSERT_TRUE(journal.IsOpen());
        if (!newOneFails) {
            EXPECT_FALSE(fs::exists(oldPath));
            ASSERT_TRUE(ReadOwn());
            EXPECT_EQ(summary.steps, 0);
            EXPECT_TRUE(summary.begin.baseUnsaved);
            EXPECT_TRUE(summary.unsaved);
            EXPECT_EQ(summary.begin.stamp, stamp);
            EXPECT_STREQ(summary.begin.documentPath, "/models/house.bmp");
            EXPECT_TRUE(ListsAreModel(lists));
        } else {
            // The old journal is this run's now, held, and the next step writes it anew.
            EXPECT_EQ(journal.path, oldPath);
            File other;
            EXPECT_FALSE(OpenHeldFile(oldPath.c_str(), other, held));
            EXPECT_TRUE(held);
            Place(0, 0, 2, 3, 3, 1);
            ASSERT_TRUE(ReadOwn());
            EXPECT_EQ(summary.steps, 1);
            EXPECT_TRUE(ListsAreModel(lists));
            EXPECT_EQ(summary.begin.stamp, stamp);
        }
        EXPECT_EQ(Journals().size(), 1u);
        journal.End();
    }
}

// An imported model is in no file: its journal begins at once, and a later
// start offers it (unsaved, with no step); where it cannot be written, the
// journal says so, leaves nothing, and the first step written holds the
// imported model as its base.
TEST_F(EditJournalTest, AModelThatNoFileHoldsBeginsAJournalAtOnce) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        ClearModel();
        history.Clear();
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlaceBlock(Block::Make(2, 0, 1, 3, 3, 0));
        PlaceBlock(Block::Make(0, 0, 4, 3, 3, 1));
        history.ClearUnsaved();
        BlockLists imported;
        imported.TakeFromModel();
        if (fails) {
            fileFaults.error = ENOSPC;
            fileFaults.failCreate = true;
        }
        EXPECT_EQ(journal.BeginUnsavedBase(""), !fails);
        EXPECT_EQ(journal.Journalled(), !fails);
        if (fails) {
            EXPECT_TRUE(fs::is_empty(folder));
            ClearFileFaults();
            Place(0, 0, 0, 9, 9, 0);
            EXPECT_TRUE(journal.Journalled());
        }
        ASSERT_EQ(Journals().size(), 1u);
        ASSERT_TRUE(ReadOwn());
        EXPECT_TRUE(summary.begin.baseUnsaved);
        EXPECT_TRUE(summary.unsaved);
        EXPECT_STREQ(summary.begin.documentPath, "");
        EXPECT_EQ(summary.steps, fails ? 1 : 0);
        EXPECT_TRUE(ListsAreModel(lists));
        BlockLists base;
        ASSERT_TRUE(ReadBase(base));
        EXPECT_TRUE(SameLists(base, imported));
        journal.End();
        EXPECT_TRUE(Journals().empty());
    }
    // Without a folder nothing is kept, and nothing fails.
    journal.UseFolder("");
    EXPECT_TRUE(journal.BeginUnsavedBase(""));
    EXPECT_TRUE(journal.Journalled());
    EXPECT_FALSE(journal.IsOpen());
}

TEST_F(EditJournalTest, TheStampOfAFileChangesWithItsBytes) {
    fs::create_directories(folder);
    const std::string document = Path("house.bmp");
    WriteBytes(document, {1, 2, 3, 4});
    const FileStamp first = StampOfFile(document.c_str());
    EXPECT_TRUE(first.known);
    EXPECT_EQ(first.size, 4u);
    EXPECT_EQ(StampOfFile(document.c_str()), first);
    WriteBytes(document, {1, 2, 3, 5});
    EXPECT_NE(StampOfFile(document.c_str()), first);
    EXPECT_FALSE(StampOfFile(Path("missing.bmp").c_str()).known);
    EXPECT_FALSE(StampOfFile("").known);
}

}  // namespace
