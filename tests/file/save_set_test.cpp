// The safe save of any content and of sets of files saved as one: what each
// step and each outcome of a replace leaves on the disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "file/file_io.h"
#include "file/file_messages.h"
#include "file/file_test_support.h"
#include "file/safe_save.h"
#include "support/test_rooms.h"

namespace {

constexpr char PartFailed[] = "part failed";

// A content written in several parts, as an exporter writes a page.
class PartsContent : public FileContent {
public:
    explicit PartsContent(std::vector<std::string> parts_) : parts(std::move(parts_)) {}

    const char* WriteTo(File& file) const override {
        for (const std::string& part : parts) {
            if (!WriteFileBytes(file, part.data(), static_cast<std::uint32_t>(part.size()))) {
                return PartFailed;
            }
        }
        return nullptr;
    }
    const char* LastWriteFailure() const override { return PartFailed; }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes;
        for (const std::string& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    }

private:
    std::vector<std::string> parts;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::string Reason() {
    char text[256];
    return DescribeFileError(LastFileError(), text, sizeof text) ? text : "";
}

class SaveSet : public ::testing::Test {
protected:
    void SetUp() override {
        ClearFileFaults();
        page = folder.File("page.html");
        picture = folder.File("view.bmp");
        WriteWholeFile(page, Bytes("old page, rather longer than the new one"));
        WriteWholeFile(picture, Bytes("old picture"));
    }
    void TearDown() override { ClearFileFaults(); }

    void ExpectOldFiles() {
        EXPECT_TRUE(ReadWholeFile(page) == Bytes("old page, rather longer than the new one"));
        EXPECT_TRUE(ReadWholeFile(picture) == Bytes("old picture"));
    }
    std::vector<std::string> Targets() const { return {"page.html", "view.bmp"}; }

    ScratchFolder folder;
    std::string page;
    std::string picture;
    const PartsContent pageContent{{"<html>", "new page", "</html>"}};
    const PartsContent pictureContent{{"BM", "new picture"}};
};

}  // namespace

TEST_F(SaveSet, OneFileOfAnyContentReplacesTheOldOneWhole) {
    EXPECT_EQ(SaveFileSafely(page.c_str(), pageContent, TestWritingRoom().save), nullptr);
    EXPECT_TRUE(ReadWholeFile(page) == pageContent.Bytes());
    const std::string fresh = folder.File("fresh.txt");
    const ByteContent bytes("abc", 3, PartFailed);
    EXPECT_EQ(SaveFileSafely(fresh.c_str(), bytes, TestWritingRoom().save), nullptr);
    EXPECT_TRUE(ReadWholeFile(fresh) == Bytes("abc"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt", "page.html", "view.bmp"}));
    EXPECT_EQ(LastFileError().system, 0u) << "a save that succeeded left a reason on record";
}

// Written in place (a file with a second name), the new content replaces
// the old one to its last byte, whatever its length.
TEST_F(SaveSet, InPlaceTheFileIsCutToTheNewContent) {
    const std::string other = folder.File("other.html");
    ASSERT_EQ(::link(page.c_str(), other.c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(page.c_str(), &before), 0);
    EXPECT_EQ(SaveFileSafely(page.c_str(), pageContent, TestWritingRoom().save), nullptr);
    EXPECT_TRUE(ReadWholeFile(other) == pageContent.Bytes());
    const PartsContent longer{{std::string(5000, 'x'), "end"}};
    EXPECT_EQ(SaveFileSafely(other.c_str(), longer, TestWritingRoom().save), nullptr);
    EXPECT_TRUE(ReadWholeFile(page) == longer.Bytes());
    struct stat after;
    ASSERT_EQ(::stat(page.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SaveSet, NoFileTakesItsPlaceBeforeCommitAndAllDoAtCommit) {
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
    ASSERT_EQ(set.Add(picture.c_str(), pictureContent), nullptr);
    EXPECT_EQ(set.count, 2);
    ExpectOldFiles();
    EXPECT_EQ(folder.Names().size(), 4u) << "each file is whole under its temporary name before the commit";
    ASSERT_EQ(set.Commit(), nullptr);
    EXPECT_EQ(set.count, 0);
    EXPECT_TRUE(ReadWholeFile(page) == pageContent.Bytes());
    EXPECT_TRUE(ReadWholeFile(picture) == pictureContent.Bytes());
    EXPECT_EQ(folder.Names(), Targets());
}

TEST_F(SaveSet, ASetGivenUpOrFailingBeforeCommitLeavesEveryTargetAndNoTemporaryFile) {
    {
        SafeSaveSet set(TestWritingRoom().save);
        ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
        ASSERT_EQ(set.Add(picture.c_str(), pictureContent), nullptr);
    }  // not committed
    ExpectOldFiles();
    EXPECT_EQ(folder.Names(), Targets());

    // The second file's last part cannot be written: the first goes too.
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
    fileFaults.failWriteNumber = 2;
    fileFaults.error = ENOSPC;
    EXPECT_STREQ(set.Add(picture.c_str(), pictureContent), PartFailed);
    EXPECT_EQ(Reason(), std::strerror(ENOSPC));
    EXPECT_EQ(set.count, 0);
    ExpectOldFiles();
    EXPECT_EQ(folder.Names(), Targets());

    // Two names of one target in one set.
    ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
    EXPECT_STREQ(set.Add(page.c_str(), pictureContent), CannotCreateForWriting);
    EXPECT_EQ(set.count, 0);
    ExpectOldFiles();
    EXPECT_EQ(folder.Names(), Targets());
    EXPECT_EQ(set.Commit(), nullptr) << "an empty set commits nothing";
}

// A set of many files, as the pictures of a page of many building steps:
// a name given twice, however far apart, is refused with nothing left
// behind; without it, every file takes its place.
TEST_F(SaveSet, ManyFilesAreOneSetAndANameTwiceAmongThemIsRefused) {
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_EQ(::mkdir(folder.File("many").c_str(), 0755), 0);
    std::vector<std::string> paths;
    for (int k = 0; k < 600; ++k) paths.push_back(folder.File("many/picture-" + std::to_string(k) + ".png"));
    for (const std::string& path : paths) ASSERT_EQ(set.Add(path.c_str(), pictureContent), nullptr) << path;
    EXPECT_STREQ(set.Add(paths[3].c_str(), pageContent), CannotCreateForWriting);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder.File("many")), std::filesystem::directory_iterator()),
        0);
    for (const std::string& path : paths) ASSERT_EQ(set.Add(path.c_str(), pictureContent), nullptr) << path;
    ASSERT_EQ(set.Commit(), nullptr);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder.File("many")), std::filesystem::directory_iterator()),
        static_cast<std::ptrdiff_t>(paths.size()));
    EXPECT_TRUE(ReadWholeFile(paths.back()) == pictureContent.Bytes());
}

