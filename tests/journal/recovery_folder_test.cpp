// The recovery folder at start: journals that a running program holds are
// passed over, the newest of the others is held, those with nothing to
// offer are removed, declined ones keep their bytes under a declined name and
// only the last few are kept; and where the folder is by default.
#include <cstdlib>
#include <string>
#include <vector>

#include "journal/recovery_folder.h"
#include "journal_fixture.h"

namespace {

class RecoveryFolderTest : public JournalTest {
protected:
    static JournalReader reader;

    // A journal of one placed block that its run left behind, as a crash
    // leaves it: the file is no longer held. Returns its name.
    std::string LeftBehind(int x, int y) {
        EditJournal other;
        other.UseFolder(folder.string().c_str());
        history.observer = &other;
        Place(0, 0, 1, x, y, 0);
        history.observer = &journal;
        EXPECT_TRUE(other.IsOpen());
        return NamePart(other.path);
    }
};

JournalReader RecoveryFolderTest::reader;

TEST_F(RecoveryFolderTest, AJournalThatARunningProgramHoldsIsPassedOver) {
    const std::string left = LeftBehind(1, 1);
    Place(0, 0, 1, 5, 5, 0);  // this run's own journal, newer and held
    ASSERT_TRUE(journal.IsOpen());
    ASSERT_EQ(Journals().size(), 2u);

    FoundJournal found;
    ASSERT_TRUE(FindNewestJournal(folder.string().c_str(), found, reader));
    EXPECT_EQ(NamePart(found.path), left);
    EXPECT_EQ(found.summary.steps, 1);
    EXPECT_TRUE(found.summary.unsaved);
    // Held now by the finder, the same journal is passed over by a second look.
    FoundJournal second;
    EXPECT_FALSE(FindNewestJournal(folder.string().c_str(), second, reader));
    EXPECT_EQ(Journals().size(), 2u);

    // Once this run's journal is left too, the newer of the two is found.
    found.file.Close();
    const std::string own = NamePart(journal.path);
    journal.file.Close();
    ASSERT_TRUE(FindNewestJournal(folder.string().c_str(), found, reader));
    EXPECT_EQ(NamePart(found.path), own);
}

TEST_F(RecoveryFolderTest, JournalsWithNothingToOfferAreRemovedAndOtherFilesLeftAlone) {
    const std::string kept = LeftBehind(1, 1);
    {
        // All undone back to the file's model.
        EditJournal other;
        other.UseFolder(folder.string().c_str());
        history.observer = &other;
        history.MarkSaved();
        Place(0, 0, 1, 9, 9, 0);
        ASSERT_TRUE(history.Undo());
        history.observer = &journal;
    }
    WriteBytes(Path("vimo-0000000000000001-00000001.journal"), {'V', 'I', 'M', 'O'});  // no whole base
    WriteBytes(Path("notes.txt"), {'a'});
    WriteBytes(Path("declined-0000000000000001-vimo-1.journal"), {'x'});
    ASSERT_EQ(Journals().size(), 3u);

    FoundJournal found;
    ASSERT_TRUE(FindNewestJournal(folder.string().c_str(), found, reader));
    EXPECT_EQ(NamePart(found.path), kept);
    EXPECT_EQ(Journals(), std::vector<std::string>{kept});
    EXPECT_TRUE(fs::exists(Path("notes.txt")));
    EXPECT_TRUE(fs::exists(Path("declined-0000000000000001-vimo-1.journal")));
}

TEST_F(RecoveryFolderTest, DeclinedJournalsKeepTheirBytesAndOnlyTheLastFiveStay) {
    std::vector<std::string> declined;
    for (int k = 0; k < 7; ++k) {
        const std::string name = LeftBehind(k, 0);
        const std::vector<std::uint8_t> bytes = ReadBytes(Path(name.c_str()));
        FoundJournal found;
        ASSERT_TRUE(FindNewestJournal(folder.string().c_str(), found, reader));
        ASSERT_EQ(NamePart(found.path), name);
        ASSERT_TRUE(DeclineJournal(folder.string().c_str(), found));
        EXPECT_FALSE(fs::exists(Path(name.c_str())));
        const std::vector<std::string> now = Names(IsDeclinedName);
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(now.back().substr(now.back().size() - name.size()), name);  // the newest name sorts last
        EXPECT_EQ(ReadBytes(Path(now.back().c_str())), bytes);
        declined.push_back(now.back());
        EXPECT_FALSE(FindNewestJournal(folder.string().c_str(), found, reader));
    }
    EXPECT_EQ(Names(IsDeclinedName).size(), static_cast<std::size_t>(KeptDeclinedJournals));
    EXPECT_EQ(Names(IsDeclinedName), std::vector<std::string>(declined.begin() + 2, declined.end()));
}

TEST(RecoveryFolderPlace, TheEnvironmentChoosesTheFolderElseTheUsersStateFolder) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } saved[] = {{"VIMO_RECOVERY_FOLDER", "", false}, {"XDG_STATE_HOME", "", false}, {"HOME", "", false}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) {
            s.value = v;
            s.set = true;
        }
    }
    struct Case {
        const char* chosen;
        const char* state;
        const char* home;
        const char* folder;  // null: none
    } cases[] = {
        {"/tmp/tests/recovery", "/state", "/home/u", "/tmp/tests/recovery"},
        {nullptr, "/state", "/home/u", "/state/vimo"},
        {nullptr, "relative", "/home/u", "/home/u/.local/state/vimo"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/state/vimo"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.chosen, c.state, c.home};
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(saved[i].name, values[i], 1);
            } else {
                unsetenv(saved[i].name);
            }
        }
        char folder[MaxPathBytes];
        const bool found = DefaultRecoveryFolder(folder, sizeof folder);
        EXPECT_EQ(found, c.folder != nullptr) << (c.folder ? c.folder : "none");
        if (found && c.folder != nullptr) {
            EXPECT_STREQ(folder, c.folder);
        }
        EXPECT_FALSE(DefaultRecoveryFolder(folder, 8)) << "a folder longer than the buffer";
    }
    for (const Saved& s : saved) {
        if (s.set) {
            setenv(s.name, s.value.c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

}  // namespace
