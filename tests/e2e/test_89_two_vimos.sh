#!/usr/bin/env bash
# Two Vimos at once each keep a journal of their own, and a start never
# takes the journal of one that still runs: of two programs with unsaved
# models, the first is killed; a third start asks about the first one's
# model only, and brings back exactly its picture, while the second keeps
# its journal. Exit without saving ends both runs' journals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
recovery=$(app_recovery_folder)
question=$'The current model has changed.\r\n\r\nDo you wish to save the changes?'

place() {
    local mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) my=$((VIEW_TOP + 252))
    app_click $((mx - 100 + 50 * ($1 % 5))) $((my + 40 * ($1 / 5)))
}

# The first: a.bmp saved, then one more block.
app_start
first_pid=$VIMO_PID
first_frame=$FRAME
app_click_cell 0
place 0
place 1
app_park
app_changed_shot "$APP_START_SHOT" first-two $(app_view_region) >/dev/null
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/a.bmp"
app_wait_title "a.bmp - Vimo"
place 7
app_park
first_model=$(app_changed_shot "$E2E_DIR/first-two.png" first-three $(app_view_region))
first_journal=$(app_journals "$recovery")
e2e_assert_eq 1 "$(printf '%s\n' "$first_journal" | grep -c .)" "journals of the first run"

# The second, on top of the first: an untitled model of its own.
app_start
second_pid=$VIMO_PID
second_frame=$FRAME
e2e_assert_ne "$first_frame" "$second_frame" "the second run's frame"
app_click_cell 6
place 12
place 14
app_park
app_changed_shot "$APP_START_SHOT" second $(app_view_region) >/dev/null
e2e_assert_eq 2 "$(app_journals "$recovery" | grep -c .)" "journals of two runs"
second_journal=$(app_journals "$recovery" | grep -v -x -F "$first_journal")

# The first is killed; a third start asks about its model, not the second's.
VIMO_PID=$first_pid
FRAME=$first_frame
app_kill
app_start_asked y "Vimo was closed without saving changes to a.bmp. Recover them?" "a.bmp - Vimo"
app_park
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$first_model" recovered ||
    e2e_fail "the third run does not show the first run's model"
journals=$(app_journals "$recovery")
e2e_assert_eq 2 "$(printf '%s\n' "$journals" | grep -c .)" "journals of the second and the third run"
printf '%s\n' "$journals" | grep -q -x -F "$second_journal" || e2e_fail "the second run's journal is gone"
printf '%s\n' "$journals" | grep -q -x -F "$first_journal" && e2e_fail "the first run's journal is still there"

# Exit without saving, in the third and then in the second.
e2e_key alt+F4
app_answer_box n "$question"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the third run"
e2e_assert_eq "$second_journal" "$(app_journals "$recovery")" "journals once the third run has ended"
VIMO_PID=$second_pid
FRAME=$second_frame
xdotool windowactivate --sync "$second_frame" 2>/dev/null || true
e2e_key alt+F4
app_answer_box n "$question"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the second run"
e2e_assert_eq "" "$(app_journals "$recovery")" "journals once both have ended"
e2e_assert_eq "" "$(app_declined "$recovery")" "declined journals"
e2e_pass
