#!/usr/bin/env bash
# Alt + click picks a block and Ctrl + click paints one: the pick of a
# yellow slope turned three times selects its shape in the palette with its
# colour, and the next click places the same block; Ctrl + click gives a
# white box the slope's colour, one Ctrl+Z takes that back and Ctrl+Y puts
# it back. The saved file holds exactly the blocks expected.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
APP_WINEDEBUG=$APP_STATUS_TRACE

printf '0 10 10 6 3 3\n0 16 10 2 0 1\n' | app_model_file "$E2E_DIR/two.bmp"
app_start_with "Vimo by Orlek" "$(app_windows_path "$E2E_DIR/two.bmp")"
e2e_key alt+v b
app_park
app_find_layout "$(app_changed_shot "$APP_START_SHOT" with-bar 0 0 1024 768)"

# key_click KEY X Y Z: a click with KEY held on the model point's place.
key_click() {
    local x y
    read -r x y <<<"$(app_model_point "$2" "$3" "$4")"
    app_move "$x" "$y"
    xdotool keydown "$1" click 1 keyup "$1"
}
key_click alt 11 11 1
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 4 "slope 2 x 2" || e2e_fail "the pick: $(app_status_text 4)"
app_park
picked=$(app_settled picked)
read -r cx cy <<<"$(app_cell_corner 6)"
e2e_assert_eq "$APP_HIGHLIGHT" "$(e2e_pixel "$picked" "$cx" "$cy")" "the slope's palette cell after the pick"

# A plain click now places the picked block: its shape, colour and turn.
read -r x y <<<"$(app_model_point 21 21 16.5)"
app_click "$x" "$y"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "3 blocks" || e2e_fail "the placement: $(app_status_text 1)"

key_click ctrl 17 11 1
app_park
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/saved.bmp"
app_wait_title "saved.bmp - Vimo"
blocks=$(app_sorted_blocks "$E2E_DIR/saved.bmp")
e2e_assert_eq "0 16 10 2 0 3" "$(grep '^0 16 10 ' <<<"$blocks")" "the box, painted in the slope's colour"
e2e_assert_eq "0 10 10 6 3 3" "$(grep '^0 10 10 ' <<<"$blocks")" "the slope, as it was"
placed=$(grep -v -e '^0 16 10 ' -e '^0 10 10 ' <<<"$blocks")
case $placed in
"0 "*" 6 3 3") ;;
*) e2e_fail "the placed block is not the picked one: $placed" ;;
esac

e2e_key ctrl+z  # the paint
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(app_blocks "$E2E_DIR/saved.bmp" | grep -c "^0 16 10 2 0 1$")" = 1 ]' ||
    e2e_fail "Ctrl+Z does not take the paint back"
e2e_key ctrl+y ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(app_blocks "$E2E_DIR/saved.bmp" | grep -c "^0 16 10 2 0 3$")" = 1 ]' ||
    e2e_fail "Ctrl+Y does not put the paint back"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
