// The build cursor: the palette's choice, the hover point, placing the
// cursor under the mouse (on the plane above the model, or on the surface
// the mouse is over), and the clicks that place, remove and turn.
#include "app/editing/editing.h"

#include "app/editing/refusal_texts.h"
#include "model/edit_history.h"
#include "model/group_edit.h"
#include "model/model.h"
#include "render/surface_ray.h"

namespace {

// Whether a block of the cut-away level above level rests on a stud of the
// block there whose lowest cell and extents these are.
bool RestsOnHidden(const ShownLevels& shown, int x, int y, int level, int ex, int ey) {
    if (level < 0 || level + 1 >= LevelCount || shown.IsShown(level + 1)) return false;
    return WhyNotRemove(x, y, level, ex, ey).rule == PlacingRule::RestsOnStuds;
}

}  // namespace

const char* const AimAtSurfaceSetting = "AimAtSurface";

void Editing::UseShape(const BlockShape* shape, std::int32_t colour) {
    cursor_.group = nullptr;  // a click in the palette ends a paste
    cursor_.shape = shape;
    if (shape != nullptr) {
        cursor_.colour = colour;
    }
}

void Editing::UseTurn(std::int32_t rotation) { cursor_.rotation = rotation; }

DirtyFlags Editing::AimAtSurface(bool on) {
    aimAtSurface_ = on;
    return CursorChanges;
}

DirtyFlags Editing::Hover(gfx::Point point) {
    if (point.x == cursor_.hoverX && point.y == cursor_.hoverY) {
        return 0;
    }
    cursor_.hoverX = point.x;
    cursor_.hoverY = point.y;
    return HoverChanges;
}

DirtyFlags Editing::HideCursor() {
    if (cursor_.hoverX < 0) {
        return 0;
    }
    cursor_.hoverX = -1;
    cursor_.hoverY = -1;
    return HoverChanges;
}

Outcome Editing::OnViewButton(EditHistory& history, MouseEventKind kind, const Projection& projection,
                              const ShownLevels& shown) {
    refusalReason_ = nullptr;
    if (kind == MouseEventKind::LeftDown && cursor_.group != nullptr) {
        return PlaceGroupAtCursor(history, projection, shown);  // refuses with its own reason
    }
    if (kind == MouseEventKind::RightDown && cursor_.shape == nullptr && cursor_.group == nullptr) {
        return Outcome{true, 0};  // remove mode has nothing to turn
    }
    if (kind == MouseEventKind::RightDown) {
        RotateCursor();
        return Outcome{true, HoverChanges};
    }
    if (kind != MouseEventKind::LeftDown) {
        return Outcome{true, 0};
    }
    if (!(cursor_.shape != nullptr ? PlaceAtCursor(history, shown) : RemoveAtCursor(history, shown))) {
        if (aimAtSurface_ && !cursor_.visible) return RefuseOffSurface(projection);
        return refusalReason_ != nullptr ? RefuseFor(refusalReason_) : Refuse(CursorRefusal(history));
    }
    ClearRefusal();
    return Outcome{true, CursorChanges};
}

bool Editing::OffSurfaceRefusal(const Projection& projection, Refusal& refusal) const {
    double x = 0.0;
    double y = 0.0;
    if (!UnprojectToPlane(projection, WindowPoint{cursor_.hoverX, cursor_.hoverY}, 0.0, x, y)) return false;
    if (cursor_.group == nullptr && cursor_.shape == nullptr) {
        refusal = Refusal{PlacingRule::NoBlock, RoundToNearestInt(x - 0.5), RoundToNearestInt(y - 0.5), 0};
        return true;
    }
    // The ray meets the baseplate wherever its plane lies on it, so the
    // point is beyond its edge, and so is a footprint centred on it.
    const CellExtents e = cursor_.group != nullptr ? CellExtents{cursor_.group->sizeX, cursor_.group->sizeY}
                                                   : TurnedExtents(*cursor_.shape, cursor_.rotation);
    refusal =
        Refusal{PlacingRule::OutsideBaseplate, RoundToNearestInt(x - e.x * 0.5), RoundToNearestInt(y - e.y * 0.5), 0};
    return true;
}

