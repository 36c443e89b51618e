// The page of the building steps, plain HTML and CSS without any script: a
// cover with the whole model, its size and its number of parts; the steps,
// numbered, each with its picture, its new parts (a picture of each kind
// and its count) and the parts its picture does not show; the full parts
// list at the end. Printed, several steps share a page but no step is cut
// across two, and each printed page carries its number (CSS @page margin
// boxes with counter(page)). Every text from outside is escaped.
#pragma once

#include <cstdint>

#include "file/file_io.h"
#include "model/model.h"
#include "steps/step_plan.h"
#include "steps/step_view.h"

constexpr std::int32_t StepPictureWidth = 800;
constexpr std::int32_t StepPictureHeight = 600;
constexpr std::int32_t PartPictureWidth = 96;
constexpr std::int32_t PartPictureHeight = 64;

// What the page shows: the model, its steps and how each is seen (shots,
// one a step), the model file's own name (null for a model without a
// file: the page's title is the name without its extension), and the link
// from the page to the folder of its pictures (ending in "/", or empty
// when they lie beside it).
struct StepsPage {
    const Model* built;
    const StepPlan* plan;
    const StepShot* shots;
    const char* modelName;
    const char* pictures;
};

bool WriteStepsPage(File& file, const StepsPage& page);

// The pictures' names: "cover.png", "step-NNNN.png" (step from 1, at least
// four digits) and "part-SS-colour.png".
constexpr char CoverPictureName[] = "cover.png";
void StepPictureName(std::int32_t step, char (&name)[32]);
void PartPictureName(int shape, int colour, char (&name)[32]);
