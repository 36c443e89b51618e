#!/usr/bin/env bash
# The camera presets keep the model in view: a small red model in a corner
# of the baseplate is framed by Fit Model (Ctrl+0) at the start's camera,
# and each preset from there (Ctrl+1 to Ctrl+5) shows every one of its
# blocks inside the view, none cut off at an edge. Start View (Ctrl+6) gives
# back the start's picture exactly, zoom and pan and all.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

# Six red 1 x 1 boxes near the corner at cell (0, 0), three levels high.
model=$E2E_DIR/corner.bmp
app_model_file "$model" <<'EOF'
0 1 1 0 0 0
0 2 1 0 0 0
0 1 2 0 0 0
0 2 2 0 0 0
1 1 1 0 0 0
2 1 1 0 0 0
EOF
app_start_with "Vimo by Orlek" "$(app_windows_path "$model")"

# red_box PNG: prints "COUNT LEFT TOP RIGHT BOTTOM" of the view's pixels in
# the shades of red that the blocks' faces have (in screen pixels, right and
# bottom excluded), or "0".
red_box() {
    app_colour_box "$1" $(app_view_region) "#FF0000" 45%
}

# has_red NAME: takes screenshot NAME and succeeds when the view shows red.
has_red() {
    import -window root "$E2E_DIR/$1.png" && [ "$(red_box "$E2E_DIR/$1.png")" != 0 ]
}

# assert_inside PNG WHAT: every red pixel lies inside the view, none on its
# edge, where a block cut off by the edge would end.
assert_inside() {
    local count left top right bottom
    read -r count left top right bottom <<<"$(red_box "$1")"
    e2e_log "$2: $count red pixels at $left,$top-$right,$bottom"
    [ "$count" -gt 50 ] || e2e_fail "$2: the model is not in the view" || return 1
    [ "$left" -gt "$VIEW_LEFT" ] && [ "$top" -gt "$VIEW_TOP" ] &&
        [ "$right" -lt "$VIEW_RIGHT" ] && [ "$bottom" -lt "$VIEW_BOTTOM" ] ||
        e2e_fail "$2: the model runs over the view's edge ($left,$top-$right,$bottom in" \
            "$VIEW_LEFT,$VIEW_TOP-$VIEW_RIGHT,$VIEW_BOTTOM)"
}

app_park
e2e_wait_until "$VIMO_E2E_TIMEOUT" has_red opened || e2e_fail "the model did not open"
start=$(app_settled start $(app_view_region))
assert_inside "$start" "at the start"

e2e_key ctrl+0
fitted=$(app_changed_shot "$start" fitted $(app_view_region))
assert_inside "$fitted" "Fit Model"
read -r start_count _ <<<"$(red_box "$start")"
read -r fitted_count _ <<<"$(red_box "$fitted")"
[ "$fitted_count" -gt $((start_count * 4)) ] ||
    e2e_fail "Fit Model did not zoom in on the model ($start_count red pixels, then $fitted_count)"

previous=$fitted
for preset in "1 front" "2 right" "3 back" "4 left" "5 top"; do
    read -r key name <<<"$preset"
    if [ "$previous" != "$fitted" ]; then
        app_assert_start_view "$start" "start-before-$name" \
            "Start View after $previous does not give back the start's picture"
        e2e_key ctrl+0
        e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$fitted" "fitted-before-$name" ||
            e2e_fail "Fit Model at the start's camera frames the model otherwise the second time"
    fi
    e2e_key "ctrl+$key"
    shot=$(app_changed_shot "$fitted" "$name" $(app_view_region))
    assert_inside "$shot" "Camera Presets > $name after Fit Model"
    previous=$shot
done

app_assert_start_view "$start" start-view

e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_pass
