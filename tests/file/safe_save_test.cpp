// A save that fails at any step leaves the previous file as it was and no
// temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include <string>
#include <vector>

#include "file/file_test_support.h"
#include "file/model_file.h"
#include "gfx/gfx_test_hooks.h"
#include "model/compile_shapes.h"
#include "model/model.h"
#include "file/file_io.h"
#include "gfx/gfx.h"

namespace {

const ViewAngles camera{15, 45};
const ViewAngles light{30, 60};

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        CompileShapes();
        ClearFileFaults();
        target = folder.File("model.bmp");
        BuildRandomModel(21, 200);
        ASSERT_EQ(SaveModelFile(target.c_str(), camera, light), nullptr);
        previous = ReadWholeFile(target);
        ASSERT_FALSE(previous.empty());
        BuildRandomModel(22, 900);  // a different model, in a larger picture
    }
    void TearDown() override { ClearFileFaults(); }

    void ExpectPreviousFileKept() {
        EXPECT_TRUE(ReadWholeFile(target) == previous) << "the previous file changed";
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"model.bmp"}) << "a temporary file was left";
    }

    ScratchFolder folder;
    std::string target;
    std::vector<std::uint8_t> previous;
};

}  // namespace

TEST_F(SafeSave, FailureAtEachStepKeepsThePreviousFile) {
    struct Step {
        const char* name;
        void (*fault)();
        const char* message;
    };
    const Step steps[] = {
        {"create", [] { fileFaults.failCreate = true; }, "Create create file for writing"},
        {"file header", [] { fileFaults.failWriteNumber = 1; }, "Cannot write file header"},
        {"information header", [] { fileFaults.failWriteNumber = 2; }, "Cannot write file information"},
        {"colour table", [] { fileFaults.failWriteNumber = 3; }, "Cannot write palette"},
        {"pixels", [] { fileFaults.failWriteNumber = 4; }, "Cannot pixel data"},
        {"flush", [] { fileFaults.failFlush = true; }, "Cannot pixel data"},
        {"replace", [] { fileFaults.failReplace = true; }, "Create create file for writing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        model.modified = true;
        const std::vector<std::uint8_t> modelBefore = ModelBytes();
        ClearFileFaults();
        step.fault();
        const int liveObjects = gfx::LiveObjectCount();
        const char* message = SaveModelFile(target.c_str(), camera, light);
        ClearFileFaults();
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message, step.message);
        EXPECT_EQ(gfx::LiveObjectCount(), liveObjects) << "the picture, its brushes or its context were kept";
        ExpectPreviousFileKept();
        EXPECT_TRUE(ModelBytes() == modelBefore);
    }
}

TEST_F(SafeSave, SuccessReplacesTheFileWhole) {
    const int liveObjects = gfx::LiveObjectCount();
    ASSERT_EQ(SaveModelFile(target.c_str(), camera, light), nullptr);
    EXPECT_EQ(gfx::LiveObjectCount(), liveObjects) << "the picture, its brushes or its context were kept";
    const std::vector<std::uint8_t> saved = ReadWholeFile(target);
    EXPECT_FALSE(saved == previous);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"model.bmp"});
    // What is on disk is the model now in memory.
    const auto blocks = ModelBlocks();
    ClearModel();
    ASSERT_EQ(LoadModelFile(target.c_str()), nullptr);
    EXPECT_TRUE(ModelBlocks() == blocks);
}

TEST_F(SafeSave, PlacesThatCannotHoldAFileAreRefusedCleanly) {
    WriteWholeFile(folder.File("plain"), {1, 2, 3});
    ASSERT_EQ(::mkdir(folder.File("folder.bmp").c_str(), 0700), 0);
    const std::vector<std::string> names = folder.Names();
    for (const std::string& path : {folder.File("missing/model.bmp"), folder.File("plain/model.bmp"),
                                    folder.File("folder.bmp")}) {
        SCOPED_TRACE(path);
        EXPECT_STREQ(SaveModelFile(path.c_str(), camera, light), "Create create file for writing");
        EXPECT_EQ(folder.Names(), names);
    }
    EXPECT_TRUE(ReadWholeFile(folder.File("plain")) == std::vector<std::uint8_t>({1, 2, 3}));
    EXPECT_TRUE(ReadWholeFile(target) == previous);
}

