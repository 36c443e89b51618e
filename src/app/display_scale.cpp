// The display's scale: the palette's cells and the children's edges at the
// DPI of the frame's monitor, and the layout made again when it changes.
#include "app/application.h"

bool Application::OnDisplayScale(const DisplayScale& scale) {
    if (scale.dpi < MinimumDpi || scale.dpi > MaximumDpi || scale.edgeWidth < 0 || scale.edgeHeight < 0) {
        return false;
    }
    if (scale.dpi == dpi && scale.edgeWidth == edgeWidth && scale.edgeHeight == edgeHeight) {
        return true;
    }
    dpi = scale.dpi;
    edgeWidth = scale.edgeWidth;
    edgeHeight = scale.edgeHeight;
    palette.SetCellSizeForDpi(dpi);
    // Before the first size change there is nothing to place yet.
    if (palette.window == nullptr || view.window == nullptr || (clientWidth == 0 && clientHeight == 0)) {
        return true;
    }
    LayOutChildren();
    UpdateAfter(SizeChanges);
    return true;
}
