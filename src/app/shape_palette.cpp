// The shape palette: start colours, cell geometry, painting cell by cell
// through one small image, and the button presses that select and colour.
#include "app/shape_palette.h"

#include "app/application.h"
#include "app/display_scale.h"
#include "render/scene.h"

namespace {

// The part of a column from top down to bottom, when it has a height.
void FillColumnStrip(gfx::Handle dc, std::int32_t left, std::int32_t width, std::int32_t top, std::int32_t bottom,
                     gfx::Handle brush) {
    if (bottom > top) {
        gfx::FillRect(dc, gfx::Rect{left, top, left + width, bottom}, brush);
    }
}

}  // namespace

void ShapePalette::CreatePaletteWindow(Application& owner, WindowHandle created) {
    application = &owner;
    for (int i = 0; i < ShapeCount; ++i) {
        shapeColours[i] = blockShapes[i].hasStudlessCells ? 0 : 1;
    }
    selectedShape = NoShape;
    rowsPerColumn = ShapeCount;
    window = created;
    cellImage.Create(window, cellWidth, cellHeight);
}

void ShapePalette::SetRowsPerColumn(std::int32_t rows) { rowsPerColumn = rows < 1 ? 1 : rows; }

void ShapePalette::SetCellSizeForDpi(std::int32_t dpi) {
    const std::int32_t width = ScaledToDpi(PaletteCellWidth, dpi);
    const std::int32_t height = ScaledToDpi(PaletteCellHeight, dpi);
    if (width == cellWidth && height == cellHeight) {
        return;
    }
    cellWidth = width;
    cellHeight = height;
    if (window != nullptr) {
        cellImage.Resize(window, cellWidth, cellHeight);
    }
}

void ShapePalette::UpdatePaletteProjection(const ViewAngles& angles) {
    projection = BuildProjection(angles, Vector{4.0, 2.0, 1.0}, cellWidth, cellHeight);
}

void ShapePalette::PaintPalette(gfx::Handle paintDc, const gfx::Rect& paintRect, const ColourScheme& scheme) {
    DrawTarget target;
    cellImage.BeginDrawingForWindow(window, target);
    target.UsePen(scheme.edgeColour);

    const gfx::Handle background = scheme.backgroundBrush.handle;
    gfx::Rect cell{0, 0, cellWidth, cellHeight};
    std::int32_t row = 0;
    for (std::int32_t i = 0; i < ShapeCount; ++i) {
        if (!cell.Intersected(paintRect).IsEmpty()) {
            DrawPaletteCell(target, scheme, i);
            gfx::BitBlt(paintDc, cell.left, cell.top, cellWidth, cellHeight, target.dc, 0, 0);
        }
        cell.top += cellHeight;
        cell.bottom += cellHeight;
        if (++row == rowsPerColumn) {
            FillColumnStrip(paintDc, cell.left, cellWidth, cell.top, paintRect.bottom, background);
            row = 0;
            cell = gfx::Rect{cell.left + cellWidth, 0, cell.right + cellWidth, cellHeight};
        }
    }
    if (row != 0) {
        FillColumnStrip(paintDc, cell.left, cellWidth, cell.top, paintRect.bottom, background);
    }

    cellImage.EndDrawing(target);
}

void ShapePalette::DrawPaletteCell(DrawTarget& target, const ColourScheme& scheme, std::int32_t cell) {
    const gfx::Handle fill = cell == selectedShape ? scheme.highlightBrush.handle : scheme.backgroundBrush.handle;
    gfx::FillRect(target.dc, gfx::Rect{0, 0, cellWidth, cellHeight}, fill);
    const BlockShape& shape = blockShapes[cell];
    const Vector origin{(4 - shape.extentX) * 0.5, (2 - shape.extentY) * 0.5, 0.0};
    DrawBlock(projection, target, scheme, shape, origin, 0, shapeColours[cell], true);
}

gfx::Rect ShapePalette::CellRect(std::int32_t cell) const {
    const std::int32_t left = cell / rowsPerColumn * cellWidth;
    const std::int32_t top = cell % rowsPerColumn * cellHeight;
    return gfx::Rect{left, top, left + cellWidth, top + cellHeight};
}

void ShapePalette::InvalidatePaletteCell(std::int32_t cell) {
    if (cell < 0 || window == nullptr) {
        return;
    }
    const gfx::Rect rect = CellRect(cell);
    application->desktop->Invalidate(window, &rect);
}

std::int32_t ShapePalette::CellAtPoint(gfx::Point point) const {
    // Points left of or above the client area (a captured mouse) hit nothing.
    if (point.x < 0 || point.y < 0) {
        return NoShape;
    }
    const std::int32_t row = point.y / cellHeight;
    if (row >= rowsPerColumn) {
        return NoShape;
    }
    const std::int32_t cell = point.x / cellWidth * rowsPerColumn + row;
    return cell < ShapeCount ? cell : NoShape;
}

void ShapePalette::ChooseShape(std::int32_t shape, std::int32_t colour) {
    const std::int32_t previous = selectedShape;
    selectedShape = shape;
    shapeColours[shape] = colour;
    InvalidatePaletteCell(previous);
    InvalidatePaletteCell(selectedShape);
}

bool ShapePalette::HandlePaletteButton(MouseEventKind kind, gfx::Point point) {
    if (kind != MouseEventKind::LeftDown && kind != MouseEventKind::RightDown) {
        return false;
    }
    const std::int32_t cell = CellAtPoint(point);
    const std::int32_t previous = selectedShape;
    if (kind == MouseEventKind::LeftDown) {
        if (cell != selectedShape) {
            selectedShape = cell;
        } else if (cell != NoShape) {
            selectedShape = NoShape;
        } else {
            return false;
        }
    } else {
        if (cell != NoShape) {
            shapeColours[cell] = (shapeColours[cell] + 1) % BlockColourCount;
            selectedShape = cell;
        } else if (selectedShape != NoShape) {
            selectedShape = NoShape;
        } else {
            return false;
        }
    }
    if (selectedShape != previous) {
        InvalidatePaletteCell(previous);
    }
    InvalidatePaletteCell(selectedShape);
    return true;
}
