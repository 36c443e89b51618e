// The clicks and the drag of the mouse that choose blocks of the model: a
// block into or out of the selection, the blocks inside a rubber band, the
// pick of a block's shape, colour and turn, and the repaint of one block.
// Each finds the block under the pointer with the surface ray, as Aim at
// Surface does, whatever the aiming mode; the ray passes the levels cut
// away, so that only shown blocks are chosen.
#include "app/editing/editing.h"

#include "app/editing/refusal_texts.h"
#include "model/group_edit.h"
#include "model/model.h"
#include "render/surface_ray.h"

bool Editing::BlockUnderPointer(gfx::Point point, const Projection& projection, const ShownLevels& shown,
                                Block& found) const {
    SurfaceHit hit{};
    if (!CastSurfaceRay(model, projection, WindowPoint{point.x, point.y}, hit, shown.count) ||
        hit.kind != SurfaceKind::BlockFace) {
        return false;
    }
    found = hit.block;
    return true;
}

Outcome Editing::ToggleSelectionAt(gfx::Point point, const Projection& projection, const ShownLevels& shown) {
    Block block{0};
    if (!BlockUnderPointer(point, projection, shown, block)) {
        return RefuseFor(NoBlockThereText);
    }
    selection_.Toggle(block);
    NoteSelection();
    ClearRefusal();
    return Outcome{true, SelectionChanges};
}

Outcome Editing::DragRubberBand(gfx::Point start, gfx::Point point) {
    banding_ = true;
    bandStart_ = start;
    bandEnd_ = point;
    return Outcome{true, SelectionChanges};
}

Outcome Editing::EndRubberBand(gfx::Point start, gfx::Point point, bool cancelled, const Projection& projection,
                               const ShownLevels& shown) {
    banding_ = false;
    if (cancelled) {
        return Outcome{false, SelectionChanges};
    }
    const gfx::Rect band = BandRectangle(start, point);
    for (int level = 0; level < shown.count; ++level) {
        const ModelLayer& layer = model.layers[level];
        for (int k = 0; k < layer.count; ++k) {
            const Block b = layer.blocks[k];
            const CellExtents e = BlockExtents(b);
            const WindowPoint centre = ProjectPoint(projection, b.X() + e.x * 0.5, b.Y() + e.y * 0.5, b.Level() + 0.5);
            if (centre.x >= band.left && centre.x <= band.right && centre.y >= band.top && centre.y <= band.bottom) {
                selection_.Add(b);
            }
        }
    }
    NoteSelection();
    ClearRefusal();
    return Outcome{true, SelectionChanges};
}

Outcome Editing::PickBlockAt(gfx::Point point, const Projection& projection, const ShownLevels& shown, Block& picked) {
    if (!BlockUnderPointer(point, projection, shown, picked)) {
        return RefuseFor(NoBlockThereText);
    }
    cursor_.group = nullptr;
    cursor_.shape = &blockShapes[picked.Shape()];
    cursor_.colour = picked.Colour();
    cursor_.rotation = picked.Rotation();
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

Outcome Editing::PaintBlockAt(EditHistory& history, gfx::Point point, const Projection& projection,
                              const ShownLevels& shown, std::int32_t colour) {
    if (colour == NoColour) {
        return RefuseFor(NoShapeSelectedText);
    }
    Block block{0};
    if (!BlockUnderPointer(point, projection, shown, block)) {
        return RefuseFor(NoBlockThereText);
    }
    Block painted{0};
    const Refusal refusal = PaintGroup(history, &block, 1, colour, &painted);
    if (refusal.Refused()) {
        return Refuse(refusal);
    }
    ClearRefusal();
    return Outcome{true, CursorChanges};
}
