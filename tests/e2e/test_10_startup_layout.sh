#!/usr/bin/env bash
# Start-up: the frame "Vimo by Orlek" opens maximised with the shape palette
# on the left (one column of 17 cells when they fit, nothing selected) and
# the model view filling the rest; the build cursor shows only while the
# mouse is over the view. Restored to its smallest size the palette takes
# two columns, and the frame cannot be made smaller than 640 x 480.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
shot=$APP_START_SHOT

# The palette sits inside its sunken edge at the frame's left; the view
# follows right after both children's edges and reaches the screen's right
# and bottom edges (less its own edge).
e2e_assert_eq 2 "$PALETTE_LEFT" "palette's left edge"
e2e_assert_eq 766 "$VIEW_BOTTOM" "bottom of the view's client area"
e2e_assert_eq 1022 "$VIEW_RIGHT" "right of the view's client area"
e2e_assert_eq "$((PALETTE_RIGHT + 4))" "$VIEW_LEFT" "view's client area after the two edges"
[ "$PALETTE_ROWS" -ge 17 ] || e2e_fail "a 1024 x 768 screen should fit all 17 cells in one column"
e2e_assert_eq 48 "$((PALETTE_RIGHT - PALETTE_LEFT))" "width of the one-column palette"

# Every cell shows a shape on the background; nothing is selected, and the
# strip below the last cell is background only.
for cell in $(seq 0 16); do
    read -r x y <<<"$(app_cell_corner "$cell")"
    e2e_assert_colour "$shot" "$x" "$y" "$APP_BACKGROUND" 0 "corner of cell $cell"
    box=$(app_colour_box "$shot" "$x" "$y" "$((x + 46))" "$((y + 38))" "$APP_BACKGROUND")
    [ "${box%% *}" -lt $((46 * 38)) ] || e2e_fail "cell $cell shows no shape"
done
strip_top=$((PALETTE_TOP + 17 * APP_CELL_HEIGHT))
box=$(app_colour_box "$shot" "$PALETTE_LEFT" "$strip_top" "$PALETTE_RIGHT" "$VIEW_BOTTOM" "$APP_BACKGROUND")
e2e_assert_eq $(((PALETTE_RIGHT - PALETTE_LEFT) * (VIEW_BOTTOM - strip_top))) "${box%% *}" \
    "background pixels of the strip below the last cell"
e2e_assert_eq 0 "$(app_view_cursor "$shot")" "cursor pixels in the view before the mouse came"

# The mouse over the view brings the cursor, the mouse over the palette
# takes it away again.
app_move 600 300
over=$(app_changed_shot "$shot" mouse-over-view "$VIEW_LEFT" "$VIEW_TOP" "$VIEW_RIGHT" "$VIEW_BOTTOM")
cursor=$(app_view_cursor "$over")
[ "${cursor%% *}" -gt 0 ] || e2e_fail "no cursor in the view with the mouse over it"
read -r x y <<<"$(app_cell_point 16)"
app_move "$x" "$y"
away=$(app_changed_shot "$over" mouse-left-view "$VIEW_LEFT" "$VIEW_TOP" "$VIEW_RIGHT" "$VIEW_BOTTOM")
e2e_assert_eq 0 "$(app_view_cursor "$away")" "cursor pixels after the mouse left the view"
e2e_assert_eq 0 "$(app_changed_pixels "$shot" "$away" "$VIEW_LEFT" "$VIEW_TOP" "$VIEW_RIGHT" "$VIEW_BOTTOM")" \
    "view pixels changed after the cursor came and went"

# Restored, the frame has its first size, 640 x 480: ten cells to a column,
# so the palette takes two columns and the second holds cells 10 to 16.
e2e_key alt+space r
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(app_window_rect "$FRAME" | cut -d" " -f3-)" = "640 480" ]' ||
    e2e_fail "restored frame is $(app_window_rect "$FRAME")"
restored=$(app_settled restored)
app_find_layout "$restored"
e2e_assert_eq 96 "$((PALETTE_RIGHT - PALETTE_LEFT))" "width of the palette at 640 x 480"
[ "$PALETTE_ROWS" -lt 17 ] || e2e_fail "expected fewer rows than cells at 640 x 480, got $PALETTE_ROWS"
read -r x y <<<"$(app_cell_corner 16)"
box=$(app_colour_box "$restored" "$x" "$y" "$((x + 46))" "$((y + 38))" "$APP_BACKGROUND")
[ "$x" -gt "$((PALETTE_LEFT + 48))" ] && [ "${box%% *}" -lt $((46 * 38)) ] ||
    e2e_fail "cell 16 is not drawn in the second column"
below=$((y + APP_CELL_HEIGHT))
box=$(app_colour_box "$restored" "$x" "$below" "$((x + 46))" "$VIEW_BOTTOM" "$APP_BACKGROUND")
e2e_assert_eq $((46 * (VIEW_BOTTOM - below))) "${box%% *}" "background below the last cell of the second column"

# Dragging the frame's right and bottom borders: larger works, smaller
# than 640 x 480 does not.
drag() {
    app_move "$1" "$2"
    xdotool mousedown 1
    app_move "$3" "$4"
    xdotool mouseup 1
}
frame_size_is() { [ "$(app_window_rect "$FRAME" | cut -d" " -f3-)" = "$1" ]; }
read -r fx fy fw fh <<<"$(app_window_rect "$FRAME")"
right=$((fx + fw - 2))
bottom=$((fy + fh - 2))
drag "$right" $((fy + 240)) $((right + 82)) $((fy + 240))
e2e_wait_until 5 frame_size_is "722 480" || e2e_fail "the frame did not grow: $(app_window_rect "$FRAME")"
drag $((right + 80)) $((fy + 240)) $((fx + 300)) $((fy + 240))
e2e_wait_until 5 frame_size_is "640 480" || e2e_fail "the frame should stop at 640 wide: $(app_window_rect "$FRAME")"
drag $((fx + 300)) "$bottom" $((fx + 300)) $((fy + 200))
app_settled smallest >/dev/null
frame_size_is "640 480" || e2e_fail "the frame should stop at 480 high: $(app_window_rect "$FRAME")"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
