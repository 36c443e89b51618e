// Importing a model made elsewhere as a new model of bricks: the reader is
// chosen by the file's extension (in any case): a voxel model (.vox) is read
// whole and laid out here before the model is touched; an LDraw model (.ldr,
// .mpd, .dat) is read by import/ldraw_import.h. A file that cannot be read
// leaves everything as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "import/ldraw_import.h"
#include "import/vox_reader.h"
#include "import/voxel_cells.h"
#include "layout/brick_layout.h"
#include "layout/layout_figures.h"
#include "layout/layout_target.h"

enum class ImportKind { None, Voxels, Ldraw };

ImportKind ImportKindOf(const char* path);

inline constexpr char UnknownImportType[] = "Unknown import file type (use .vox, .ldr, .mpd or .dat)";
// The refusal of a target that holds a model follows the target's quoted
// full path, as the exports' does: "'<path>' is a Vimo model; ...".
inline constexpr char ImportTargetIsAModel[] = "' is a Vimo model; an import does not write over a model.";

// A voxel model's import: the file's scene, its cells, their layout and its
// figures. About 4.5 MB: keep it in static storage.
struct VoxelImport {
    VoxScene scene;
    VoxelCells cells;
    LayoutTarget target;
    ChosenLayout layouts;
    const BrickLayout* layout;  // the one kept
    LayoutFigures figures;
    LayoutOptions options;
    char message[160];

    // Reads the .vox file at path and lays it out; the model is not
    // touched. Null, or the message: the file layer's when the file does
    // not open (its reason is then LastFileError), else "That is not a
    // voxel model Vimo can read: <why>." (in message).
    const char* Read(const char* path, const LayoutOptions& layoutOptions);
    // The same on a file already open for reading.
    const char* ReadFrom(File& file, const LayoutOptions& layoutOptions);
    // Makes the laid-out model the model (clearing it and the edit history).
    void PutInModel() const;
    // "Imported <c> cells as <b> bricks in <p> pieces; <s> support bricks
    // under <m> cells." or, without supports, "...; <m> cells left out.";
    // cut off at capacity.
    void Summary(char* text, std::size_t capacity) const;
};

// Everything an import of either kind holds while it reads (about 42 MB):
// it lives in static storage, held by whoever imports (the document,
// vimo-tool, a test).
struct ImportRoom {
    VoxelImport voxels;
    LdrawImportRoom ldraw;
};

// Imports the file at path, of kind (Voxels or Ldraw), into the model: a
// voxel model is read and laid out with options before the model is
// touched (an LDraw model takes none). On success the model holds the
// import alone (cleared first, with its edit history), summary holds the
// line that says what the import made (cut off at capacity), and the
// result is null. Otherwise the result is the reader's message, which the
// room holds until its next import (the file layer's, with its reason in
// LastFileError, when the file does not open), and the model is as it was.
const char* ImportModelFile(const char* path, ImportKind kind, const LayoutOptions& options, ImportRoom& room,
                            char* summary, std::size_t capacity);
