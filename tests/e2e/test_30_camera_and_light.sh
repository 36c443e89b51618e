#!/usr/bin/env bash
# Turning the camera and the light: the wheel turns the camera around, with
# Ctrl it tilts the camera, with Shift it turns the light and with Ctrl and
# Shift it tilts the light; the arrow keys (with Shift for the light) do the
# same by 3 degrees a press and the View menu by 9. A notch of the wheel is
# one degree, so three notches and one key press give the same picture, and
# turning back gives the start picture exactly. The light changes shades
# only; the camera moves the baseplate. Tilting stops at straight down.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT

# The wheel reaches the program over any of its windows; over the strip
# below the palette's cells nothing else reacts to the mouse.
wx=$((PALETTE_LEFT + 24))
wy=$((VIEW_BOTTOM - 10))
app_move "$wx" "$wy"

background_in_view() {
    local box
    box=$(app_colour_box "$1" $(app_view_region) "$APP_BACKGROUND")
    echo "${box%% *}"
}
same_picture() { e2e_assert_eq 0 "$(app_changed_pixels "$1" "$2")" "pixels that differ between $(basename "$1") and $(basename "$2")"; }
start_background=$(background_in_view "$start")

# check_turn NAME WHAT KIND ACTION... / BACK...: runs the action, waits for the
# new picture, checks that a camera turn moved the baseplate (KIND camera)
# or a light turn kept it in place (KIND light), then runs the way back
# (the words after "/") and checks that the start picture is back.
check_turn() {
    local name=$1 kind=$2 action=() back=() seen=
    shift 2
    for word in "$@"; do
        if [ "$word" = / ]; then
            seen=1
        elif [ -z "$seen" ]; then
            action+=("$word")
        else
            back+=("$word")
        fi
    done
    "${action[@]}"
    local turned
    turned=$(app_changed_shot "$start" "$name")
    if [ "$kind" = camera ]; then
        e2e_assert_ne "$start_background" "$(background_in_view "$turned")" "background pixels after $name"
    else
        e2e_assert_eq "$start_background" "$(background_in_view "$turned")" "background pixels after $name"
    fi
    "${back[@]}"
    same_picture "$start" "$(app_changed_shot "$turned" "$name-back")"
    e2e_log "$name: turned and back"
}

check_turn wheel-camera-azimuth camera app_wheel "$wx" "$wy" 3 / app_wheel "$wx" "$wy" -3
check_turn wheel-camera-elevation camera app_wheel "$wx" "$wy" 3 ctrl / app_wheel "$wx" "$wy" -3 ctrl
check_turn wheel-light-azimuth light app_wheel "$wx" "$wy" 3 shift / app_wheel "$wx" "$wy" -3 shift
check_turn wheel-light-elevation light app_wheel "$wx" "$wy" -3 ctrl+shift / app_wheel "$wx" "$wy" 3 ctrl+shift

# One key press turns as far as three notches of the wheel.
check_turn key-camera-up camera e2e_key Up / e2e_key Down
same_picture "$E2E_DIR/wheel-camera-elevation.png" "$E2E_DIR/key-camera-up.png"
check_turn key-camera-left camera e2e_key Left / e2e_key Right
# Turning the wheel towards the user raises the camera azimuth, as Left does.
app_wheel "$wx" "$wy" -3
same_picture "$E2E_DIR/key-camera-left.png" "$(app_changed_shot "$start" wheel-towards $(app_view_region))"
app_wheel "$wx" "$wy" 3
same_picture "$start" "$(app_changed_shot "$E2E_DIR/wheel-towards.png" wheel-away $(app_view_region))"
check_turn key-light-right light e2e_key shift+Right / e2e_key shift+Left
check_turn key-light-down light e2e_key shift+Down / e2e_key shift+Up
same_picture "$E2E_DIR/wheel-light-elevation.png" "$E2E_DIR/key-light-down.png"

# The menu's Camera Up turns by 9 degrees: as far as three presses of Up.
e2e_key alt+v u
menu=$(app_changed_shot "$start" menu-camera-up $(app_view_region))
e2e_key Down Down Down
app_changed_shot "$menu" menu-camera-up-back $(app_view_region) >/dev/null
e2e_key Up Up Up
same_picture "$menu" "$(app_changed_shot "$E2E_DIR/menu-camera-up-back.png" keys-camera-up $(app_view_region))"

# From 54 degrees, 12 presses reach straight down (90); more change nothing.
e2e_key $(printf 'Up %.0s' $(seq 12))
down=$(app_changed_shot "$menu" straight-down $(app_view_region))
e2e_key Up Up
app_wheel "$wx" "$wy" 2 ctrl
# Seen from straight above only top faces show, whose shade depends on the
# light's elevation: lowering the light is sure to show, and it is handled
# after the presses before it.
e2e_key shift+Down
app_changed_shot "$down" straight-down-lit $(app_view_region) >/dev/null
e2e_key shift+Up
same_picture "$down" "$(app_changed_shot "$E2E_DIR/straight-down-lit.png" straight-down-again $(app_view_region))"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
