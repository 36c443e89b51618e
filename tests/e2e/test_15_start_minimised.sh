#!/usr/bin/env bash
# Asked to start minimised (start /min), vimo.exe still opens its frame
# maximised, and it still ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

app_move 1010 8
(cd "$E2E_DIR" && exec wine start /wait /min "$(app_windows_path "$VIMO_EXE")") >>"$E2E_DIR/vimo.log" 2>&1 &
VIMO_PID=$!
FRAME=$(e2e_wait_window "Vimo by Orlek" 30)
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_painted || e2e_fail "the frame was not painted"
read -r x y width height <<<"$(app_window_rect "$FRAME")"
[ "$x" -le 0 ] && [ "$y" -le 0 ] && [ "$width" -ge 1024 ] && [ "$height" -ge 768 ] ||
    e2e_fail "frame is not maximised: $x,$y ${width}x${height}"
app_find_layout "$(app_settled started)"
e2e_assert_eq 766 "$VIEW_BOTTOM" "bottom of the view's client area"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
