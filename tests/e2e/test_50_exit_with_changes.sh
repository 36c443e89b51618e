#!/usr/bin/env bash
# Leaving with unsaved changes asks "The current model has changed. Do you
# wish to save the changes?": Cancel (also after the frame's close button)
# keeps the program running, No quits without saving, Yes saves first and
# quits only when the save went through. The process ends with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

# First run: Cancel from the close button, then No from the File menu.
app_start
app_build_one_block built-1 >/dev/null
app_click 1013 8 # the close button at the right end of the maximised frame's caption
app_answer_save_question Escape
app_wait_no_box
e2e_vimo_running || e2e_fail "the program ended although the prompt was cancelled"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the cancelled exit"

e2e_key alt+f x
app_answer_save_question n
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after No"
e2e_assert_eq "" "$(find "$E2E_DIR" -name '*.bmp')" "files written after No"
wineserver -w

# Second run: Yes, then the save dialog cancelled: the program stays; Yes
# and a file name: the model is saved and the program ends.
app_start
app_build_one_block built-2 >/dev/null
e2e_key alt+F4
app_answer_save_question y
e2e_wait_window "Save As" >/dev/null
e2e_key Escape
e2e_wait_no_window "Save As"
app_settled save-cancelled >/dev/null
e2e_vimo_running || e2e_fail "the program ended although the save was cancelled"

e2e_key alt+F4
app_answer_save_question y
app_answer_file_dialog "Save As" "$E2E_DIR/kept.bmp"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after Yes"
app_assert_valid_model "$E2E_DIR/kept.bmp" 1
e2e_assert_eq "0 0 1" "$(app_blocks "$E2E_DIR/kept.bmp" | awk '{ print $1, $4, $6 }')" \
    "level, shape and colour of the saved block"
e2e_pass
