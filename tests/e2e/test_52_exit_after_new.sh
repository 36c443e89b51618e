#!/usr/bin/env bash
# A block placed and removed again leaves an empty model that has changed:
# Exit asks about it (here cancelled). File > New then asks nothing and
# begins a new untitled model, which Exit does not ask about either: the
# program ends at once with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT
question=$'The current model has changed.\r\n\r\nDo you wish to save the changes?'

mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
app_click_cell 0 # the 1 x 1 box
app_click "$mx" "$my"
app_park
app_changed_shot "$start" placed $(app_view_region) >/dev/null

# The selected cell clicked again selects no shape: a click removes.
app_click_cell 0
app_click "$mx" "$my"
app_park
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$start" removed ||
    e2e_fail "the view does not show the empty baseplate after the removal"

e2e_key alt+F4
app_answer_box Escape "$question"
app_wait_no_box
e2e_vimo_running || e2e_fail "the program ended although the prompt was cancelled"

e2e_key alt+f n
app_settled after-new >/dev/null
e2e_assert_eq 1 "$(app_box_count)" "message boxes shown after New"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after New"

e2e_key alt+f x
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 1 "$(app_box_count)" "message boxes shown"
e2e_pass
