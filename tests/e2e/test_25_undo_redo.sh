#!/usr/bin/env bash
# Undo and redo from the Edit menu's keys: Ctrl+Z takes placed blocks back
# one at a time until there is nothing left to undo, Ctrl+Y and Ctrl+Shift+Z
# put them back, each time to exactly the picture the view showed then; a new
# block drops what could have been redone. The saved file holds the model as
# it stands, it reads back as that picture, and after opening it there is
# nothing to undo. The Edit menu sits between File and View.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT

# expect_view REFERENCE NAME WHAT: waits for the view to show exactly REFERENCE's picture.
expect_view() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$1" "$2" ||
        e2e_fail "$3: the view does not show the picture of $(basename "$1")"
}

mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
app_click_cell 0  # the 1 x 1 box
app_click "$mx" "$my"
app_park
one=$(app_changed_shot "$start" one $(app_view_region))
app_click $((mx + 80)) "$my"
app_park
two=$(app_changed_shot "$one" two $(app_view_region))

e2e_key alt+e
app_settled edit-menu >/dev/null
e2e_key Escape Escape
e2e_key ctrl+z
expect_view "$one" undone-one "first undo"
e2e_key ctrl+z
expect_view "$start" undone-all "second undo"
e2e_key ctrl+z  # nothing more to undo
app_settled undone-nothing >/dev/null
expect_view "$start" undone-nothing "undo with nothing left"
e2e_key ctrl+y
expect_view "$one" redone-one "redo"
e2e_key ctrl+shift+z
expect_view "$two" redone-two "redo by Ctrl+Shift+Z"

# A new block after an undo: the undone block cannot come back.
e2e_key ctrl+z
expect_view "$one" before-new "undo before a new block"
app_click "$mx" $((my + 80))
app_park
three=$(app_changed_shot "$one" three $(app_view_region))
e2e_key ctrl+y
app_settled no-redo >/dev/null
expect_view "$three" no-redo "redo after a new block"

e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/undo.bmp"
app_wait_title "undo.bmp - Vimo"
app_assert_valid_model "$E2E_DIR/undo.bmp" 2

# Undone after the save, the model has changed again; Open asks, and reads
# back the saved model, with nothing to undo afterwards.
e2e_key ctrl+z
expect_view "$one" undone-after-save "undo after the save"
e2e_key ctrl+o
app_answer_save_question n
app_answer_file_dialog "Open" "$E2E_DIR/undo.bmp"
app_wait_title "undo.bmp - Vimo"
app_park
expect_view "$three" read-back "the model read back"
e2e_key ctrl+z
app_settled nothing-to-undo >/dev/null
expect_view "$three" nothing-to-undo "undo after Open"

# As opened: Exit asks nothing.
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 1 "$(app_box_count)" "message boxes shown"
e2e_pass
