#!/usr/bin/env bash
# Zoom and pan of the view: Ctrl++ (main keyboard and number pad) zooms in
# about the view's centre, a drag with the middle button pans the zoomed
# view, Ctrl+- zooms out, and View > Reset View gives back exactly the
# picture of the start, as Ctrl+0 (Fit Model) does on the empty model.
# Zoomed, a block still lands under the mouse.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT


plate=$(e2e_pixel "$start" $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $(( (VIEW_TOP + VIEW_BOTTOM) / 2 + 60 )))
e2e_log "baseplate colour $plate"
plate_pixels() { app_colour_box "$1" $(app_view_region) "$plate" | awk '{ print $1 }'; }
fitted=$(plate_pixels "$start")

e2e_key ctrl+equal
in1=$(app_changed_shot "$start" zoom-in-1 $(app_view_region))
e2e_key ctrl+KP_Add
in2=$(app_changed_shot "$in1" zoom-in-2 $(app_view_region))
zoomed=$(plate_pixels "$in2")
e2e_log "baseplate pixels: fitted $fitted, zoomed twice $zoomed"
# Two quarter doublings: about 1.41 times as wide, 2 times the area (the
# view cuts off what leaves it).
[ "$zoomed" -gt $((fitted * 17 / 10)) ] || e2e_fail "the zoomed baseplate is not larger ($zoomed vs $fitted)"

# A middle-button drag moves the picture with the mouse.
cx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
cy=$(( (VIEW_TOP + VIEW_BOTTOM) / 2 ))
app_move "$cx" "$cy"
xdotool mousedown 2
app_move $((cx + 120)) $((cy - 60))
xdotool mouseup 2
app_park
panned=$(app_changed_shot "$in2" panned $(app_view_region))
e2e_assert_ne 0 "$(app_changed_pixels "$in2" "$panned" $(app_view_region))" "pixels changed by the pan"

# Zoomed and panned, a click places a block under the mouse point it aims at.
app_click_cell 0
e2e_key ctrl+t
app_click "$cx" $((cy + 40))
app_park
built=$(app_changed_shot "$panned" built $(app_view_region))
read -r left top right bottom <<<"$(app_changed_box "$panned" "$built")"
e2e_log "zoomed block at $left,$top-$right,$bottom"
[ "$left" -le "$cx" ] && [ "$right" -gt "$cx" ] && [ "$top" -le $((cy + 40)) ] && [ "$bottom" -gt $((cy + 40)) ] ||
    e2e_fail "zoomed and panned, the block did not land under the mouse at $cx,$((cy + 40))"
e2e_key ctrl+z
app_changed_shot "$built" unbuilt $(app_view_region) >/dev/null
e2e_key ctrl+t

e2e_key ctrl+minus
out=$(app_changed_shot "$E2E_DIR/unbuilt.png" zoom-out $(app_view_region))
e2e_key alt+v w  # View > Reset View
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$start" fitted-again || e2e_fail "Reset View does not give back the start picture"
e2e_key ctrl+KP_Add
app_changed_shot "$E2E_DIR/fitted-again.png" zoom-in-again $(app_view_region) >/dev/null
e2e_key ctrl+KP_0
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$start" fitted-by-pad ||
    e2e_fail "Ctrl+0 of the number pad does not fit the empty model as at the start"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_pass
