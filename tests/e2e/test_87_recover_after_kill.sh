#!/usr/bin/env bash
# A model with unsaved changes survives the program's sudden end. Twenty
# blocks built (with some undone), part of them saved as house.bmp, then the
# process killed: the next start asks "Vimo was closed without saving changes
# to house.bmp. Recover them?" before its frame shows, and Yes shows exactly
# the picture from before the kill, titled as the file, with a Save that
# writes those twenty blocks without a dialog (and Exit asks before it). A killed untitled model is
# asked about as "an untitled model"; No starts empty and keeps the journal
# as declined, and the start after that asks nothing. The journals live in
# the user's local application data (%LOCALAPPDATA%\Vimo\Recovery), and
# none is left after a run that ended with Exit.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
# This test alone uses the program's own folder, not the test's.
unset VIMO_RECOVERY_FOLDER
recovery="$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Vimo/Recovery"
[ -n "$recovery" ] || e2e_fail "no local application data folder in the prefix"
rm -rf "$recovery"
trap 'rm -rf "$recovery"; e2e_end' EXIT
e2e_log "journals in $recovery"

# place K: clicks the K-th of 25 points, five by five around the view's middle.
place() {
    local mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) my=$((VIEW_TOP + 252))
    app_click $((mx - 100 + 50 * ($1 % 5))) $((my + 40 * ($1 / 5)))
}

# expect_view REFERENCE NAME WHAT: waits for the view to show exactly REFERENCE's picture.
expect_view() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$1" "$2" ||
        e2e_fail "$3: the view does not show the picture of $(basename "$1")"
}

app_start
app_click_cell 0  # the 1 x 1 box
for k in 0 1 2 3 4 5 6 7; do place "$k"; done
app_park
app_changed_shot "$APP_START_SHOT" eight $(app_view_region) >/dev/null
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/house.bmp"
app_wait_title "house.bmp - Vimo"
app_assert_valid_model "$E2E_DIR/house.bmp" 8
e2e_assert_eq "" "$(app_journals "$recovery")" "journals of a saved model"

for k in 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22; do place "$k"; done
e2e_key ctrl+z ctrl+z ctrl+z
app_park
app_settled twenty $(app_view_region) >/dev/null
before=$(app_settled before-kill)
journal=$(app_journals "$recovery")
e2e_assert_eq 1 "$(printf '%s\n' "$journal" | grep -c .)" "journals while the model has unsaved changes"
app_kill
e2e_assert_eq "$journal" "$(app_journals "$recovery")" "the journal after the kill"

# Yes: the model as it was, titled as its file, modified.
app_start_asked y "Vimo was closed without saving changes to house.bmp. Recover them?" "house.bmp - Vimo"
app_park
expect_view "$before" recovered "the recovered model"
e2e_assert_ne "$journal" "$(app_journals "$recovery")" "the journal of the recovered model"
e2e_assert_eq 1 "$(app_journals "$recovery" | grep -c .)" "journals after recovering"
# Modified: Exit asks (and Cancel keeps it running); Save writes it.
e2e_key alt+F4
app_answer_box Escape $'The current model has changed.\r\n\r\nDo you wish to save the changes?'
app_wait_no_box
e2e_vimo_running || e2e_fail "the program ended although the question was cancelled"
saved_sum=$(md5sum <"$E2E_DIR/house.bmp")
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(md5sum <"$E2E_DIR/house.bmp")" != "$saved_sum" ]' ||
    e2e_fail "Save did not write house.bmp"
app_assert_valid_model "$E2E_DIR/house.bmp" 20
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ -z "$(app_journals "$recovery")" ]' ||
    e2e_fail "a journal is left after the save: $(app_journals "$recovery")"
e2e_assert_eq 0 "$(find "$E2E_DIR" -maxdepth 1 -name 'house.bm?' ! -name house.bmp | wc -l)" "temporary files"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 2 "$(app_box_count)" "message boxes shown (the two questions)"

# An untitled model, killed, then No.
app_start
empty=$APP_START_SHOT
app_click_cell 0
for k in 0 6 12; do place "$k"; done
app_park
app_changed_shot "$empty" three $(app_view_region) >/dev/null
app_kill
app_start_asked n "Vimo was closed without saving changes to an untitled model. Recover them?" "Vimo by Orlek"
app_park
expect_view "$empty" declined "the start after No"
e2e_assert_eq "" "$(app_journals "$recovery")" "journals after No"
e2e_assert_eq 1 "$(app_declined "$recovery" | grep -c .)" "declined journals"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after No"

# The third start asks nothing.
app_start
sleep 1
e2e_assert_eq 3 "$(app_box_count)" "message boxes shown by the third start"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the third start"
e2e_assert_eq "" "$(app_journals "$recovery")" "journals after Exit"
e2e_pass
