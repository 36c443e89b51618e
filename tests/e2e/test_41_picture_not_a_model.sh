#!/usr/bin/env bash
# A picture that is not a model says so. An ordinary 8-bit picture whose
# pixels' low bits carry no block opens as a new untitled model, and the
# program says "holiday.bmp holds no Vimo model; it opened as a new model.":
# in a box with OK while the status bar is hidden, in the status bar (and no
# box) while it is shown. A picture whose block count is impossible keeps
# the reader's message with its Retry and Cancel, and the line under it
# says why: "The file is a picture, not a Vimo model."; after Cancel the
# model is as it was.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
APP_WINEDEBUG=$APP_STATUS_TRACE

plain=$E2E_DIR/holiday.bmp
app_model_file "$plain" </dev/null
scan=$E2E_DIR/scan.bmp
app_model_file "$scan" --count -1 </dev/null
note="holiday.bmp holds no Vimo model; it opened as a new model."

app_start
e2e_key ctrl+o
app_answer_file_dialog Open "$plain"
app_answer_box Return "$note"
app_wait_no_box
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the picture opened"

# With the status bar shown, the bar says it, and no box does.
e2e_key alt+v b
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "0 blocks" || e2e_fail "status bar: $(app_status_text 1)"
e2e_key ctrl+o
app_answer_file_dialog Open "$plain"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 7 "$note" || e2e_fail "the status bar's note: $(app_status_text 7)"
e2e_assert_eq "$APP_BOXES_SEEN" "$(app_box_count)" "message boxes with the status bar shown"

# A block placed, then the picture whose count cannot be: the message, the
# reason under it, Retry and Cancel; the block stays.
app_click_cell 0
app_click $(((VIEW_LEFT + VIEW_RIGHT) / 2)) $((VIEW_TOP + 252))
app_park
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "1 block" || e2e_fail "the block placed: $(app_status_text 1)"
e2e_key ctrl+o
app_answer_save_question n
app_answer_file_dialog Open "$scan"
refusal=$(printf "Unable to load file '%s'.\r\n\r\nInvalid number of blocks specified\r\nThe file is a picture, not a Vimo model." \
    "$(app_windows_path "$scan")")
app_answer_box r "$refusal"
app_answer_box Escape "$refusal"
app_wait_no_box
e2e_assert_eq "1 block" "$(app_status_text 1)" "blocks after the picture was refused"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the picture was refused"

app_exit_without_saving
e2e_pass
