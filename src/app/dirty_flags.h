// Pending work of the application: bits set in fixed sets by MarkDirty and
// worked off by Update (the computing bits) or by painting (the two paint
// bits).
#pragma once

#include <cstdint>

using DirtyFlags = std::uint32_t;

constexpr DirtyFlags ShadesDirty = 0x01;       // rebuild the colour scheme from the light
constexpr DirtyFlags PaletteDirty = 0x02;      // the palette window needs painting
constexpr DirtyFlags ViewDirty = 0x04;         // the view window needs painting
constexpr DirtyFlags ProjectionsDirty = 0x08;  // rebuild the palette's and the view's projection
constexpr DirtyFlags CursorDirty = 0x10;       // recompute the build cursor from the hover point
constexpr DirtyFlags ViewImageDirty = 0x20;    // render the view's off-screen image again
// Only what the cursor draws may have changed: Update draws again the part
// of the image that the cursor's old and new pictures take, and invalidates
// only that part; nothing when the cursor shows as it did.
constexpr DirtyFlags CursorImageDirty = 0x40;

constexpr DirtyFlags StartupChanges = ShadesDirty | ProjectionsDirty | ViewImageDirty;
constexpr DirtyFlags SizeChanges = PaletteDirty | ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;
constexpr DirtyFlags ModelChanges = ViewDirty | ViewImageDirty;
constexpr DirtyFlags CursorChanges = ViewDirty | CursorDirty | ViewImageDirty;
constexpr DirtyFlags LightChanges = ShadesDirty | PaletteDirty | ViewDirty | ViewImageDirty;
constexpr DirtyFlags CameraChanges =
    ShadesDirty | PaletteDirty | ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;

// The cursor's own change: the hover point, or its shape, colour or turn.
// The model and the view stay as they are, so the picture changes only
// where the cursor is drawn.
constexpr DirtyFlags HoverChanges = CursorDirty | CursorImageDirty;

// The selection or the rubber band changed: the picture, marks and all.
constexpr DirtyFlags SelectionChanges = ViewDirty | ViewImageDirty;

// The view was zoomed or panned: its projection, the cursor and the picture.
constexpr DirtyFlags ZoomChanges = ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;

// What an operation of a part did: whether it did what it was asked (a
// refusal has been told with a beep, and its reason kept for the status
// bar), and the fixed set of changes to mark before the update, 0 for none.
struct Outcome {
    bool done;
    DirtyFlags changes;
};
