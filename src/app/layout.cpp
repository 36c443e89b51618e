// The frame's size and the display's scale: placing the two children side by
// side with the status bar under them, and painting them; showing and hiding
// the status bar.
#include "app/application.h"

void Application::OnFrameSize(const FrameSize& size) {
    // Sizes that arrive while the children are still being made are left
    // for the first size message after their creation.
    if (palette.window == nullptr || view.window == nullptr) {
        return;
    }
    if (size.minimised) {
        return;
    }
    if (size.width == clientWidth && size.height == clientHeight && !layoutDue) {
        return;
    }
    clientWidth = size.width;
    clientHeight = size.height;
    layoutDue = false;
    LayOutChildren();
    UpdateAfter(SizeChanges);
}

void Application::LayOutChildren() {
    const std::int32_t ex = edgeWidth;
    const std::int32_t ey = edgeHeight;
    // The status bar, when shown, takes the bottom of the frame; the
    // children stand above it.
    const std::int32_t barHeight = status.Height(dpi, clientHeight);
    const std::int32_t height = clientHeight - barHeight;
    if (status.Shown()) {
        status.Place(ChildPlacement{nullptr, 0, height, clientWidth, barHeight}, dpi, camera, document);
    }
    std::int32_t rows = (height - 2 * ey) / palette.cellHeight;
    if (rows < 1) {
        rows = 1;  // a frame lower than one cell still gets a column of cells
    }
    const std::int32_t columns = ShapePalette::ColumnsForRows(rows);
    const std::int32_t paletteWidth = columns * palette.cellWidth + 2 * ex;

    std::int32_t viewWidth = clientWidth - paletteWidth;
    if (viewWidth < 0) {
        viewWidth = 0;  // a frame narrower than the palette leaves no view
    }
    desktop->PositionChildren(ChildPlacement{palette.window, 0, 0, paletteWidth, height},
                              ChildPlacement{view.window, paletteWidth, 0, viewWidth, height});
    palette.SetRowsPerColumn(rows);

    std::int32_t imageWidth = clientWidth - paletteWidth - 2 * ex;
    std::int32_t imageHeight = height - 2 * ey;
    if (imageWidth < 0) {
        imageWidth = 0;
    }
    if (imageHeight < 0) {
        imageHeight = 0;
    }
    view.image.Resize(view.window, imageWidth, imageHeight);
}

void Application::PaintChild(WindowHandle window, gfx::Handle dc, const gfx::Rect& rect) {
    Update();
    if (window == nullptr) {
        return;
    }
    if (window == palette.window) {
        palette.PaintPalette(dc, rect, colours);
        dirty &= ~PaletteDirty;
    } else if (window == view.window) {
        view.PaintModelView(dc, rect);
        dirty &= ~ViewDirty;
    }
}

void Application::ShowStatusBar(bool shown) {
    if (!status.Show(frame, shown)) return;
    if (settings != nullptr) settings->WriteNumber(StatusBarSetting, shown ? 1 : 0);
    // The view is laid out above the bar, and the model fitted to it.
    if (palette.window != nullptr && view.window != nullptr) {
        LayOutChildren();
        UpdateAfter(SizeChanges);
    }
    RefreshStatusBar();
}

void Application::RefreshStatusBar() { status.Refresh(editing, camera, document); }

// The palette's cells, the children's edges and the drag distance at the DPI
// of the frame's monitor, and the layout made again at the size change that
// follows.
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
