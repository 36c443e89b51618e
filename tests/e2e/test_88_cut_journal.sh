#!/usr/bin/env bash
# A journal whose last record was cut off (a power cut while it was being
# written) recovers every whole record before it: five blocks built, the
# program killed and the last bytes of its journal cut by hand, the next
# start's Yes shows the picture of the first four. A model named on the
# command line opens after the question has been answered.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
recovery=$(app_recovery_folder)

place() {
    local mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) my=$((VIEW_TOP + 252))
    app_click $((mx - 100 + 50 * ($1 % 5))) $((my + 40 * ($1 / 5)))
}

app_start
app_click_cell 2  # the 2 x 2 box
for k in 0 1 2 3; do place $((2 * k)); done
app_park
four=$(app_changed_shot "$APP_START_SHOT" four $(app_view_region))
place 11
app_park
app_changed_shot "$four" five $(app_view_region) >/dev/null
app_kill
journal=$(app_journals "$recovery")
[ -n "$journal" ] || e2e_fail "no journal in $recovery"
size=$(stat -c %s "$recovery/$journal")
truncate -s $((size - 10)) "$recovery/$journal"  # into the last record, 28 bytes long
e2e_log "journal $journal cut from $size to $((size - 10)) bytes"

app_start_asked y "Vimo was closed without saving changes to an untitled model. Recover them?" "Vimo by Orlek"
app_park
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$four" recovered ||
    e2e_fail "the recovered view is not the picture of the first four blocks"
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/cut.bmp"
app_wait_title "cut.bmp - Vimo"
app_assert_valid_model "$E2E_DIR/cut.bmp" 4

# One more block, killed again; No, and the model named on the command line opens.
app_click_cell 0
place 20
app_park
app_changed_shot "$E2E_DIR/recovered.png" six $(app_view_region) >/dev/null
app_kill
app_sample_model "$E2E_DIR/other.bmp"
app_start_asked n "Vimo was closed without saving changes to cut.bmp. Recover them?" "other.bmp - Vimo" \
    "$(app_windows_path "$E2E_DIR/other.bmp")"
app_park
app_assert_view_shows "$(app_settled named)" "$E2E_DIR/other.bmp" "the named model after the question"
e2e_assert_eq 2 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
