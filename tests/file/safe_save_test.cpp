// A save that fails at any step leaves the previous file as it was and no
// temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "file/file_test_support.h"
#include "file/model_file.h"
#include "model/model.h"
#include "platform/file_io.h"
#include "platform/gfx.h"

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

TEST_F(SafeSave, ReadOnlyFolderKeepsThePreviousFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "a read-only folder does not stop root";
    }
    ASSERT_EQ(::chmod(folder.path.c_str(), 0500), 0);
    const char* message = SaveModelFile(target.c_str(), camera, light);
    ::chmod(folder.path.c_str(), 0700);
    EXPECT_STREQ(message, "Create create file for writing");
    ExpectPreviousFileKept();
}
