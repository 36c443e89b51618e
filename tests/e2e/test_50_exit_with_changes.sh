#!/usr/bin/env bash
# Leaving with unsaved changes asks "The current model has changed. Do you
# wish to save the changes?": Cancel (also after the frame's close button)
# keeps the program running, No quits without saving, Yes saves first and
# quits only when the save went through. The process ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
question=$'The current model has changed.\r\n\r\nDo you wish to save the changes?'

# build_one_block: places the 1 x 1 box in the middle of the baseplate.
build_one_block() {
    local mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) my=$((VIEW_TOP + 252))
    app_click_cell 0
    app_click "$mx" "$my"
    app_changed_shot "$APP_START_SHOT" "built-$1" "$((mx - 60))" "$my" "$((mx + 60))" "$VIEW_BOTTOM" >/dev/null
}

# First run: Cancel from the close button, then No from the File menu.
app_start
build_one_block 1
app_click 1013 8 # the close button at the right end of the maximised frame's caption
app_answer_box Escape "$question"
app_wait_no_box
e2e_vimo_running || e2e_fail "the program ended although the prompt was cancelled"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the cancelled exit"

e2e_key alt+f x
app_answer_box n "$question"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after No"
e2e_assert_eq "" "$(find "$E2E_DIR" -name '*.bmp')" "files written after No"
wineserver -w

# Second run: Yes, then the save dialog cancelled: the program stays; Yes
# and a file name: the model is saved and the program ends.
app_start
build_one_block 2
e2e_key alt+F4
app_answer_box y "$question"
e2e_wait_window "Save As" >/dev/null
e2e_key Escape
e2e_wait_no_window "Save As"
app_settled save-cancelled >/dev/null
e2e_vimo_running || e2e_fail "the program ended although the save was cancelled"

e2e_key alt+F4
app_answer_box y "$question"
app_answer_file_dialog "Save As" "$E2E_DIR/kept.bmp"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after Yes"
app_assert_valid_model "$E2E_DIR/kept.bmp" 1
e2e_assert_eq "0 0 1" "$(app_blocks "$E2E_DIR/kept.bmp" | awk '{ print $1, $4, $6 }')" \
    "level, shape and colour of the saved block"
e2e_pass
