// Start-up of the catalogue and the model together.
#pragma once

// Builds every shape definition into blockShapes, then empties the model
// (and tells its observer, when it has one).
void CompileShapes();