Outcome Editing::RefuseOffSurface(const Projection& projection) {
    Refusal refusal{};
    return OffSurfaceRefusal(projection, refusal) ? Refuse(refusal) : RefuseFor(NothingUnderPointerText);
}

Refusal Editing::CursorRefusal(const EditHistory& history) const {
    if (cursor_.shape != nullptr) {
        const Refusal refusal =
            WhyNotPlace(cursor_.cellX, cursor_.cellY, cursor_.level, cursor_.extentX, cursor_.extentY);
        return refusal.Refused() ? refusal : history.refusal;
    }
    const std::int32_t l = cursor_.level - 1;
    if (l < 0) return Refusal{PlacingRule::NoBlock, cursor_.cellX, cursor_.cellY, 0};
    return WhyNotRemove(cursor_.cellX, cursor_.cellY, l, cursor_.extentX, cursor_.extentY);
}

bool Editing::PlaceAtCursor(EditHistory& history, const ShownLevels& shown) {
    if (cursor_.shape == nullptr || (aimAtSurface_ && !cursor_.visible)) {
        return false;
    }
    // The cell and extents may come from an earlier recompute (the view
    // cannot be inverted now) made for another shape or rotation; a block
    // is only made from a footprint that fits the block itself.
    const CellExtents turned = TurnedExtents(*cursor_.shape, cursor_.rotation);
    if (turned.x != cursor_.extentX || turned.y != cursor_.extentY) {
        return false;
    }
    if (cursor_.level < LevelCount && !shown.IsShown(cursor_.level)) {
        refusalReason_ = HiddenLevelText;
        return false;
    }
    // Asked before packing: a Block has no room for level 16 or a cell off
    // the baseplate.
    if (!CanPlace(cursor_.cellX, cursor_.cellY, cursor_.level, cursor_.extentX, cursor_.extentY)) {
        return false;
    }
    return history.PlaceAndRecord(Block::Make(cursor_.shape->index, cursor_.rotation, cursor_.colour, cursor_.cellX,
                                              cursor_.cellY, cursor_.level));
}

bool Editing::RemoveAtCursor(EditHistory& history, const ShownLevels& shown) {
    const std::int32_t l = cursor_.level - 1;
    if (l < 0 || (aimAtSurface_ && !cursor_.visible)) {
        return false;
    }
    if (!shown.IsShown(l)) {
        refusalReason_ = HiddenLevelText;
        return false;
    }
    // CanRemove takes only the block whose lowest cell and extents are the
    // cursor's, so a cursor left over from an earlier model removes nothing.
    if (!history.RemoveAndRecord(cursor_.cellX, cursor_.cellY, l, cursor_.extentX, cursor_.extentY)) {
        if (RestsOnHidden(shown, cursor_.cellX, cursor_.cellY, l, cursor_.extentX, cursor_.extentY)) {
            refusalReason_ = HiddenBlockAboveText;
        }
        return false;
    }
    return true;
}

void Editing::RotateCursor() {
    if (cursor_.group != nullptr) {
        pasted_.Turn();
    } else {
        cursor_.rotation = (cursor_.rotation + 1) % 4;
    }
}

void Editing::RefreshCursor(EditHistory& history, const Projection& projection, const ViewAngles& camera,
                            const ShownLevels& shown) {
    cursor_.landed = aimAtSurface_;
    cursor_.outlineOnly = aimAtSurface_ && camera.elevation == 90;
    cursor_.refused = false;
    if (cursor_.hoverX < 0) {
        cursor_.visible = false;
        return;
    }
    if (aimAtSurface_) {
        AimCursor(projection, shown);
    } else {
        double x = 0.0;
        double y = 0.0;
        if (!UnprojectToPlane(projection, WindowPoint{cursor_.hoverX, cursor_.hoverY}, CursorPlaneHeight, x, y)) {
            cursor_.visible = false;
            return;
        }
        RecomputeCursor(x, y, shown);
    }
    // Where the block or the group could not stand, the ghost says so.
    if (cursor_.visible && cursor_.group != nullptr) {
        cursor_.refused =
            CheckPlaceGroup(history, *cursor_.group, cursor_.cellX, cursor_.cellY, cursor_.level, shown.count, landing_)
                .Refused();
    } else if (cursor_.visible && cursor_.shape != nullptr) {
        cursor_.refused =
            (cursor_.level < LevelCount && !shown.IsShown(cursor_.level)) ||
            WhyNotPlace(cursor_.cellX, cursor_.cellY, cursor_.level, cursor_.extentX, cursor_.extentY).Refused();
    }
}

