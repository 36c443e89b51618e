#!/usr/bin/env bash
# vimo.exe starts under Wine, shows its frame window "Vimo by Orlek"
# maximised, closes on Alt+F4 and ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin

e2e_start_vimo
frame=$(e2e_wait_window "Vimo by Orlek" 30)
e2e_log "frame window $frame"

read -r x y width height <<<"$(e2e_window_geometry "$frame")"
e2e_log "frame at $x,$y size ${width}x${height}"
# Maximised on the 1024 x 768 desktop: the frame covers the whole screen
# (its borders may lie outside it).
[ "$x" -le 0 ] && [ "$y" -le 0 ] && [ "$width" -ge 1024 ] && [ "$height" -ge 768 ] ||
    e2e_fail "frame is not maximised: $x,$y ${width}x${height}"

shot=$(e2e_screenshot started)
e2e_assert_file "$shot" "screenshot of the started program"
e2e_log "screenshot $shot"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after closing the frame"
e2e_assert_eq "" "$(e2e_find_windows "Vimo by Orlek")" "frame windows left after the exit"
e2e_pass
