#!/usr/bin/env bash
# A model named on the command line, as Explorer's Open with, a shortcut or
# a file association start the program: vimo.exe "Z:\...\my house.bmp" (in a
# folder named beyond ASCII) opens the model after start-up, titled
# "my house.bmp - Vimo", and the view shows it; only the first argument
# counts. A file that is no model shows "Unable to load file '...'" with
# Retry and Cancel, as File > Open does; after Cancel the model is the empty
# untitled one.
set -euo pipefail
# Wine reads the program's arguments in the locale's character set.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

# "Modelle äö" in its UTF-8 bytes.
folder=$E2E_DIR/$'Modelle \xc3\xa4\xc3\xb6'
mkdir -p "$folder"
model=$folder/my\ house.bmp
app_sample_model "$model"
blocks=$(app_blocks "$model" | wc -l)
app_assert_valid_model "$model" "$blocks"
bad=$E2E_DIR/bad\ notes.bmp
echo "These are notes, not a picture." >"$bad"
bad_windows=$(app_windows_path "$bad")

# The model, and a second argument that is not looked at.
app_start_with "my house.bmp - Vimo" "$(app_windows_path "$model")" "$bad_windows"
app_assert_view_shows "$APP_START_SHOT" "$model" "the model named on the command line"
e2e_assert_eq 0 "$(app_box_count)" "message boxes after opening the named model"
# It is the document's file: a change and Save write there, without a dialog.
before=$(md5sum <"$model")
app_click_cell 0
app_click $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $((VIEW_TOP + 252))
app_changed_shot "$APP_START_SHOT" changed $VIEW_LEFT $VIEW_TOP $VIEW_RIGHT $VIEW_BOTTOM >/dev/null
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(md5sum <"$model")" != "$before" ]' ||
    e2e_fail "Save did not write the file named on the command line"
app_assert_valid_model "$model" $((blocks + 1))
e2e_assert_eq "" "$(e2e_find_windows "Save As")" "save dialog for the named model"
# New gives the empty untitled model, to compare with below.
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
e2e_key ctrl+n
app_wait_title "Vimo by Orlek"
empty=$(app_changed_shot "$APP_START_SHOT" empty $VIEW_LEFT $VIEW_TOP $VIEW_RIGHT $VIEW_BOTTOM)
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after the named model"

# A file that is no model: the retry box, Retry shows it again, Cancel
# leaves the empty untitled model.
: >"$E2E_DIR/vimo.log"
APP_BOXES_SEEN=0
app_move 1010 8
WINEDEBUG=-all,trace+msgbox e2e_start_vimo "$E2E_DIR" "$bad_windows"
unable=$(printf "Unable to load file '%s'.\r\n\r\nFile is not a bitmap file" "$bad_windows")
app_answer_box r "$unable"
app_answer_box Escape "$unable"
app_wait_no_box
FRAME=$(e2e_wait_window "Vimo by Orlek")
cancelled=$(app_settled cancelled)
e2e_assert_eq 0 "$(app_changed_pixels "$empty" "$cancelled" $VIEW_LEFT $VIEW_TOP $VIEW_RIGHT $VIEW_BOTTOM)" \
    "view pixels after Cancel against the empty model"
# Untitled: Save asks for a name, starting from none.
e2e_key ctrl+s
e2e_wait_window "Save As" >/dev/null
e2e_key Escape
e2e_wait_no_window "Save As"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the cancelled load"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after the cancelled load"
e2e_assert_eq 2 "$(app_box_count)" "message boxes shown"
e2e_pass
