// What an export takes beside the model: the room its files are written in
// (the safe save's, and the scene drawing's state for its pictures), the set
// that saves its files as one, the PNG writer of its pictures, and the
// building steps' plan, views, page and pictures (the LDraw model takes its
// steps from the same plan). About 43 MiB, most of it the safe save's room
// for the old bytes of files written in place, touched only as far as a
// save uses it: one lives in static storage for each exporter (the
// Application's document, vimo-tool, a test) and serves one export at a
// time; the model's own saves may share its writing room.
#pragma once

#include "export/building_steps.h"
#include "file/safe_save.h"
#include "file/writing_room.h"
#include "png/png_file.h"

struct ExportRoom {
    WritingRoom writing;
    SafeSaveSet set{writing.save};
    PngWriter png;
    StepsRoom steps;

    ExportRoom() = default;
    ExportRoom(const ExportRoom&) = delete;
    ExportRoom& operator=(const ExportRoom&) = delete;
};
