#!/usr/bin/env bash
# Zoom about the mouse pointer and Fit Model: with the pointer on the
# baseplate's right corner, Ctrl++ and the wheel with Alt zoom in and the
# corner stays under the pointer; a small model built in the baseplate's
# front corner, far from the view's centre, fills the view after Ctrl+0
# (Fit Model), centred and with a margin all round; Reset View gives back
# the picture from before.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT
plate=$(e2e_pixel "$start" $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $(( (VIEW_TOP + VIEW_BOTTOM) / 2 + 60 )))
view_width=$((VIEW_RIGHT - VIEW_LEFT))
view_height=$((VIEW_BOTTOM - VIEW_TOP))

# mask_box PNG FILL...: the bounding box "LEFT TOP RIGHT BOTTOM" in screen
# pixels (right and bottom excluded) of the view's pixels whose colour is
# none of the FILL colours, or "0 0 0 0".
mask_box() {
    local shot=$1 box
    shift
    local fills=()
    for colour in "$@"; do fills+=(-opaque "$colour"); done
    box=$(convert "$shot" -crop "${view_width}x${view_height}+$VIEW_LEFT+$VIEW_TOP" +repage \
        -fill black "${fills[@]}" -fill white +opaque black -bordercolor black -border 1 -format '%@' info:)
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*} offsets=${rest#*+}
    local x=${offsets%%+*} y=${offsets#*+}
    if [ "${w:-0}" -le 0 ] || [ "${h:-0}" -le 0 ] || [ "$w" -gt "$view_width" ]; then
        echo "0 0 0 0"
        return 0
    fi
    echo "$((VIEW_LEFT + x - 1)) $((VIEW_TOP + y - 1)) $((VIEW_LEFT + x - 1 + w)) $((VIEW_TOP + y - 1 + h))"
}

# right_corner PNG: "X Y" of the baseplate's rightmost pixel column (its
# right corner at the start's camera): x, and the middle of its pixels' y.
right_corner() {
    local left top right bottom first last
    read -r left top right bottom <<<"$(mask_box "$1" "$APP_BACKGROUND")"
    first=$(app_column_colours "$1" $((right - 1)) "$VIEW_TOP" "$VIEW_BOTTOM" | grep -n -v -x "$APP_BACKGROUND" |
        head -n 1 | cut -d: -f1)
    last=$(app_column_colours "$1" $((right - 1)) "$VIEW_TOP" "$VIEW_BOTTOM" | grep -n -v -x "$APP_BACKGROUND" |
        tail -n 1 | cut -d: -f1)
    echo "$((right - 1)) $((VIEW_TOP + (first + last) / 2 - 1))"
}

# near X Y X2 Y2 WHAT: fails unless the two points are at most 2 pixels apart
# along each axis.
near() {
    local dx=$(($3 - $1)) dy=$(($4 - $2))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || e2e_fail "$5: $3,$4 is not at $1,$2"
}

read -r px py <<<"$(right_corner "$start")"
e2e_log "the baseplate's right corner at $px,$py"

# Four steps in by the keys, with the pointer on the corner.
app_move "$px" "$py"
e2e_key ctrl+equal ctrl+equal ctrl+equal ctrl+equal
app_park
keys=$(app_changed_shot "$start" zoomed-by-keys $(app_view_region))
read -r kx ky <<<"$(right_corner "$keys")"
near "$px" "$py" "$kx" "$ky" "the corner after Ctrl++ four times"
fitted=$(app_colour_box "$start" $(app_view_region) "$plate" | awk '{ print $1 }')
zoomed=$(app_colour_box "$keys" $(app_view_region) "$plate" | awk '{ print $1 }')
[ "$zoomed" -gt $((fitted * 2)) ] || e2e_fail "the baseplate did not grow ($zoomed vs $fitted pixels)"

# Back to the start, and three notches of the wheel with Alt held.
e2e_key alt+v w  # View > Reset View
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$start" reset || e2e_fail "Reset View does not give back the start picture"
app_move "$px" "$py"
xdotool keydown alt click --repeat 3 --delay 60 4 keyup alt
app_park
wheel=$(app_changed_shot "$start" zoomed-by-wheel $(app_view_region))
read -r wx wy <<<"$(right_corner "$wheel")"
near "$px" "$py" "$wx" "$wy" "the corner after three notches of the wheel with Alt"
e2e_key alt+v w
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$start" reset-again || e2e_fail "Reset View after the wheel"

# A small model in the front corner: two 2 x 2 boxes stacked, aimed at the
# surface just above the baseplate's lowest corner.
read -r left top right bottom <<<"$(mask_box "$start" "$APP_BACKGROUND")"
front_x=$(app_row_colours "$start" $((bottom - 4)) "$VIEW_LEFT" "$VIEW_RIGHT" | grep -n -v -x "$APP_BACKGROUND" |
    awk -F: 'NR == 1 { first = $1 } { last = $1 } END { print int((first + last) / 2) }')
front_x=$((VIEW_LEFT + front_x - 1))
e2e_log "the baseplate's front corner near $front_x,$bottom"
app_click_cell 2
e2e_key ctrl+t
app_click "$front_x" $((bottom - 30))
app_park
one=$(app_changed_shot "$start" one-block $(app_view_region))
read -r bl bt br bb <<<"$(mask_box "$one" "$APP_BACKGROUND" "$plate" "#000000")"
app_click $(( (bl + br) / 2 )) $((bt + 3))
app_park
built=$(app_changed_shot "$one" built $(app_view_region))
read -r bl bt br bb <<<"$(mask_box "$built" "$APP_BACKGROUND" "$plate" "#000000")"
e2e_log "the model's picture at $bl,$bt-$br,$bb"
[ $((bb - bt)) -gt 0 ] || e2e_fail "no model built"

e2e_key ctrl+0
framed=$(app_changed_shot "$built" framed $(app_view_region))
read -r fl ft fr fb <<<"$(mask_box "$framed" "$APP_BACKGROUND" "$plate" "#000000")"
e2e_log "framed, the model's picture at $fl,$ft-$fr,$fb"
# Inside, with a margin all round ...
[ $((fl - VIEW_LEFT)) -ge $((view_width * 3 / 100)) ] && [ $((VIEW_RIGHT - fr)) -ge $((view_width * 3 / 100)) ] &&
    [ $((ft - VIEW_TOP)) -ge $((view_height * 3 / 100)) ] && [ $((VIEW_BOTTOM - fb)) -ge $((view_height * 3 / 100)) ] ||
    e2e_fail "the framed model is not inside the view with a margin"
# ... filling most of it one way ...
[ $(((fr - fl) * 100)) -ge $((view_width * 55)) ] || [ $(((fb - ft) * 100)) -ge $((view_height * 55)) ] ||
    e2e_fail "the framed model does not fill the view"
# ... and centred.
mid_x=$(( (fl + fr) / 2 - (VIEW_LEFT + VIEW_RIGHT) / 2 ))
mid_y=$(( (ft + fb) / 2 - (VIEW_TOP + VIEW_BOTTOM) / 2 ))
[ "${mid_x#-}" -le $((view_width / 20)) ] && [ "${mid_y#-}" -le $((view_height / 20)) ] ||
    e2e_fail "the framed model is not centred ($mid_x, $mid_y off the middle)"

e2e_key alt+v w
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$built" unframed || e2e_fail "Reset View after Fit Model"

e2e_key ctrl+z ctrl+z
app_changed_shot "$built" undone $(app_view_region) >/dev/null
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_pass