void Editing::RecomputeCursor(double x, double y, const ShownLevels& shown) {
    cursor_.visible = true;
    if (cursor_.group != nullptr) {
        cursor_.extentX = cursor_.group->sizeX;
        cursor_.extentY = cursor_.group->sizeY;
        cursor_.cellX = RoundToNearestInt(x - cursor_.extentX * 0.5);
        cursor_.cellY = RoundToNearestInt(y - cursor_.extentY * 0.5);
        cursor_.level = LandingLevel(*cursor_.group, cursor_.cellX, cursor_.cellY, shown.count);
        return;
    }
    if (cursor_.shape != nullptr) {
        const CellExtents turned = TurnedExtents(*cursor_.shape, cursor_.rotation);
        cursor_.extentX = turned.x;
        cursor_.extentY = turned.y;
        cursor_.cellX = RoundToNearestInt(x - cursor_.extentX * 0.5);
        cursor_.cellY = RoundToNearestInt(y - cursor_.extentY * 0.5);
        cursor_.level = StackHeightOver(cursor_.cellX, cursor_.cellY, cursor_.extentX, cursor_.extentY, shown.count);
        return;
    }
    cursor_.cellX = RoundToNearestInt(x - 0.5);
    cursor_.cellY = RoundToNearestInt(y - 0.5);
    cursor_.level = 0;
    cursor_.extentX = 1;
    cursor_.extentY = 1;
    Block found{0};
    if (TopmostBlockAt(cursor_.cellX, cursor_.cellY, found, shown.count)) {
        const CellExtents extents = BlockExtents(found);
        cursor_.cellX = found.X();
        cursor_.cellY = found.Y();
        cursor_.level = found.Level() + 1;
        cursor_.extentX = extents.x;
        cursor_.extentY = extents.y;
    }
}

void Editing::AimCursor(const Projection& projection, const ShownLevels& shown) {
    SurfaceHit hit{};
    if (!CastSurfaceRay(model, projection, WindowPoint{cursor_.hoverX, cursor_.hoverY}, hit, shown.count) ||
        hit.kind == SurfaceKind::None) {
        cursor_.visible = false;  // nothing under the mouse: a click does nothing
        return;
    }
    cursor_.visible = true;
    if (cursor_.group != nullptr || cursor_.shape != nullptr) {
        const CellExtents turned = cursor_.group != nullptr ? CellExtents{cursor_.group->sizeX, cursor_.group->sizeY}
                                                            : TurnedExtents(*cursor_.shape, cursor_.rotation);
        Landing landing{};
        LandingForHit(hit, turned.x, turned.y, landing);
        cursor_.extentX = turned.x;
        cursor_.extentY = turned.y;
        cursor_.cellX = landing.cellX;
        cursor_.cellY = landing.cellY;
        cursor_.level = landing.level;
        return;
    }
    if (hit.kind == SurfaceKind::BlockFace) {
        const CellExtents extents = BlockExtents(hit.block);
        cursor_.cellX = hit.block.X();
        cursor_.cellY = hit.block.Y();
        cursor_.level = hit.block.Level() + 1;
        cursor_.extentX = extents.x;
        cursor_.extentY = extents.y;
        return;
    }
    // The baseplate: its cell is marked, and nothing there can be removed.
    cursor_.cellX = RoundToNearestInt(hit.point.x - 0.5);
    cursor_.cellY = RoundToNearestInt(hit.point.y - 0.5);
    cursor_.level = 0;
    cursor_.extentX = 1;
    cursor_.extentY = 1;
}
