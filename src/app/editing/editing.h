// The editing: the build cursor and how it aims, the group that Paste made
// the cursor, the selection with its figures and its rubber band, the Edit
// menu's operations on the selection and the steps of the edit history,
// the clicks that place, remove, turn, select, pick and paint, and the last
// refusal in the user's words.
//
// Its state changes only through its operations. The model is the global
// one; the edit history that the editing records its steps in and takes
// them back from is the document's, and each operation that needs it is
// handed it. What the editing needs of the view (its projection, the levels it
// shows, the camera's azimuth) and of the palette (the shape and colour
// chosen) it is handed. An operation that can be refused says why with a
// beep and keeps the reason for the status bar until the next one that is
// done; each returns its Outcome for the Application to mark and update.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/camera/shown_levels.h"
#include "app/desktop.h"
#include "app/dirty_flags.h"
#include "app/input.h"
#include "catalogue/block_shapes.h"
#include "catalogue/shape_mirrors.h"
#include "file/clipboard_format.h"
#include "file/group_picture.h"
#include "gfx/gfx.h"
#include "layout/merge_bricks.h"
#include "model/block_group.h"
#include "model/edit_history.h"
#include "model/placement.h"
#include "model/selection.h"
#include "render/build_cursor.h"
#include "render/projection.h"

constexpr double CursorPlaneHeight = 16.5;
// The longest refusal told, with its place.
constexpr std::uint32_t RefusalTextCapacity = 160;
// No colour to paint with: the palette has no shape selected.
constexpr std::int32_t NoColour = -1;
// The setting that keeps whether the cursor aims at the surface, 1 or 0,
// from run to run.
extern const char* const AimAtSurfaceSetting;

// The rectangle between two corners of a drag, whichever way it went.
gfx::Rect BandRectangle(gfx::Point a, gfx::Point b);

// What the status bar says of the selection: how many blocks, and the cells
// of the footprint they cover. Kept as the selection changes, so that
// showing it costs the same whatever is selected.
struct SelectionFigures {
    std::int32_t count;
    std::int32_t sizeX;
    std::int32_t sizeY;
};

class Editing {
public:
    Editing() = default;
    Editing(const Editing&) = delete;
    Editing& operator=(const Editing&) = delete;

    // The desktop's beep tells refusals, and its clipboard takes groups.
    void UseDesktop(Desktop& services) { desktop_ = &services; }

    const BuildCursor& Cursor() const { return cursor_; }
    bool AimsAtSurface() const { return aimAtSurface_; }
    const BlockGroup& Pasted() const { return pasted_; }
    const Selection& Selected() const { return selection_; }
    const SelectionFigures& Figures() const { return figures_; }
    bool Banding() const { return banding_; }
    gfx::Rect BandRect() const { return BandRectangle(bandStart_, bandEnd_); }
    // What the status bar says of the last refusal; empty when the last
    // action was done.
    const char* LastRefusal() const { return refusal_; }
    // Why the last click in the view was refused, where the levels cut
    // away are the cause, or null.
    const char* RefusalReason() const { return refusalReason_; }

    // The build cursor (build_cursor.cpp). The palette's choice: a shape in
    // its colour, or none (remove mode); it ends a paste.
    void UseShape(const BlockShape* shape, std::int32_t colour);
    void UseTurn(std::int32_t rotation);
    DirtyFlags AimAtSurface(bool on);
    // The mouse at a client point of the view; HoverChanges when it moved.
    DirtyFlags Hover(gfx::Point point);
    // The mouse is not over the view (it left, or a box will open).
    DirtyFlags HideCursor();
    // The cursor stage of the update: from the hover point through the
    // view's projection, onto the plane at CursorPlaneHeight or, aiming at
    // the surface, onto what the mouse is over.
    void RefreshCursor(EditHistory& history, const Projection& projection, const ViewAngles& camera,
                       const ShownLevels& shown);
    // Cell, level and extents for the model point (x, y) on the cursor plane.
    void RecomputeCursor(double x, double y, const ShownLevels& shown);
    // A plain left or right press in the view: place, remove, turn, or
    // place the pasted group.
    Outcome OnViewButton(EditHistory& history, MouseEventKind kind, const Projection& projection,
                         const ShownLevels& shown);

    // The clicks and the drag that choose blocks (selection_clicks.cpp),
    // each finding the block under the pointer with the surface ray, which
    // passes the levels cut away.
    bool BlockUnderPointer(gfx::Point point, const Projection& projection, const ShownLevels& shown,
                           Block& found) const;
    Outcome ToggleSelectionAt(gfx::Point point, const Projection& projection, const ShownLevels& shown);
    Outcome DragRubberBand(gfx::Point start, gfx::Point point);
    // Every shown block whose centre, half a level up, the band shows inside
    // it joins the selection; a cancelled band selects nothing.
    Outcome EndRubberBand(gfx::Point start, gfx::Point point, bool cancelled, const Projection& projection,
                          const ShownLevels& shown);
    // Alt + click: the cursor takes the block's shape, colour and turn, and
    // picked is the block, for the palette to choose.
    Outcome PickBlockAt(gfx::Point point, const Projection& projection, const ShownLevels& shown, Block& picked);
    // Ctrl + click: the block takes colour (none: NoColour).
    Outcome PaintBlockAt(EditHistory& history, gfx::Point point, const Projection& projection, const ShownLevels& shown,
                         std::int32_t colour);

