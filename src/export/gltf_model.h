// The model as binary glTF 2.0 (.glb), the format of 3D viewers, engines
// and web pages: the closed solids of the STL (every block's shell and its
// exposed studs) in metres, +Y up, with one mesh primitive per colour in
// use and a metallic-roughness material of that colour.
//
// The format is glTF 2.0 as the Khronos Group defines it, in its document
// glTF-2.0.html on registry.khronos.org (under glTF, version 2.0); the
// sections that this writer follows are named where they apply in
// gltf_model.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/file_io.h"
#include "model/model.h"

// name is the output file's own name (no folder); without its extension it
// names the scene, its node and its mesh.
bool WriteGltfModel(File& file, const Model& meshed, const char* name);

// The exact decimal value of a finite float, every digit of it (a binary
// fraction ends in finitely many decimal digits), so that a JSON reader gets
// the float's own value back, as the accessors' bounds must be. Writes at
// most capacity bytes, NUL included, and returns the length written.
std::size_t ExactFloatText(float value, char* text, std::size_t capacity);
