// model-fixtures: saves the models of the tests and benchmarks as Vimo
// bitmaps, for the end-to-end tests and benchmarks that run the programs on
// files, and prints what each measures as a printed solid (from its blocks
// alone, not from any export):
//
//   model-fixtures FOLDER
//   model-fixtures --measure MODEL.bmp
//   model-fixtures --voxels FOLDER   (the voxel test models as .vox files)
//
// The first writes FOLDER/random.bmp (blocks of every shape, turn and colour
// on all 16 levels), FOLDER/pyramid.bmp (a stepped pyramid of 2 x 2 boxes),
// FOLDER/two-colours.bmp (a few red and blue blocks), FOLDER/house.bmp (a
// small house of walls and a roof) and FOLDER/full.bmp (a unit box on every
// cell of every level); the
// second loads a model file. Each prints a line per model:
//
//   NAME blocks=N studs=S volume=V size=X,Y,Z colours=C
//
// with the volume in cubic millimetres (studs as 16-cornered cylinders), the
// size of the solid's box in millimetres and the number of colours in use.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file/model_file.h"
#include "model/compile_shapes.h"
#include "model/placement.h"
#include "support/model_measures.h"
#include "support/test_models.h"
#include "support/test_rooms.h"
#include "support/vox_files.h"

namespace {

void PrintMeasures(const char* name) {
    const ModelMeasures m = MeasureModel(16);
    int colours = 0;
    for (std::uint32_t used = m.coloursUsed; used != 0; used &= used - 1) ++colours;
    std::printf("%s blocks=%d studs=%d volume=%.3f size=%.3f,%.3f,%.3f colours=%d\n", name, m.blocks, m.exposedStuds,
                m.volume, m.maxX - m.minX, m.maxY - m.minY, m.maxZ - m.minZ, colours);
}

bool SaveAndMeasure(const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    const char* failure = SaveModelFile(path.c_str(), ViewAngles{15, 45}, ViewAngles{30, 60}, TestWritingRoom());
    if (failure != nullptr) {
        std::fprintf(stderr, "model-fixtures: cannot save %s: %s\n", path.c_str(), failure);
        return false;
    }
    PrintMeasures(name);
    return true;
}

}  // namespace

// The voxel models of the layout's tests as .vox files, named after them.
bool WriteVoxelModels(const std::string& folder) {
    std::vector<VoxelModel> models = LayoutTestModels();
    models.push_back(ChiralModel());
    for (const VoxelModel& m : models) {
        std::string name = m.name;
        for (char& c : name) c = c == ' ' ? '-' : c;
        const std::string path = folder + "/" + name + ".vox";
        const Bytes bytes = VoxFileOf(m);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (file == nullptr || std::fclose(file) != 0 || !written) {
            std::fprintf(stderr, "model-fixtures: cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("%s voxels=%zu\n", path.c_str(), m.voxels.size());
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--voxels") == 0) return WriteVoxelModels(argv[2]) ? 0 : 1;
    const bool measure = argc == 3 && std::strcmp(argv[1], "--measure") == 0;
    if (argc != 2 && !measure) {
        std::fputs(
            "usage: model-fixtures FOLDER\n       model-fixtures --measure MODEL.bmp\n       model-fixtures --voxels "
            "FOLDER\n",
            stderr);
        return 2;
    }
    CompileShapes();
    if (measure) {
        const char* failure = LoadModelFile(argv[2]);
        if (failure != nullptr) {
            std::fprintf(stderr, "model-fixtures: cannot load %s: %s\n", argv[2], failure);
            return 1;
        }
        PrintMeasures(argv[2]);
        return 0;
    }
    BuildRandomMixedModel();
    if (!SaveAndMeasure(argv[1], "random.bmp")) return 1;
    BuildSteppedPyramidModel();
    if (!SaveAndMeasure(argv[1], "pyramid.bmp")) return 1;
    ClearModel();
    PlaceBlock(Block::Make(2, 0, 0, 0, 0, 0));  // a red box 2 x 2
    PlaceBlock(Block::Make(4, 1, 2, 4, 0, 0));  // a blue box 4 x 2 along y
    PlaceBlock(Block::Make(6, 0, 0, 0, 0, 1));  // a red slope 2 x 2 on the red box
    if (!SaveAndMeasure(argv[1], "two-colours.bmp")) return 1;
    BuildSmallHouseModel();
    if (!SaveAndMeasure(argv[1], "house.bmp")) return 1;
    BuildUnitBoxModel();
    return SaveAndMeasure(argv[1], "full.bmp") ? 0 : 1;
}
