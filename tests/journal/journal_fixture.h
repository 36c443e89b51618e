// Shared set-up of the journal tests: built shapes, an empty model and a
// cleared history that tells its steps to a journal kept in a temp folder of
// the test's own, and helpers that read the folder's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "journal/block_lists.h"
#include "journal/edit_journal.h"
#include "journal/journal_files.h"
#include "journal/journal_reader.h"
#include "model/compile_shapes.h"
#include "model/edit_history.h"
#include "model/model.h"
#include "model/placement.h"
#include "support/same_levels.h"
#include "support/test_history.h"

namespace fs = std::filesystem;

class JournalTest : public ::testing::Test {
protected:
    fs::path folder;
    EditJournal journal;
    EditHistory& history = TestHistory();

    void SetUp() override {
        history.ObserveModel();
        CompileShapes();
        history.Clear();
        folder = fs::temp_directory_path() / ("vimo-journal-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        journal.UseFolder(folder.string().c_str());
        history.observer = &journal;
    }

    void TearDown() override {
        history.observer = nullptr;
        journal.file.Close();
        fs::remove_all(folder);
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // The names in the folder that satisfy a test of names, sorted.
    std::vector<std::string> Names(bool (*kind)(const char*)) const {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (kind(name.c_str())) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Journals() const { return Names(IsJournalName); }

    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Reads a journal file as a later start would.
    static bool Read(const std::string& path, BlockLists& lists, JournalSummary& summary) {
        static JournalReader reader;
        File file;
        const bool read = OpenFileForReading(path.c_str(), file) && reader.Read(file);
        lists = reader.lists;
        summary = reader.summary;
        return read;
    }

    static void Place(int shape, int rotation, int colour, int x, int y, int level) {
        ASSERT_TRUE(TestHistory().PlaceAndRecord(Block::Make(shape, rotation, colour, x, y, level)));
    }
    static void RemoveBlock(int x, int y, int level) {
        Block block{0};
        ASSERT_TRUE(TopmostBlockAt(x, y, block));
        const CellExtents e = BlockExtents(block);
        ASSERT_TRUE(TestHistory().RemoveAndRecord(block.X(), block.Y(), level, e.x, e.y));
    }

    static bool SameLists(const BlockLists& a, const BlockLists& b) {
        for (int level = 0; level < LevelCount; ++level) {
            if (a.counts[level] != b.counts[level] ||
                std::memcmp(a.blocks[level], b.blocks[level],
                            static_cast<std::size_t>(a.counts[level]) * sizeof(Block)) != 0) {
                return false;
            }
        }
        return true;
    }

    // Whether the lists are the model's blocks, level by level in list order.
    static bool ListsAreModel(const BlockLists& lists) {
        for (int level = 0; level < LevelCount; ++level) {
            const ModelLayer& layer = model.layers[level];
            if (lists.counts[level] != layer.count ||
                std::memcmp(lists.blocks[level], layer.blocks, static_cast<std::size_t>(layer.count) * sizeof(Block)) !=
                    0) {
                return false;
            }
        }
        return true;
    }
};