namespace {

// Root writes into read-only folders, so as root the save runs in a child
// process that has given up root for the unprivileged user "nobody"; the
// message comes back through a pipe. Empty when the child could not run.
std::string SaveAsUnprivilegedUser(const std::string& target) {
    int ends[2];
    if (::pipe(ends) != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const char* message = SaveModelFile(target.c_str(), camera, light);
        const std::string text = message != nullptr ? message : "(saved)";
        const bool sent = ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (child > 0 && (got = ::read(ends[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "";
    }
    return text;
}

}  // namespace

// A folder the user may not write, and a file the user may not write in a
// folder that anyone may: both refused, the file kept.
TEST_F(SafeSave, ReadOnlyFolderOrFileKeepsThePreviousFile) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    };
    for (const Case& c : {Case{"read-only folder", 0555, 0644}, Case{"read-only file", 0777, 0444}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.path.c_str(), c.folderMode), 0);
        std::string message;
        if (::geteuid() == 0) {
            message = SaveAsUnprivilegedUser(target);
        } else {
            const char* text = SaveModelFile(target.c_str(), camera, light);
            message = text != nullptr ? text : "(saved)";
        }
        ::chmod(folder.path.c_str(), 0700);
        ::chmod(target.c_str(), 0644);
        EXPECT_EQ(message, "Create create file for writing");
        ExpectPreviousFileKept();
    }
}

// What the save must keep of the place it writes to: the file a link leads
// to, the file's access rights, files that merely have a similar name, and
// every name that could be saved in place.
TEST_F(SafeSave, KeepsLinksRightsAndNeighbours) {
    const std::vector<std::uint8_t> blocksFile = {7, 7, 7};
    // Files with the names a temporary file would take first.
    WriteWholeFile(folder.File("model.bm~"), blocksFile);
    WriteWholeFile(folder.File("model.bm0"), blocksFile);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("model.bmp", folder.File("link.bmp").c_str()), 0);
    // A chain of two links, the last to a file that is not there yet.
    ASSERT_EQ(::symlink("new.bmp", folder.File("dangling.bmp").c_str()), 0);
    ASSERT_EQ(::symlink(folder.File("dangling.bmp").c_str(), folder.File("chain.bmp").c_str()), 0);

    ASSERT_EQ(SaveModelFile(folder.File("link.bmp").c_str(), camera, light), nullptr);
    ASSERT_EQ(SaveModelFile(folder.File("chain.bmp").c_str(), camera, light), nullptr);

    struct stat link;
    ASSERT_EQ(::lstat(folder.File("link.bmp").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced by a file";
    for (const char* name : {"dangling.bmp", "chain.bmp"}) {
        ASSERT_EQ(::lstat(folder.File(name).c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << name << " was replaced by a file";
    }
    EXPECT_TRUE(ReadWholeFile(folder.File("new.bmp")) == ReadWholeFile(target)) << "no file where the links lead";
    struct stat saved;
    ASSERT_EQ(::stat(target.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640u);
    EXPECT_FALSE(ReadWholeFile(target) == previous) << "the file the link leads to was not saved";
    EXPECT_TRUE(ReadWholeFile(folder.File("model.bm~")) == blocksFile);
    EXPECT_TRUE(ReadWholeFile(folder.File("model.bm0")) == blocksFile);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"chain.bmp", "dangling.bmp", "link.bmp", "model.bm0",
                                                        "model.bmp", "model.bm~", "new.bmp"}));

    // A name as long as the system allows saves as well as a short one.
    const std::string longest = folder.File(std::string(NAME_MAX - 4, 'm') + ".bmp");
    ASSERT_EQ(SaveModelFile(longest.c_str(), camera, light), nullptr);
    const auto blocks = ModelBlocks();
    ClearModel();
    ASSERT_EQ(LoadModelFile(longest.c_str()), nullptr);
    EXPECT_TRUE(ModelBlocks() == blocks);
    EXPECT_EQ(folder.Names().size(), 8u);
}
