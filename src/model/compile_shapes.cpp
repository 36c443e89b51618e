// Start-up of the catalogue and the model together: every shape definition is
// built into blockShapes, then the model is emptied (its observer, an edit
// history that its owner made so, starts afresh). It lives with the model
// library because it clears the model store.
#include "model/compile_shapes.h"

#include "catalogue/block_shapes.h"
#include "model/model.h"

void CompileShapes() {
    for (std::int32_t i = 0; i < ShapeCount; ++i) CompileShape(shapeDefinitions[i], i, blockShapes[i]);
    ClearModel();
}
