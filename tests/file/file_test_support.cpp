#include "file/file_test_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "model/draw_order.h"
#include "model/placement.h"

namespace {

void RemoveTree(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        ::chmod(path.c_str(), 0700);
        if (DIR* dir = ::opendir(path.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                    RemoveTree(path + "/" + entry->d_name);
                }
            }
            ::closedir(dir);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = ::testing::TempDir() + "vimo-file-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const char* made = ::mkdtemp(name.data());
    path = made != nullptr ? made : "";
    EXPECT_FALSE(path.empty()) << "no scratch folder";
}

ScratchFolder::~ScratchFolder() {
    if (!path.empty()) {
        RemoveTree(path);
    }
}

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        std::fclose(file);
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    ASSERT_EQ(std::fclose(file), 0);
}

bool FileExists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::uint8_t> ModelBytes() {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(&model);
    return std::vector<std::uint8_t>(begin, begin + sizeof model);
}

std::vector<std::vector<Block>> ModelBlocks() {
    std::vector<std::vector<Block>> levels;
    for (const ModelLayer& layer : model.layers) {
        levels.emplace_back(layer.blocks, layer.blocks + layer.count);
    }
    return levels;
}

int SingleStudBox() {
    for (int s = 0; s < ShapeCount; ++s) {
        const BlockShape& shape = blockShapes[s];
        if (shape.extentX == 1 && shape.extentY == 1 && shape.footprint[0][0] == 'o') {
            return s;
        }
    }
    ADD_FAILURE() << "no 1 x 1 box among the shapes";
    return 0;
}

void BuildBoxModel(int count) {
    ClearModel();
    const int box = SingleStudBox();
    for (int k = 0; k < count; ++k) {
        const int level = k / MaxLevelBlocks;
        const int cell = k % MaxLevelBlocks;
        const Block block = Block::Make(box, k % 4, k % 5, cell / GridSize, cell % GridSize, level);
        ASSERT_TRUE(CanPlace(block.X(), block.Y(), level, 1, 1));
        AppendBlock(model.layers[level], block, 1, 1);
    }
    RebuildAllDrawOrders();
}

void BuildRandomModel(std::uint32_t seed, int attempts) {
    ClearModel();
    std::mt19937 random(seed);
    for (int a = 0; a < attempts; ++a) {
        const int shape = static_cast<int>(random() % ShapeCount);
        const int rotation = static_cast<int>(random() % 4);
        const int colour = static_cast<int>(random() % 5);
        const int x = static_cast<int>(random() % GridSize);
        const int y = static_cast<int>(random() % GridSize);
        // The levels in turn from the bottom, so that the upper ones find support.
        const int level = a * LevelCount / attempts;
        const Block block = Block::Make(shape, rotation, colour, x, y, level);
        const CellExtents e = BlockExtents(block);
        if (CanPlace(x, y, level, e.x, e.y)) {
            AppendBlock(model.layers[level], block, e.x, e.y);
        }
    }
    RebuildAllDrawOrders();
}

bool MakeSpecialFiles(const ScratchFolder& folder) {
    if (::mkfifo(folder.File("pipe").c_str(), 0600) != 0 || ::symlink("pipe", folder.File("pipe-link").c_str()) != 0) {
        return false;
    }
    for (const auto& device : {std::make_pair("null", makedev(1, 3)), std::make_pair("full", makedev(1, 7))}) {
        const std::string name = folder.File(std::string("device-") + device.first);
        const int made = ::geteuid() == 0 ? ::mknod(name.c_str(), S_IFCHR | 0666, device.second)
                                          : ::symlink((std::string("/dev/") + device.first).c_str(), name.c_str());
        if (made != 0) {
            return false;
        }
    }
    return true;
}