// One file written in place, the other beside its target: when the
// replace of the second is refused, the first gets its old bytes back.
TEST_F(SaveSet, AFailedReplaceGivesBackTheFilesWrittenInPlace) {
    const std::string second = folder.File("page-link.html");
    ASSERT_EQ(::link(page.c_str(), second.c_str()), 0);
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
    ASSERT_EQ(set.Add(picture.c_str(), pictureContent), nullptr);
    fileFaults.replaceOutcome = ReplaceOutcome::TargetKept;
    fileFaults.error = EBUSY;
    EXPECT_STREQ(set.Commit(), CannotCreateForWriting);
    EXPECT_EQ(Reason(), std::strerror(EBUSY));
    ExpectOldFiles();
    EXPECT_TRUE(ReadWholeFile(second) == ReadWholeFile(page));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"page-link.html", "page.html", "view.bmp"}));
}

// Each way a replace can end, as the system's replace ends it after the new
// file is whole: the temporary file goes only once the target holds the new
// bytes, and stays when it is the only copy of them.
TEST_F(SaveSet, EachOutcomeOfTheReplace) {
    struct Case {
        const char* name;
        ReplaceOutcome outcome;
        bool moveFails;
        const char* message;
        bool targetNew;
        bool temporaryLeft;
    };
    const Case cases[] = {
        {"replaced", ReplaceOutcome::Replaced, false, nullptr, true, false},
        {"refused, target kept", ReplaceOutcome::TargetKept, false, CannotCreateForWriting, false, false},
        {"target gone, moved into its place", ReplaceOutcome::TargetGone, false, nullptr, true, false},
        {"target gone, move refused", ReplaceOutcome::TargetGone, true, SaveLeftNewFileAside, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(page, Bytes("old page"));
        ClearFileFaults();
        fileFaults.replaceOutcome = c.outcome;
        fileFaults.failMove = c.moveFails;
        fileFaults.error = EACCES;
        const char* message = SaveFileSafely(page.c_str(), pageContent, TestWritingRoom().save);
        ClearFileFaults();
        if (c.message == nullptr) {
            EXPECT_EQ(message, nullptr);
        } else {
            EXPECT_STREQ(message, c.message);
            EXPECT_EQ(Reason(), std::strerror(EACCES));
        }
        std::vector<std::string> names = folder.Names();
        if (c.targetNew) {
            EXPECT_TRUE(ReadWholeFile(page) == pageContent.Bytes());
        } else if (!c.temporaryLeft) {
            EXPECT_TRUE(ReadWholeFile(page) == Bytes("old page"));
        } else {
            EXPECT_FALSE(FileExists(page));
            ASSERT_EQ(names.size(), 2u) << "the new bytes were not kept under one temporary name";
            const std::string aside = names[0] == "view.bmp" ? names[1] : names[0];
            EXPECT_EQ(aside.size(), std::string("page.html").size());
            EXPECT_TRUE(ReadWholeFile(folder.File(aside)) == pageContent.Bytes());
            ::unlink(folder.File(aside).c_str());
            continue;
        }
        EXPECT_EQ(names, Targets()) << "a temporary file was left";
    }
}

// The replace and the move of the platform, called as the safe save calls
// them, on what this system can produce: a file over a file, and over a
// folder that is not empty (refused, both kept).
TEST_F(SaveSet, TheBackendsReplaceAndMove) {
    const std::string fresh = folder.File("fresh");
    WriteWholeFile(fresh, Bytes("fresh"));
    EXPECT_EQ(RenameOver(fresh.c_str(), page.c_str()), ReplaceOutcome::Replaced);
    EXPECT_TRUE(ReadWholeFile(page) == Bytes("fresh"));
    EXPECT_FALSE(FileExists(fresh));

    const std::string full = folder.File("full");
    ASSERT_EQ(::mkdir(full.c_str(), 0700), 0);
    WriteWholeFile(full + "/inside", Bytes("inside"));
    ClearFileError();
    EXPECT_EQ(RenameOver(page.c_str(), full.c_str()), ReplaceOutcome::TargetKept);
    EXPECT_NE(LastFileError().system, 0u);
    EXPECT_FALSE(Reason().empty());
    EXPECT_TRUE(ReadWholeFile(page) == Bytes("fresh"));
    EXPECT_TRUE(ReadWholeFile(full + "/inside") == Bytes("inside"));

    EXPECT_FALSE(MoveFileOver(folder.File("missing").c_str(), picture.c_str()));
    EXPECT_EQ(LastFileError().system, static_cast<std::uint32_t>(ENOENT));
    EXPECT_TRUE(MoveFileOver(page.c_str(), picture.c_str()));
    EXPECT_TRUE(ReadWholeFile(picture) == Bytes("fresh"));
}

// A folder, a pipe, a device, or a link to one, is never written to or
// replaced by a file: the save is refused with the layer's reason and the
// place stays as it was. Device nodes are made in the scratch folder where
// the test may make them (as root); otherwise links lead to the system's
// own, which an unprivileged save could not replace even if it tried.
TEST_F(SaveSet, TargetsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre) {
    ASSERT_TRUE(MakeSpecialFiles(folder));
    ASSERT_EQ(::mkdir(folder.File("folder").c_str(), 0700), 0);
    const std::vector<std::string> places = {"pipe", "pipe-link", "folder", "device-null", "device-full"};
    const std::vector<std::string> names = folder.Names();
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        const std::string path = folder.File(place);
        struct stat before;
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        EXPECT_STREQ(SaveFileSafely(path.c_str(), pageContent, TestWritingRoom().save), CannotCreateForWriting);
        EXPECT_EQ(Reason(), "Not a regular file");
        SafeSaveSet set(TestWritingRoom().save);
        ASSERT_EQ(set.Add(page.c_str(), pageContent), nullptr);
        EXPECT_STREQ(set.Add(path.c_str(), pictureContent), CannotCreateForWriting);
        struct stat after;
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(folder.Names(), names);
    }
    ExpectOldFiles();
}

