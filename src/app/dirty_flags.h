// Pending work of the application: six bits, set in fixed sets by MarkDirty
// and worked off by Update (the four computing bits) or by painting (the two
// paint bits).
#pragma once

#include <cstdint>

using DirtyFlags = std::uint32_t;

constexpr DirtyFlags ShadesDirty = 0x01;       // rebuild the colour scheme from the light
constexpr DirtyFlags PaletteDirty = 0x02;      // the palette window needs painting
constexpr DirtyFlags ViewDirty = 0x04;         // the view window needs painting
constexpr DirtyFlags ProjectionsDirty = 0x08;  // rebuild the palette's and the view's projection
constexpr DirtyFlags CursorDirty = 0x10;       // recompute the build cursor from the hover point
constexpr DirtyFlags ViewImageDirty = 0x20;    // render the view's off-screen image again

constexpr DirtyFlags StartupChanges = ShadesDirty | ProjectionsDirty | ViewImageDirty;
constexpr DirtyFlags SizeChanges = PaletteDirty | ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;
constexpr DirtyFlags ModelChanges = ViewDirty | ViewImageDirty;
constexpr DirtyFlags CursorChanges = ViewDirty | CursorDirty | ViewImageDirty;
constexpr DirtyFlags LightChanges = ShadesDirty | PaletteDirty | ViewDirty | ViewImageDirty;
constexpr DirtyFlags CameraChanges =
    ShadesDirty | PaletteDirty | ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;

// The view was zoomed or panned: its projection, the cursor and the picture.
constexpr DirtyFlags ZoomChanges = ViewDirty | ProjectionsDirty | CursorDirty | ViewImageDirty;
