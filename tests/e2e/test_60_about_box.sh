#!/usr/bin/env bash
# The About box opens with F1 and from the Help menu, shows the program's
# brick icon, and closes with Return (OK), Escape and its close button; the
# program goes on running after each.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start

# open_about KEYS...: opens the box with the keys and prints its id.
open_about() {
    e2e_key "$@"
    e2e_wait_window "About Vimo"
}

about=$(open_about F1)
shot=$(app_settled about)
read -r x y width height <<<"$(app_window_rect "$about")"
e2e_log "About box at $x,$y ${width}x${height}"
# The icon's red brick stands in the box's top left corner.
red=$(app_colour_box "$shot" "$x" "$y" $((x + width / 3)) $((y + height * 2 / 3)) "#FF0000")
[ "${red%% *}" -gt 50 ] || e2e_fail "no brick icon in the About box: $red"
e2e_key Return
e2e_wait_no_window "About Vimo"

open_about alt+h a >/dev/null
e2e_key Escape
e2e_wait_no_window "About Vimo"

about=$(open_about F1)
read -r x y width height <<<"$(app_window_rect "$about")"
app_click $((x + width - 10)) $((y + 10)) # the close button of its caption
e2e_wait_no_window "About Vimo"

e2e_vimo_running || e2e_fail "the program ended with the About box"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