namespace {

// A POSIX access control list as Linux keeps it in system.posix_acl_access:
// the owner may read and write, the user "nobody" read, the group read, the
// rest nothing.
std::vector<std::uint8_t> AccessList() {
    std::vector<std::uint8_t> list = {2, 0, 0, 0};  // version 2
    auto entry = [&](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        for (int b = 0; b < 2; ++b) list.push_back(static_cast<std::uint8_t>(tag >> (8 * b)));
        for (int b = 0; b < 2; ++b) list.push_back(static_cast<std::uint8_t>(permissions >> (8 * b)));
        for (int b = 0; b < 4; ++b) list.push_back(static_cast<std::uint8_t>(id >> (8 * b)));
    };
    entry(0x01, 6, 0xFFFFFFFFu);  // the owner
    entry(0x02, 4, 65534);        // the user nobody
    entry(0x04, 4, 0xFFFFFFFFu);  // the group
    entry(0x10, 4, 0xFFFFFFFFu);  // the mask
    entry(0x20, 0, 0xFFFFFFFFu);  // the others
    return list;
}

std::vector<std::uint8_t> Attribute(const std::string& path, const char* name) {
    std::vector<std::uint8_t> value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

}  // namespace

// The new file that takes the target's place carries its extended
// attributes, the access control list among them.
TEST_F(SaveSet, ExtendedAttributesAreKept) {
    const std::vector<std::uint8_t> note = {'k', 'e', 'p', 't', 0, 1, 2};
    if (::setxattr(page.c_str(), "user.vimo.note", note.data(), note.size(), 0) != 0) {
        GTEST_SKIP() << "the file system of " << folder.path << " takes no user attributes: " << std::strerror(errno);
    }
    const std::vector<std::uint8_t> access = AccessList();
    const bool withAccessList =
        ::setxattr(page.c_str(), "system.posix_acl_access", access.data(), access.size(), 0) == 0;
    if (!withAccessList) {
        std::printf("(no access control list: %s)\n", std::strerror(errno));
    }
    struct stat before;
    ASSERT_EQ(::stat(page.c_str(), &before), 0);
    ASSERT_EQ(SaveFileSafely(page.c_str(), pageContent, TestWritingRoom().save), nullptr);
    struct stat after;
    ASSERT_EQ(::stat(page.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place: the attributes were not copied";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_TRUE(ReadWholeFile(page) == pageContent.Bytes());
    EXPECT_TRUE(Attribute(page, "user.vimo.note") == note);
    if (withAccessList) {
        EXPECT_TRUE(Attribute(page, "system.posix_acl_access") == access);
    }
    EXPECT_EQ(folder.Names(), Targets());
}

namespace {

// A set of three files, each with a target of its own, of which the second
// may be missing (the set then makes it).
class SaveSetOfThree : public ::testing::Test {
protected:
    void SetUp() override { ClearFileFaults(); }
    void TearDown() override { ClearFileFaults(); }

    void MakeTargets(bool secondMissing) {
        for (const std::string& name : folder.Names()) ::unlink(folder.File(name).c_str());
        for (int k = 0; k < 3; ++k) {
            if (k != 1 || !secondMissing) WriteWholeFile(Target(k), Bytes(Old(k)));
        }
        names = folder.Names();
    }
    std::string Target(int k) const { return folder.File(targetNames[k]); }
    static std::string Old(int k) { return "old " + std::string(targetNames[k]) + std::string(k * 7, '.'); }

    // Adds the three files to the set; false when one could not be.
    bool AddAll(SafeSaveSet& set) {
        for (int k = 0; k < 3; ++k) {
            if (set.Add(Target(k).c_str(), contents[k]) != nullptr) return false;
        }
        return true;
    }
    // The folder holds what it held, every target its old bytes.
    void ExpectAsBefore(bool secondMissing) {
        EXPECT_EQ(folder.Names(), names);
        for (int k = 0; k < 3; ++k) {
            if (k == 1 && secondMissing) {
                EXPECT_FALSE(FileExists(Target(k)));
            } else {
                EXPECT_TRUE(ReadWholeFile(Target(k)) == Bytes(Old(k))) << targetNames[k];
            }
        }
    }

    static constexpr const char* targetNames[3] = {"house steps.html", "cover.bmp", "step-01.bmp"};
    const PartsContent contents[3] = {PartsContent{{"<html>", "new page"}}, PartsContent{{"BM", "new cover"}},
                                      PartsContent{{"BM", "new step"}}};
    ScratchFolder folder;
    std::vector<std::string> names;
};

}  // namespace

// A failure at any one of the three targets, found by the question asked
// of every target before the first replace or by the replace itself, leaves
// every target as it was and nothing else in the folder. A refusal found by
// the question changes nothing at all: not even a file that could not be
// put back is moved.
TEST_F(SaveSetOfThree, AFailureAtAnyTargetLeavesEveryTargetAsItWas) {
    for (const bool secondMissing : {false, true}) {
        for (int failing = 0; failing < 3; ++failing) {
            for (const bool byTheQuestion : {true, false}) {
                SCOPED_TRACE(std::string(secondMissing ? "second missing, " : "") + "failing at " +
                             targetNames[failing] +
                             (byTheQuestion ? ", refused before any replace" : ", replace refused"));
                MakeTargets(secondMissing);
                SafeSaveSet set(TestWritingRoom().save);
                ASSERT_TRUE(AddAll(set));
                if (byTheQuestion) {
                    fileFaults.failCheckNumber = failing + 1;
                    fileFaults.failMove = true;
                } else {
                    fileFaults.replaceOutcome = ReplaceOutcome::TargetKept;
                    fileFaults.replacesBeforeFault = failing;
                }
                fileFaults.error = EBUSY;
                EXPECT_STREQ(set.Commit(), CannotCreateForWriting);
                EXPECT_EQ(Reason(), std::strerror(EBUSY));
                ClearFileFaults();
                ExpectAsBefore(secondMissing);
            }
        }
    }
}

// A replace that moved the old target aside but could not move the new file
// in is finished by moving it there; the set then succeeds, and no old file
// is left aside.
TEST_F(SaveSetOfThree, AReplaceLeftHalfDoneIsFinishedAndTheOldFilesGo) {
    MakeTargets(false);
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_TRUE(AddAll(set));
    fileFaults.replaceOutcome = ReplaceOutcome::TargetGone;
    fileFaults.replacesBeforeFault = 1;
    EXPECT_EQ(set.Commit(), nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(ReadWholeFile(Target(k)) == contents[k].Bytes()) << targetNames[k];
    EXPECT_EQ(folder.Names(), names);
}

// When an old target cannot be put back after a later replace failed, it
// stays under its aside name, which the message names, and no later save
// removes it.
TEST_F(SaveSetOfThree, AnOldFileThatCannotBePutBackIsNamedAndKept) {
    MakeTargets(false);
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_TRUE(AddAll(set));
    fileFaults.replaceOutcome = ReplaceOutcome::TargetKept;
    fileFaults.replacesBeforeFault = 2;
    fileFaults.failMove = true;
    fileFaults.error = EIO;
    const std::string message = set.Commit();
    ClearFileFaults();
    EXPECT_EQ(Reason(), std::strerror(EIO));
    EXPECT_EQ(message.rfind(SaveLeftOldFilesAside, 0), 0u) << message;
    std::vector<std::string> aside;
    for (const std::string& name : folder.Names()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 2u) << message;
    for (int k = 0; k < 2; ++k) {
        // The names of the old page and cover, as long as theirs.
        const auto kept = std::find_if(aside.begin(), aside.end(), [&](const std::string& name) {
            return ReadWholeFile(folder.File(name)) == Bytes(Old(k));
        });
        ASSERT_NE(kept, aside.end()) << targetNames[k];
        EXPECT_EQ(kept->size(), std::string(targetNames[k]).size());
        EXPECT_NE(message.find("'" + folder.File(*kept) + "'"), std::string::npos) << message;
    }
    EXPECT_TRUE(ReadWholeFile(Target(2)) == Bytes(Old(2)));
    // Saved again, the set takes its places; the old files aside stay.
    ASSERT_TRUE(AddAll(set));
    EXPECT_EQ(set.Commit(), nullptr);
    for (const std::string& name : aside) EXPECT_TRUE(FileExists(folder.File(name))) << name;
    EXPECT_EQ(folder.Names().size(), names.size() + 2);
}

// The question before the first replace on what the system itself refuses:
// a target made immutable after the files were written (where root may).
TEST_F(SaveSetOfThree, ATargetThatMayNotBeChangedIsFoundBeforeAnyReplace) {
    MakeTargets(false);
    SafeSaveSet set(TestWritingRoom().save);
    ASSERT_TRUE(AddAll(set));
    const int fd = ::open(Target(2).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        ::close(fd);
        GTEST_SKIP() << "no immutable files here: " << std::strerror(errno);
    }
    const std::string message = set.Commit() != nullptr ? "refused" : "saved";
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_EQ(message, "refused");
    EXPECT_EQ(Reason(), std::strerror(EPERM));
    ExpectAsBefore(false);
}
