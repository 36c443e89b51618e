#!/usr/bin/env bash
# Turning the camera by dragging with Alt held, and the camera presets, on
# the sample model: a drag across a quarter of the view turns the camera a
# quarter round (the light with it), and the view shows, pixel for pixel,
# the model as vimo-tool renders it from those angles; an Alt click places
# nothing. Releasing Alt after a drag, a click or the wheel with it held
# leaves the menu bar closed (Alt alone still opens it). Ctrl+1 to Ctrl+5
# turn the camera to the front, right, back, left and top, with the light
# kept 15 degrees round from the camera: after Reset View (the start's zoom
# and pan, the angles kept) the view shows the model as vimo-tool renders it
# from those angles. Ctrl+6 gives back the start's picture exactly, also
# from a zoomed view. (That the presets keep the model in view is
# test_33's.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

model=$E2E_DIR/sample.bmp
app_start_with_sample "$model"
start=$APP_START_SHOT
app_assert_view_shows "$start" "$model" "the sample at the start"
width=$((VIEW_RIGHT - VIEW_LEFT))
cx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
cy=$(( (VIEW_TOP + VIEW_BOTTOM) / 2 ))

# bar_closed PNG: succeeds when the title and menu bars show as at the start.
bar_closed() {
    [ "$(app_changed_pixels "$start" "$1" 0 0 1024 "$VIEW_TOP")" = 0 ]
}

# Alt alone opens the menu bar (so that the checks below can see it open).
e2e_key alt
app_changed_shot "$start" menu-bar-by-alt 0 0 1024 "$VIEW_TOP" >/dev/null
e2e_key Escape
app_settled menu-bar-closed 0 0 1024 "$VIEW_TOP" >/dev/null

# A drag with Alt held, a quarter of the view to the right, in steps.
x0=$((cx - width / 8))
step=$((width / 4 / 8))
app_move "$x0" "$cy"
xdotool keydown alt mousedown 1
for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $((x0 + i * step)) "$cy"
done
xdotool mousemove --sync $((x0 + width / 4)) "$cy" mouseup 1 keyup alt
app_park
dragged=$(app_changed_shot "$start" dragged $(app_view_region))
app_assert_view_shows "$dragged" "$model" "the sample after the Alt drag" --camera 105,45 --light 120,60
bar_closed "$dragged" || e2e_fail "the menu bar opened when Alt was released after the drag"

# An Alt click places nothing, and its Alt leaves the menu bar closed too.
app_click_cell 0
app_move "$cx" "$cy"
xdotool keydown alt click 1 keyup alt
app_park
clicked=$(app_settled alt-clicked)
e2e_assert_eq 0 "$(app_changed_pixels "$dragged" "$clicked" $(app_view_region))" "view pixels changed by the Alt click"
bar_closed "$clicked" || e2e_fail "the menu bar opened when Alt was released after the click"

# The wheel with Alt held zooms; its Alt too leaves the menu bar closed.
app_move "$cx" "$cy"
xdotool keydown alt click 4 keyup alt
app_park
zoomed=$(app_changed_shot "$clicked" alt-wheel $(app_view_region))
bar_closed "$zoomed" || e2e_fail "the menu bar opened when Alt was released after the wheel"

# The presets, each from the one before (the first from the zoomed view),
# each followed by Reset View, which keeps the preset's angles.
previous=$zoomed
for preset in "1 front 0,15 15,60" "2 right 270,15 285,60" "3 back 180,15 195,60" "4 left 90,15 105,60" \
    "5 top 0,90 15,60"; do
    read -r key name camera light <<<"$preset"
    e2e_key "ctrl+$key"
    app_changed_shot "$previous" "$name-framed" $(app_view_region) >/dev/null
    e2e_key alt+v w  # Reset View
    app_wait_view_shows "$name" "$model" "Camera Presets > $name" --camera "$camera" --light "$light"
    previous=$E2E_DIR/$name.png
done
# Start View from a zoomed view: the start's picture, zoom and pan and all.
app_move "$cx" "$cy"
xdotool keydown alt click 4 keyup alt
app_park
app_changed_shot "$previous" top-zoomed $(app_view_region) >/dev/null
app_assert_start_view "$start" start-view

e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_pass
