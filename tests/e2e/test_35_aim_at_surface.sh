#!/usr/bin/env bash
# Aim at Surface (Ctrl+T): with the mode on, a block lands on the surface
# under the mouse. Clicking the visible top of a block stacks the next one on
# it, each time exactly under the mouse; without the mode the same click lands
# far below the mouse, on the baseplate. The saved file holds the stack.
# The mode is remembered from run to run, as the status bar is: off at the
# first start, on at the next start after a run that ended with it on (the
# View menu shows its check mark, and a block lands under the mouse), and
# off again after a run that turned it off.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT

# view_menu NAME: the View menu's picture, NAME.png, cut to where the menu
# shows (MENU_BOX, from the first time) out of its settled screenshot.
view_menu() {
    local shot=$E2E_DIR/$1-open.png
    [ -n "${MENU_BOX:-}" ] || MENU_BOX=$(app_menu_box "$(app_settled "$1-closed")" "$1-open" alt+v)
    [ -s "$shot" ] || {
        e2e_key alt+v
        app_settled "$1-open" >/dev/null
        e2e_key Escape Escape
    }
    local left top right bottom
    read -r left top right bottom <<<"$MENU_BOX"
    convert "$shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$E2E_DIR/$1.png"
}
# same_menu A B: succeeds when the two menus' pictures are the same.
same_menu() {
    [ "$(app_changed_pixels "$E2E_DIR/$1.png" "$E2E_DIR/$2.png")" = 0 ]
}

app_park
view_menu menu-off
app_click_cell 0  # the 1 x 1 box
e2e_key ctrl+t
app_park
view_menu menu-on
! same_menu menu-off menu-on || e2e_fail "the View menu shows Aim at Surface the same, on and off"

# On the baseplate: the block lands under the mouse.
mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$(( (VIEW_TOP + VIEW_BOTTOM) / 2 + 60 ))
app_click "$mx" "$my"
app_park
previous=$(app_changed_shot "$start" level-0 $(app_view_region))
read -r left top right bottom <<<"$(app_changed_box "$start" "$previous")"
e2e_log "block 0 at $left,$top-$right,$bottom"
[ "$left" -le "$mx" ] && [ "$right" -gt "$mx" ] && [ "$top" -le "$my" ] && [ "$bottom" -gt "$my" ] ||
    e2e_fail "the block on the baseplate is not under the mouse at $mx,$my"

# Three more, each clicked on the top face of the one before, just below its
# far corner: each stands on the one before.
for level in 1 2 3; do
    x=$(( (left + right) / 2 ))
    y=$((top + 4))
    app_move "$x" "$y"
    app_settled "aim-$level" >/dev/null
    xdotool click 1
    app_park
    shot=$(app_changed_shot "$previous" "level-$level" $(app_view_region))
    below_left=$left below_right=$right below_top=$top
    read -r left top right bottom <<<"$(app_changed_box "$previous" "$shot")"
    e2e_log "block $level at $left,$top-$right,$bottom"
    # Right above the block before: as wide, higher up, and over the mouse point.
    [ "$((left - below_left))" -ge -1 ] && [ "$((left - below_left))" -le 1 ] &&
        [ "$((right - below_right))" -ge -1 ] && [ "$((right - below_right))" -le 1 ] &&
        [ "$top" -lt "$below_top" ] && [ "$bottom" -gt "$y" ] ||
        e2e_fail "block $level does not stand on the top under the mouse at $x,$y"
    previous=$shot
done

e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/stack.bmp"
app_wait_title "stack.bmp - Vimo"
app_assert_valid_model "$E2E_DIR/stack.bmp" 4
e2e_assert_eq "0 1 2 3" "$(app_blocks "$E2E_DIR/stack.bmp" | awk '{ print $1 }' | tr '\n' ' ' | sed 's/ $//')" \
    "levels of the stacked blocks"
e2e_assert_eq 1 "$(app_blocks "$E2E_DIR/stack.bmp" | awk '{ print $2 "," $3 }' | sort -u | wc -l)" \
    "cells of the stacked blocks"

# Without the mode, the same click on the top of the stack goes to the plane
# above the model: the new block lands on the baseplate, far below the mouse.
e2e_key ctrl+t
app_move "$x" "$((top + 4))"
app_settled plane-cursor >/dev/null
xdotool click 1
app_park
shot=$(app_changed_shot "$previous" plane-placed $(app_view_region))
read -r left2 top2 right2 bottom2 <<<"$(app_changed_box "$previous" "$shot")"
[ "$top2" -gt $((top + 100)) ] || e2e_fail "without aiming the block should land far below the mouse"

# Ended with the mode on, the next start has it on.
e2e_key ctrl+t
e2e_key alt+F4
app_answer_save_question n
e2e_wait_exit 20
app_start
view_menu menu-next-start
same_menu menu-on menu-next-start || e2e_fail "Aim at Surface is not on after the restart"
app_click_cell 0
app_click "$mx" "$my"
app_park
shot=$(app_changed_shot "$APP_START_SHOT" placed-after-restart $(app_view_region))
read -r left top right bottom <<<"$(app_changed_box "$APP_START_SHOT" "$shot")"
[ "$left" -le "$mx" ] && [ "$right" -gt "$mx" ] && [ "$top" -le "$my" ] && [ "$bottom" -gt "$my" ] ||
    e2e_fail "after the restart the block on the baseplate is not under the mouse at $mx,$my"

# Turned off, it is off at the next start.
e2e_key ctrl+t
e2e_key alt+F4
app_answer_save_question n
e2e_wait_exit 20
app_start
view_menu menu-third-start
same_menu menu-off menu-third-start || e2e_fail "Aim at Surface is not off after a run that turned it off"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
