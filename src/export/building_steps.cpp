// The building steps' page and pictures: each step viewed as its picture
// is written, which draws it from the view's own counts, and the page last,
// which tells which parts each picture shows.
#include "export/building_steps.h"

#include "export/export_messages.h"
#include "export/export_room.h"
#include "export/parts_count.h"
#include "export/scene_pictures.h"
#include "gfx/gfx.h"
#include "render/colour_scheme.h"
#include "render/scene.h"

bool StepsPageContent::WriteTo(File& file) const {
    room->ViewThrough(room->plan.stepCount - 1);
    return WriteStepsPage(file, page);
}

void StepsRoom::ViewThrough(std::int32_t step) {
    for (; viewedSteps <= step; ++viewedSteps) {
        StepView view;
        viewer.View(plan, viewedSteps, view);
        shots[viewedSteps] = view.Shot();
    }
}

void StepsRoom::AddPicture(StepsPicture::Kind kind, std::int32_t step, int shape, int colour, const char* name) {
    StepsPicture* picture = pictures.Take();
    if (picture == nullptr) {
        files.complete = false;
        return;
    }
    picture->room = this;
    picture->kind = kind;
    picture->step = step;
    picture->shape = shape;
    picture->colour = colour;
    files.Add(name, *picture);
}

bool StepsPicture::WriteTo(File& file) const {
    OffscreenBitmap picture;
    bool drawn = false;
    switch (kind) {
    case Kind::Cover: {
        const StepShot cover = CoverShot(*room->built, StepPictureWidth, StepPictureHeight);
        const PictureFraming framing{cover.ProjectionOf(StepPictureWidth, StepPictureHeight), StartLight,
                                     StepPictureWidth, StepPictureHeight, LevelCount};
        drawn = DrawFramedPicture(*room->built, picture, framing, room->viewer.scene);
        break;
    }
    case Kind::Step:
        room->ViewThrough(step);
        room->viewer.Build(room->plan, step);
        drawn = room->viewer.Draw(room->shots[step], picture);
        break;
    case Kind::Part:
        drawn = DrawPartPicture(shape, colour, picture);
        break;
    }
    return drawn && WritePng(file, picture, *room->png);
}

bool DrawPartPicture(int shape, int colour, OffscreenBitmap& picture) {
    picture.Create(nullptr, PartPictureWidth, PartPictureHeight);
    if (picture.bitmap == nullptr) return false;
    ColourScheme scheme;
    RebuildColourScheme(scheme, StartLight);
    const Projection projection =
        BuildProjection(StartCamera, Vector{4.0, 2.0, 1.0}, PartPictureWidth, PartPictureHeight);
    const BlockShape& drawn = blockShapes[shape];
    DrawTarget target;
    picture.BeginDrawing(nullptr, target);
    gfx::FillRect(target.dc, gfx::Rect{0, 0, PartPictureWidth, PartPictureHeight}, scheme.backgroundBrush.handle);
    target.UsePen(scheme.edgeColour);
    DrawBlock(projection, target, scheme, drawn, Vector{(4 - drawn.extentX) * 0.5, (2 - drawn.extentY) * 0.5, 0.0}, 0,
              colour, true);
    picture.EndDrawing(target);
    return true;
}

namespace {

// The cover, each step's picture and each kind of part's, in the page's folder.
void AddPictures(StepsRoom& steps) {
    steps.AddPicture(StepsPicture::Kind::Cover, 0, 0, 0, CoverPictureName);
    for (std::int32_t step = 0; step < steps.plan.stepCount; ++step) {
        char name[32];
        StepPictureName(step + 1, name);
        steps.AddPicture(StepsPicture::Kind::Step, step, 0, 0, name);
    }
    PartsCount all;
    all.CountModel(*steps.built);
    for (int shape = 0; shape < ShapeCount; ++shape) {
        for (int colour = 0; colour < BlockColourCount; ++colour) {
            if (all.counts[shape][colour] == 0) continue;
            char name[32];
            PartPictureName(shape, colour, name);
            steps.AddPicture(StepsPicture::Kind::Part, 0, shape, colour, name);
        }
    }
}

}  // namespace

const char* ExportBuildingSteps(const Model& built, const char* pagePath, const char* modelName, ExportRoom& room,
                                int partsPerStep) {
    StepsRoom& steps = room.steps;
    steps.built = &built;
    steps.png = &room.png;
    steps.pictures.Clear();
    if (!steps.files.Begin(pagePath, steps.page)) return CannotCreateExport;
    steps.plan.Make(built, partsPerStep);
    if (!steps.viewer.Begin(StepPictureWidth, StepPictureHeight)) return CannotDrawPicture;
    steps.viewedSteps = 0;
    steps.page.room = &steps;
    steps.page.page = StepsPage{&built, &steps.plan, steps.shots, modelName, steps.files.link};
    AddPictures(steps);
    const char* failure = steps.files.Write(room.set);
    steps.viewer.End();
    steps.pictures.Clear();
    return failure;
}
