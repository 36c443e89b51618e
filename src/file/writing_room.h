// What writing a file takes beside the file's content: the safe save's room
// (the old bytes of a file written in place, up to 32 MiB, and the records
// of a set's files) and the scene drawing's state for the file's picture.
// About 38.5 MiB: one lives in static storage for each writer of files
// (the Application's document, vimo-tool, a test) and serves one file at a
// time.
#pragma once

#include "file/safe_save.h"
#include "render/scene_state.h"

struct WritingRoom {
    SaveRoom save;
    // Drawn on the calling thread alone: a file's picture is drawn now and
    // then, in a few milliseconds even at 4K, and threads of its own would
    // wait for the next one holding memory (about a MiB each under Wine).
    SceneState scene;

    WritingRoom() { scene.workers.SetThreads(1); }
    WritingRoom(const WritingRoom&) = delete;
    WritingRoom& operator=(const WritingRoom&) = delete;
};
