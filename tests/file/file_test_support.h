// Shared helpers of the model file tests: a scratch folder, whole-file reads
// and writes, model snapshots and seeded model builders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"

// A fresh folder under the test temp folder, removed with everything in it.
struct ScratchFolder {
    std::string path;

    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const;  // what the folder holds, sorted
};

// Makes in folder the places that are not regular files: "pipe", a
// "pipe-link" to it, and "device-null" and "device-full" (device nodes as
// root; otherwise links to the system's own, which an unprivileged save
// cannot replace). False when one could not be made.
bool MakeSpecialFiles(const ScratchFolder& folder);

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);

// The whole model as bytes, to see that an operation left it alone.
std::vector<std::uint8_t> ModelBytes();

// The blocks of each level in list order.
std::vector<std::vector<Block>> ModelBlocks();

// Shape number of the 1 x 1 box with a stud.
int SingleStudBox();

// Clears the model and fills it with count 1 x 1 boxes, level by level.
void BuildBoxModel(int count);
// Clears the model and places blocks of every shape, rotation and colour at
// random cells, the levels in turn from the bottom, as many as the rules
// take from attempts tries.
void BuildRandomModel(std::uint32_t seed, int attempts);
