#!/usr/bin/env bash
# Copy in one Vimo, paste in another: the first opens a model of boxes and
# a slope and copies it all; the second, started empty, finds Paste enabled,
# pastes the group as its cursor and places it; its saved file holds the
# same blocks, moved along the baseplate as one. A picture of the group
# goes on the clipboard beside it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
APP_WINEDEBUG=$APP_STATUS_TRACE

group=$'0 4 4 2 0 1\n0 6 4 1 1 2\n1 4 4 6 2 3\n1 6 4 0 0 4'
printf '%s\n' "$group" | app_model_file "$E2E_DIR/picture.bmp"
# Saved as the program saves, it opens titled, apart from the second's frame.
"$VIMO_NATIVE_BUILD/vimo-tool" resave "$E2E_DIR/picture.bmp" "$E2E_DIR/group.bmp" >/dev/null
app_start_with "group.bmp - Vimo" "$(app_windows_path "$E2E_DIR/group.bmp")"
first_pid=$VIMO_PID
first_frame=$FRAME
e2e_key ctrl+a ctrl+c

# What other programs are offered: the group's own format, and its picture.
offered() { "$VIMO_SOURCE_DIR/tests/e2e/x_clipboard.py" >"$E2E_DIR/targets.txt" && grep -qx 'image/bmp' "$E2E_DIR/targets.txt"; }
e2e_wait_until "$VIMO_E2E_TIMEOUT" offered || e2e_fail "no picture on the clipboard: $(cat "$E2E_DIR/targets.txt")"
grep -qx 'Vimo Block Group' "$E2E_DIR/targets.txt" || e2e_fail "no group on the clipboard: $(cat "$E2E_DIR/targets.txt")"
"$VIMO_SOURCE_DIR/tests/e2e/x_clipboard.py" image/bmp "$E2E_DIR/clipboard.bmp" || e2e_fail "the picture could not be read"
e2e_assert_eq "BMP3 320x240 8-bit sRGB" "$(identify -format '%m %wx%h %z-bit %[colorspace]' "$E2E_DIR/clipboard.bmp")" \
    "the picture on the clipboard"
convert "$E2E_DIR/clipboard.bmp" "$E2E_DIR/clipboard.png"

# The second starts with an empty model; the first still runs.
app_start
second_pid=$VIMO_PID
second_frame=$FRAME
e2e_assert_ne "$first_frame" "$second_frame" "the second run's frame"
e2e_key alt+e
app_settled edit-menu >/dev/null
e2e_key Escape Escape
e2e_key alt+v b
e2e_key ctrl+v
mx=$(((VIEW_LEFT + VIEW_RIGHT) / 2))
my=$((VIEW_TOP + 252))
app_move "$mx" "$my"
app_changed_shot "$APP_START_SHOT" pasting $(app_view_region) >/dev/null
app_click "$mx" "$my"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "4 blocks" || e2e_fail "the paste: $(app_status_text 1)"
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/pasted.bmp"
app_wait_title "pasted.bmp - Vimo"
pasted=$(app_sorted_blocks "$E2E_DIR/pasted.bmp")
offsets=$(paste -d' ' <(printf '%s\n' "$group" | sort -k2,2n -k3,3n -k1,1n) \
    <(printf '%s\n' "$pasted" | sort -k2,2n -k3,3n -k1,1n) |
    awk '{ print $7 - $1, $8 - $2, $9 - $3, ($10 == $4 && $11 == $5 && $12 == $6) }' | sort -u)
e2e_assert_eq 1 "$(printf '%s\n' "$offsets" | grep -c .)" "one offset for the whole group ($offsets)"
case $offsets in
"0 "*" 1") ;;
*) e2e_fail "the pasted blocks are not the group on the baseplate: $offsets" ;;
esac
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the second run"

VIMO_PID=$first_pid
FRAME=$first_frame
xdotool windowactivate --sync "$first_frame" 2>/dev/null || true
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the first run"
e2e_pass
