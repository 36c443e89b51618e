#!/usr/bin/env bash
# Copy and paste a group: a small wall built by clicks, selected with a
# Shift + drag of a rubber band around it (Esc clears it, Ctrl+A too selects
# all), copied
# with Ctrl+C and pasted with Ctrl+V as the build cursor, which places two
# copies and stays the cursor until Esc; one Ctrl+Z takes one copy back, to
# exactly the picture after the first. The saved file holds the wall and
# one copy of it moved along the baseplate, and the status bar counted the
# blocks all along.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
APP_WINEDEBUG=$APP_STATUS_TRACE
app_start

# The status bar first, so that the view keeps its size from here on.
e2e_key alt+v b
app_park
app_find_layout "$(app_changed_shot "$APP_START_SHOT" with-bar 0 0 1024 768)"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "0 blocks" || e2e_fail "status bar: $(app_status_text 1)"

# A wall of three unit boxes, two courses high, in the view's middle.
mx=$(((VIEW_LEFT + VIEW_RIGHT) / 2))
my=$((VIEW_TOP + 252))
app_click_cell 0
for course in 0 1; do
    for dx in -16 0 16; do
        app_click $((mx + dx)) "$my"
    done
done
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "6 blocks" || e2e_fail "the wall: $(app_status_text 1)"
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/wall.bmp"
app_wait_title "wall.bmp - Vimo"
wall=$(app_sorted_blocks "$E2E_DIR/wall.bmp")
e2e_assert_eq 6 "$(printf '%s\n' "$wall" | grep -c .)" "blocks of the wall"

# The rubber band from beyond one corner of the wall's picture to beyond
# the other, the blocks' centres inside it.
read -r x0 y0 x1 y1 <<<"$(printf '%s\n' "$wall" | while read -r level x y _; do
    app_model_point "$x.5" "$y.5" "$level.5"
done | awk 'NR == 1 { l = r = $1; t = b = $2 }
    { if ($1 < l) l = $1; if ($1 > r) r = $1; if ($2 < t) t = $2; if ($2 > b) b = $2 }
    END { print l - 30, t - 30, r + 30, b + 30 }')"
app_move "$x0" "$y0"
xdotool keydown shift mousedown 1
app_move $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
app_move "$x1" "$y1"
app_settled banding >/dev/null
xdotool mouseup 1 keyup shift
selected() { [[ "$(app_status_text 2)" == "6 selected, "* ]]; }
e2e_wait_until "$VIMO_E2E_TIMEOUT" selected || e2e_fail "the rubber band's selection: $(app_status_text 2)"
e2e_assert_eq "6 blocks" "$(app_status_text 1)" "blocks after the rubber band"
app_park
app_settled selected >/dev/null
e2e_key Escape
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 2 "" || e2e_fail "Esc: $(app_status_text 2)"
e2e_key ctrl+a
e2e_wait_until "$VIMO_E2E_TIMEOUT" selected || e2e_fail "Select All: $(app_status_text 2)"
e2e_key ctrl+c ctrl+v Escape  # Esc ends the paste and clears the selection
e2e_key ctrl+v
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 4 "Paste 6 blocks" || e2e_fail "the mode: $(app_status_text 4)"
app_click $((mx - 150)) $((my + 120))
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "12 blocks" || e2e_fail "the first copy: $(app_status_text 1)"
app_park
one=$(app_settled one-copy)
app_click $((mx + 110)) $((my + 20))
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "18 blocks" || e2e_fail "the second copy: $(app_status_text 1)"
app_park
app_changed_shot "$one" two-copies $(app_view_region) >/dev/null
e2e_key ctrl+z
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$one" undone ||
    e2e_fail "Ctrl+Z does not take the second copy back whole"
e2e_assert_eq "12 blocks" "$(app_status_text 1)" "blocks after the undo"
e2e_key Escape
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 4 "box 1 x 1" || e2e_fail "after Esc: $(app_status_text 4)"

e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(app_blocks "$E2E_DIR/wall.bmp" | grep -c .)" = 12 ]' ||
    e2e_fail "the saved file does not hold 12 blocks"
saved=$(app_sorted_blocks "$E2E_DIR/wall.bmp")
# The saved blocks are the wall and the wall moved by one offset along the baseplate.
copy=$(comm -13 <(printf '%s\n' "$wall") <(printf '%s\n' "$saved"))
e2e_assert_eq "$wall" "$(comm -12 <(printf '%s\n' "$wall") <(printf '%s\n' "$saved"))" "the wall in the saved file"
offsets=$(paste -d' ' <(printf '%s\n' "$wall" | sort -k2,2n -k3,3n -k1,1n) \
    <(printf '%s\n' "$copy" | sort -k2,2n -k3,3n -k1,1n) |
    awk '{ print $7 - $1, $8 - $2, $9 - $3, ($10 == $4 && $11 == $5 && $12 == $6) }' | sort -u)
e2e_assert_eq 1 "$(printf '%s\n' "$offsets" | grep -c .)" "one offset for the whole copy ($offsets)"
case $offsets in
"0 0 0 "*) e2e_fail "the copy is not moved" ;;
"0 "*" 1") ;;
*) e2e_fail "the copy is not the wall on the baseplate: $offsets" ;;
esac
app_assert_valid_model "$E2E_DIR/wall.bmp" 12
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
