#!/usr/bin/env bash
# Saving and opening: Ctrl+S on an untitled model asks for a file name and
# writes a file that the native reader reads back with exactly the blocks
# built; the title becomes "name.bmp - Vimo". Opening a file that is not a
# model, or a cut-off one, shows "Unable to load file '...'" with the reason;
# Retry asks again, Cancel keeps the model, the title and the file, so a
# later Save still writes to the model's own file. New empties the model and
# Open brings the saved one back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT
model=$E2E_DIR/house.bmp

# The strip below the palette's cells: the mouse rests there, away from the view.
rest_x=$((PALETTE_LEFT + 24))
rest_y=$((VIEW_BOTTOM - 10))

# Two blocks: the 1 x 2 box (shape 1, white) and, on top of it, the 1 x 1
# box (shape 0) made blue with a right click.
mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
app_click_cell 1
app_click "$mx" "$my"
one=$(app_changed_shot "$start" one-block $(app_view_region))
app_click_cell 0 3
app_click "$mx" "$my"
app_changed_shot "$one" two-blocks $(app_view_region) >/dev/null
app_move "$rest_x" "$rest_y"
built=$(app_changed_shot "$E2E_DIR/two-blocks.png" built $(app_view_region))
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title of the untitled model"

e2e_key ctrl+s
app_answer_file_dialog "Save As" "$model"
app_wait_title "house.bmp - Vimo"
app_assert_valid_model "$model" 2
app_blocks "$model" >"$E2E_DIR/house.blocks"
read -r l0 x0 y0 s0 r0 c0 <<<"$(sed -n 1p "$E2E_DIR/house.blocks")"
read -r l1 x1 y1 s1 r1 c1 <<<"$(sed -n 2p "$E2E_DIR/house.blocks")"
e2e_assert_eq "0 1 0 1" "$l0 $s0 $r0 $c0" "level, shape, rotation and colour of the first block"
e2e_assert_eq "1 0 0 2" "$l1 $s1 $r1 $c1" "level, shape, rotation and colour of the second block"
[ "$x1" = "$x0" ] && { [ "$y1" = "$y0" ] || [ "$y1" = $((y0 + 1)) ]; } ||
    e2e_fail "the 1 x 1 box at $x1,$y1 does not stand on the 1 x 2 box at $x0,$y0"
saved_picture=$(app_settled saved)

# Files that are no models.
text_file=$E2E_DIR/notes.bmp
echo "These are notes, not a picture." >"$text_file"
cut_file=$E2E_DIR/cut.bmp
head -c 900 "$model" >"$cut_file"
unable() { printf "Unable to load file '%s'.\r\n\r\n%s" "$(app_windows_path "$1")" "$2"; }

e2e_key ctrl+o
app_answer_file_dialog "Open" "$text_file"
app_answer_box r "$(unable "$text_file" "File is not a bitmap file")"
app_answer_box Escape "$(unable "$text_file" "File is not a bitmap file")"
app_wait_no_box
e2e_key ctrl+o
app_answer_file_dialog "Open" "$cut_file"
app_answer_box Escape "$(unable "$cut_file" "Cannot read pixel data")"
app_wait_no_box
e2e_assert_eq "house.bmp - Vimo" "$(app_frame_title)" "title after the failed opens"
e2e_assert_eq 0 "$(app_changed_pixels "$saved_picture" "$(app_settled after-failed-open)" $(app_view_region))" \
    "view pixels changed by the failed opens"

# The model still belongs to house.bmp: a change and Save write there, and
# the hostile files stay as they were.
text_before=$(md5sum <"$text_file")
model_before=$(md5sum <"$model")
app_click_cell 0 3
app_click "$mx" "$my"
app_changed_shot "$saved_picture" three-blocks $(app_view_region) >/dev/null
app_move "$rest_x" "$rest_y"
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(md5sum <"$model")" != "$model_before" ]' ||
    e2e_fail "Save after the failed opens did not write house.bmp"
app_assert_valid_model "$model" 3
e2e_assert_eq "$text_before" "$(md5sum <"$text_file")" "the text file after the save"
e2e_assert_eq 3 "$(app_box_count)" "message boxes after a plain save"
e2e_assert_eq "" "$(e2e_find_windows "Save As")" "save dialog for a model that has a file"
three=$(app_settled three-saved)

# The dialogs guard the files: Save As onto an existing file asks before
# replacing it (No, then Cancel: the file stays), and Open of a file that
# is not there is refused by the dialog itself.
e2e_key alt+f a
dialog=$(e2e_wait_window "Save As")
e2e_key Home shift+End
e2e_type "$(app_windows_path "$text_file")"
e2e_key Return
app_answer_dialog_box Error n "already exists"
e2e_key Escape
e2e_wait_no_window "Save As"
e2e_assert_eq "$text_before" "$(md5sum <"$text_file")" "the text file after Save As was declined"
e2e_key ctrl+o
dialog=$(e2e_wait_window "Open")
e2e_key Home shift+End
e2e_type "$(app_windows_path "$E2E_DIR/missing.bmp")"
e2e_key Return
# The dialog's own box says "File does not exist" (untitled under Wine);
# OK goes back to the dialog, which is then cancelled.
app_saw_box "File does not exist"
# (The file dialog at the top left blinks its caret: watch the rest.)
away_from_dialog="440 270 $VIEW_RIGHT $VIEW_BOTTOM"
refused=$(app_settled box-$APP_BOXES_SEEN $away_from_dialog)
e2e_key Return
app_changed_shot "$refused" refused-name-closed $away_from_dialog >/dev/null
e2e_key Escape
e2e_wait_no_window "Open"
e2e_assert_eq "house.bmp - Vimo" "$(app_frame_title)" "title after the declined Save As and Open"
e2e_assert_eq 0 "$(app_changed_pixels "$three" "$(app_settled after-declined)" $(app_view_region))" \
    "view pixels changed by the declined Save As and Open"

# New on a saved model asks nothing and empties it; Open brings it back.
app_assert_new_then_open "$model" "house.bmp - Vimo" "$three"

# Opened and unchanged: Exit asks nothing. The only boxes were the three
# about the hostile files and the two of the dialogs.
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 5 "$(app_box_count)" "message boxes shown"
e2e_pass
