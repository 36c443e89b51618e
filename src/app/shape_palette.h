// The shape palette: the left-hand child window with one 48 x 40 cell per
// block shape at 96 DPI (larger in step with the DPI), numbered down the
// columns. A left click selects a shape, a right click turns its colour on.
#pragma once

#include <cstdint>

#include "app/input.h"
#include "catalogue/block_shapes.h"
#include "gfx/gfx.h"
#include "gfx/handles.h"
#include "render/colour_scheme.h"
#include "render/draw_tools.h"
#include "render/projection.h"

struct Application;

// A cell's size at 96 DPI.
constexpr std::int32_t PaletteCellWidth = 48;
constexpr std::int32_t PaletteCellHeight = 40;
constexpr std::int32_t NoShape = -1;

struct ShapePalette {
    WindowHandle window = nullptr;
    Application* application = nullptr;
    OffscreenBitmap cellImage;  // one cell at a time is drawn here
    Projection projection{};
    std::int32_t selectedShape = NoShape;
    std::int32_t shapeColours[ShapeCount] = {};
    std::int32_t rowsPerColumn = ShapeCount;
    std::int32_t cellWidth = PaletteCellWidth;  // at the display's DPI
    std::int32_t cellHeight = PaletteCellHeight;

    ShapePalette() = default;
    ShapePalette(const ShapePalette&) = delete;
    ShapePalette& operator=(const ShapePalette&) = delete;

    // Start colours, no selection, one column; takes the palette window the
    // shell created and makes the cell image compatible with it. The shapes
    // must have been built.
    void CreatePaletteWindow(Application& owner, WindowHandle created);
    void SetRowsPerColumn(std::int32_t rows);
    // The cells' size at dpi; once the window exists, the cell image is made
    // again at that size.
    void SetCellSizeForDpi(std::int32_t dpi);
    void UpdatePaletteProjection(const ViewAngles& angles);
    void PaintPalette(gfx::Handle paintDc, const gfx::Rect& paintRect, const ColourScheme& scheme);
    void DrawPaletteCell(DrawTarget& target, const ColourScheme& scheme, std::int32_t cell);
    void InvalidatePaletteCell(std::int32_t cell);
    // Alt + click on a block: its shape becomes the selection, in the
    // block's colour.
    void ChooseShape(std::int32_t shape, std::int32_t colour);
    // A button press at a client point; true when the selection or a colour changed.
    bool HandlePaletteButton(MouseEventKind kind, gfx::Point point);

    // The cell under a client point, or NoShape.
    std::int32_t CellAtPoint(gfx::Point point) const;
    gfx::Rect CellRect(std::int32_t cell) const;
    std::int32_t ColumnCount() const { return ColumnsForRows(rowsPerColumn); }

    static std::int32_t ColumnsForRows(std::int32_t rows) { return (ShapeCount - 1) / rows + 1; }
};