    // The selection as the tests and the commands set it.
    bool Select(Block block);
    void ClearSelection();
    // The model changed under the selection: marks of blocks that went are
    // dropped, and the figures follow.
    void FollowModel();
    // Blocks cut away leave the selection.
    void DropHiddenLevels(const ShownLevels& shown);

    // The Edit menu (group_commands.cpp, group_clipboard.cpp). Each
    // operation on the selection is one step of the edit history, made
    // whole or refused; done, the selection marks the blocks as they now
    // stand.
    Outcome SelectAll(const ShownLevels& shown);
    Outcome DeleteSelection(EditHistory& history);
    Outcome TurnSelection(EditHistory& history);
    Outcome MirrorSelection(EditHistory& history, MirrorAxis axis);
    Outcome PaintSelection(EditHistory& history, std::int32_t colour);
    // One cell in the direction that an arrow shows on the screen (right,
    // down as window x and y, each -1, 0 or 1) from a camera at azimuth, or
    // one level up or down, within the levels shown.
    Outcome MoveSelection(EditHistory& history, std::int32_t azimuth, std::int32_t screenX, std::int32_t screenY,
                          std::int32_t levels, const ShownLevels& shown);
    // Merge Bricks: the selected boxes (of the levels shown) laid out anew
    // in the same cells and colours (layout/merge_bricks.h); done, the
    // selection marks the new bricks and the other blocks it marked.
    Outcome MergeSelection(EditHistory& history, const ShownLevels& shown);
    // Copy and Cut put the selection on the clipboard, with a picture of it
    // from camera, lit by light; Paste makes the clipboard's group the build
    // cursor, until Esc or a click in the palette ends it.
    Outcome CopySelection(WindowHandle owner, const ViewAngles& camera, const ViewAngles& light);
    Outcome CutSelection(EditHistory& history, WindowHandle owner, const ViewAngles& camera, const ViewAngles& light);
    Outcome PasteFromClipboard(WindowHandle owner);
    // Esc: ends a paste and clears the selection; the rubber band is dropped.
    Outcome Escape();
    // One step of the edit history back or forward; the marks of the blocks
    // that it took away go.
    Outcome UndoStep(EditHistory& history);
    Outcome RedoStep(EditHistory& history);

    // A refusal: the beep, and the reason until the next action that is done.
    Outcome Refuse(const Refusal& refusal);
    Outcome RefuseFor(const char* reason);
    void ClearRefusal() { refusal_[0] = '\0'; }

private:
    bool PlaceAtCursor(EditHistory& history, const ShownLevels& shown);
    Outcome PlaceGroupAtCursor(EditHistory& history, const Projection& projection, const ShownLevels& shown);
    bool RemoveAtCursor(EditHistory& history, const ShownLevels& shown);
    void RotateCursor();
    Refusal CursorRefusal(const EditHistory& history) const;
    // Aiming at the surface, a click where the mouse is over none (beyond
    // the baseplate's edge) is refused with the rule and the place of the
    // block, group or cell centred under the pointer on the baseplate's
    // plane; false where not even that plane lies under the pointer (a view
    // from the horizon), and RefuseOffSurface then says that nothing does.
    bool OffSurfaceRefusal(const Projection& projection, Refusal& refusal) const;
    Outcome RefuseOffSurface(const Projection& projection);
    void AimCursor(const Projection& projection, const ShownLevels& shown);
    // The selected blocks in model order into selected_, their count in n;
    // refused, false, when nothing is selected.
    bool CollectSelection(std::int32_t& n);
    // After an operation on the selection: refused, its reason; done, the
    // selection marks the count blocks it made (in made_).
    Outcome ReselectMade(const Refusal& refusal, std::int32_t count);
    // The selection as a group and its bytes in the clipboard's format.
    std::size_t EncodeSelection(std::int32_t n);
    bool PutOnClipboard(WindowHandle owner, std::size_t size, const ViewAngles& camera, const ViewAngles& light);
    void UnmarkTaken(const EditHistory& history, std::int64_t first, std::int64_t last, bool undone);
    // Counts and measures the selection again after it changed.
    void NoteSelection();

    Desktop* desktop_ = nullptr;
    BuildCursor cursor_;
    bool aimAtSurface_ = false;  // the cursor follows the surface under the mouse
    BlockGroup pasted_{};        // the group that Paste made the cursor, turned by its right clicks
    Selection selection_{};      // the blocks that the group operations work on
    SelectionFigures figures_{0, 0, 0};
    // A drag with Shift in the view: the rubber band from where it began to
    // the pointer, in the view's client area.
    bool banding_ = false;
    gfx::Point bandStart_{0, 0};
    gfx::Point bandEnd_{0, 0};
    char refusal_[RefusalTextCapacity] = {};
    const char* refusalReason_ = nullptr;
    // The group operations' blocks: the selection collected in model
    // order, what an operation makes of it, and the blocks the ghost of a
    // pasted group would place. Large, as all of them can hold a whole
    // model; the Application that holds the editing lives in static storage.
    Block selected_[MaxGroupBlocks] = {};
    Block made_[MaxGroupBlocks] = {};
    Block landing_[MaxGroupBlocks] = {};
    // The group on its way to the clipboard, with its bytes and its
    // picture's, and the bytes on their way from it.
    BlockGroup copied_{};
    std::uint8_t groupBytes_[MaxGroupFormatBytes] = {};
    GroupPicture picture_{};
    // Merge Bricks' work (about 1 MB): the model without the boxes and
    // their layout.
    BrickMerge merge_;
};
