// The display's scale: the palette's cells, the children's edges and the
// drag distance at the DPI of the frame's monitor, and the layout made again
// at the size change that follows.
#include "app/application.h"

bool Application::OnDisplayScale(const DisplayScale& scale) {
    if (scale.dpi < MinimumDpi || scale.dpi > MaximumDpi || scale.edgeWidth < 0 || scale.edgeHeight < 0 ||
        scale.dragWidth < 0 || scale.dragHeight < 0) {
        return false;
    }
    gesture.dragWidth = scale.dragWidth;
    gesture.dragHeight = scale.dragHeight;
    if (scale.dpi == dpi && scale.edgeWidth == edgeWidth && scale.edgeHeight == edgeHeight) {
        return true;
    }
    dpi = scale.dpi;
    edgeWidth = scale.edgeWidth;
    edgeHeight = scale.edgeHeight;
    palette.SetCellSizeForDpi(dpi);
    // A new scale comes with a new size of the frame, whose change lays out
    // once at both.
    layoutDue = true;
    return true;
}
