// The import of a voxel model: read, cells, layout, figures; only then may
// the caller put it in the model.
#include "import/model_import.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "file/file_messages.h"

namespace {

// Only the path's characters are lowered, so ending must be given in lower case. For "A.VOX" and
// ".vox", n is 5 and m is 4, and the comparison starts at index 1.
bool EndsWith(const char* path, const char* ending) {
    const std::size_t n = std::strlen(path);
    const std::size_t m = std::strlen(ending);
    if (n < m) return false;
    for (std::size_t k = 0; k < m; ++k) {
        // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
        // behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(path[n - m + k])) != ending[k]) return false;
    }
    return true;
}

}  // namespace

ImportKind ImportKindOf(const char* path) {
    if (EndsWith(path, ".vox")) return ImportKind::Voxels;
    return IsLdrawModelPath(path) ? ImportKind::Ldraw : ImportKind::None;
}

const char* VoxelImport::Read(const char* path, const LayoutOptions& layoutOptions) {
    File file;
    if (!OpenFileForReading(path, file)) return CannotOpenForReading;
    return ReadFrom(file, layoutOptions);
}

// Returns null on success. A failure returns text held in this object's message buffer, which a
// later failed read overwrites, and leaves layout and figures unset by this call.
const char* VoxelImport::ReadFrom(File& file, const LayoutOptions& layoutOptions) {
    options = layoutOptions;
    const char* why = scene.Read(file);
    // Cells are made only from a scene that was read; the first reason for failure is the one
    // reported.
    if (why == nullptr) why = cells.Make(scene, file, target);
    if (why != nullptr) {
        std::snprintf(message, sizeof message, "That is not a voxel model Vimo can read: %s.", why);
        return message;
    }
    layout = &layouts.Lay(target, options);
    figures = layouts.figures;
    return nullptr;
}

// Needs a preceding read that returned null, since only that sets layout.
void VoxelImport::PutInModel() const { layout->PutInModel(); }

void VoxelImport::Summary(char* text, std::size_t capacity) const {
    if (capacity == 0) return;
    // The brick total includes the supports, so 120 bricks with 20 supports are reported as 100.
    const int bricks = figures.bricks - figures.supportBricks;
    if (options.supports) {
        std::snprintf(text, capacity, "Imported %d cells as %d bricks in %d pieces; %d support bricks under %d cells.",
                      figures.heldCells, bricks, figures.pieces, figures.supportBricks, figures.supportedCells);
    } else {
        std::snprintf(text, capacity, "Imported %d cells as %d bricks in %d pieces; %d cells left out.",
                      figures.heldCells, bricks, figures.pieces, figures.leftOut);
    }
}

// The summary is written only on success, when the result is null. Voxels reach the model in a
// separate step after reading, while ImportLdrawFile fills the model itself.
const char* ImportModelFile(const char* path, ImportKind kind, const LayoutOptions& options, ImportRoom& room,
                            char* summary, std::size_t capacity) {
    if (kind == ImportKind::Voxels) {
        if (const char* message = room.voxels.Read(path, options)) return message;
        room.voxels.PutInModel();
        room.voxels.Summary(summary, capacity);
        return nullptr;
    }
    if (kind != ImportKind::Ldraw) return UnknownImportType;
    LdrawImportReport report{};
    if (const char* message = ImportLdrawFile(path, report, room.ldraw)) return message;
    DescribeLdrawImport(report, summary, capacity);
    return nullptr;
}
