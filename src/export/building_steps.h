// Building steps: the page of the steps (steps_page.h) and its pictures as
// PNG files: the cover (cover.png), a picture of each step as it is seen
// (step-NNNN.png, steps/step_view.h) and one of each kind of part in use
// (part-SS-colour.png). The steps are the model's building steps
// (steps/step_plan.h), at most partsPerStep new parts each. The pictures go
// into the page's own folder beside it, as browsers save a page's files
// ("house steps.html" and "house steps_files/", page_files.h); the page and
// they are written together, and nothing else is touched.
#pragma once

#include <cstdint>

#include "base/record_slots.h"
#include "export/output_set.h"
#include "export/page_files.h"
#include "export/steps_page.h"
#include "model/model.h"
#include "png/png_file.h"
#include "render/draw_tools.h"
#include "steps/step_plan.h"
#include "steps/step_view.h"

struct ExportRoom;
struct StepsRoom;

// One picture of the steps, drawn when it is written: the cover, a step's
// or a part's.
struct StepsPicture : ExportContent {
    enum class Kind { Cover, Step, Part };
    StepsRoom* room = nullptr;
    Kind kind = Kind::Cover;
    std::int32_t step = 0;
    int shape = 0;
    int colour = 0;

    bool WriteTo(File& file) const override;
};

// The page itself, written once every step is viewed.
struct StepsPageContent : ExportContent {
    StepsRoom* room = nullptr;
    StepsPage page{};
    bool WriteTo(File& file) const override;
};

static_assert(MaxPlannedBlocks + 2 + ShapeCount * BlockColourCount <= MaxOutputFiles,
              "an export holds the page, its cover, a picture of each step and of each part");

// What an export of the steps holds while it writes: the model's steps, how
// each is seen and the viewer that finds it, the page, its pictures and
// their names (about 2.6 MB in all, a member of the exporter's room, which
// also lends it its PNG writer).
struct StepsRoom {
    const Model* built = nullptr;
    StepPlan plan;
    StepViewer viewer;
    StepShot shots[MaxPlannedBlocks];
    std::int32_t viewedSteps = 0;  // the steps whose shots are found, from the first
    PngWriter* png = nullptr;
    StepsPageContent page;
    RecordSlots<StepsPicture, MaxOutputFiles> pictures;  // made as they are added
    PageFiles files;

    StepsRoom() = default;
    StepsRoom(const StepsRoom&) = delete;
    StepsRoom& operator=(const StepsRoom&) = delete;

    // A picture under name in the page's folder.
    void AddPicture(StepsPicture::Kind kind, std::int32_t step, int shape, int colour, const char* name);
    // Finds how each step up to step is seen, those not viewed yet in
    // order; the viewer is left built at the last step it viewed.
    void ViewThrough(std::int32_t step);
};

// pagePath is where the page goes, and its folder of pictures beside it;
// modelName the model file's own name (the page's title is it without its
// extension), or null for a model without a file; partsPerStep the most new
// parts a step holds. Written in room (export/export_room.h). Null on
// success, or one fixed message text.
const char* ExportBuildingSteps(const Model& built, const char* pagePath, const char* modelName, ExportRoom& room,
                                int partsPerStep = DefaultPartsPerStep);

// A part's picture: the shape alone in the colour, as the palette shows it.
bool DrawPartPicture(int shape, int colour, OffscreenBitmap& picture);
