// The application on the scripted desktop with a temp folder of its own, for
// tests of the commands that read and write real model files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_desktop.h"

namespace fs = std::filesystem;

class DocumentTest : public AppTest {
protected:
    fs::path folder;

    void SetUp() override {
        AppTest::SetUp();
        folder = fs::temp_directory_path() / ("vimo-app-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        fs::remove_all(folder);
        AppTest::TearDown();
    }

    std::string File(const char* name) const { return (folder / name).string(); }

    static void WriteText(const std::string& path, const char* text) { std::ofstream(path) << text; }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A modified model of two blocks.
    void Build() {
        Put(2, 0, 1, 3, 3, 0);
        Put(0, 0, 2, 3, 3, 1);
    }

    // The model of two blocks saved as house.bmp through Save As.
    void BuiltAndSavedAsHouse() {
        Build();
        desktop.chosenPaths.push_back(File("house.bmp"));
        app.OnCommand(CommandSaveAs, CommandSource::Menu);
    }

    const std::string& LastTitle() const { return desktop.titles.back(); }
};
