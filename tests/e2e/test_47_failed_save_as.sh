#!/usr/bin/env bash
# A Save As that fails does not rename the document. The model is saved as
# first.bmp; Save As onto a read-only file, confirmed, shows "Unable to save
# file '...'" with the title naming the new file while the box is open;
# after Cancel the title is "first.bmp - Vimo" again, and Ctrl+S writes
# first.bmp without a dialog. The read-only file stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
first=$E2E_DIR/first.bmp
locked=$E2E_DIR/locked.bmp
app_sample_model "$locked"
wine attrib +R "$(app_windows_path "$locked")" >/dev/null 2>&1
locked_before=$(md5sum <"$locked")

mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
app_click_cell 0
app_click "$mx" "$my"
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
one=$(app_changed_shot "$APP_START_SHOT" one-block $(app_view_region))
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$first"
app_wait_title "first.bmp - Vimo"
app_assert_valid_model "$first" 1

# A second block, then Save As onto the read-only file.
app_click "$mx" "$my"
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
app_changed_shot "$one" two-blocks $(app_view_region) >/dev/null
first_before=$(md5sum <"$first")
e2e_key alt+f a
e2e_wait_window "Save As" >/dev/null
e2e_key Home shift+End
e2e_type "$(app_windows_path "$locked")"
e2e_key Return
app_answer_dialog_box Error y "already exists"
e2e_wait_no_window "Save As"
app_saw_box "Unable to save file '$(app_debug_text "$(app_windows_path "$locked")")'."
e2e_assert_eq "locked.bmp - Vimo" "$(app_frame_title)" "title while the retry box is open"
e2e_screenshot box-$APP_BOXES_SEEN >/dev/null
e2e_key Escape
app_wait_no_box
app_wait_title "first.bmp - Vimo"
e2e_assert_eq "$locked_before" "$(md5sum <"$locked")" "the read-only file after the failed save"
e2e_assert_eq "$first_before" "$(md5sum <"$first")" "first.bmp after the failed save"

# Ctrl+S aims at first.bmp again.
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(md5sum <"$first")" != "$first_before" ]' ||
    e2e_fail "Ctrl+S after the failed Save As did not write first.bmp"
app_assert_valid_model "$first" 2
e2e_assert_eq "" "$(e2e_find_windows "Save As")" "save dialog after the failed Save As"
e2e_assert_eq "first.bmp - Vimo" "$(app_frame_title)" "title after Ctrl+S"
e2e_assert_eq "$locked_before" "$(md5sum <"$locked")" "the read-only file after Ctrl+S"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 2 "$(app_box_count)" "message boxes shown"
e2e_pass
