#!/usr/bin/env bash
# A file name beyond ASCII: with the UTF-8 code page of its manifest, Save As
# writes a model named "модель ☃.bmp" under exactly that name (UTF-8 on
# disk), the title shows the name, vimo-tool.exe reads the file by that
# name, and File > Open brings the same model back.
set -euo pipefail
# Wine makes file names on disk in the locale's character set, and xdotool
# reads the text it types in it: both need UTF-8 here.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
start=$APP_START_SHOT

# "модель ☃.bmp", written out in its UTF-8 bytes.
name=$'\xd0\xbc\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c \xe2\x98\x83.bmp'
model=$E2E_DIR/$name

# One 2 x 2 box (shape 2) in the colour after its first.
app_click_cell 2
app_click_cell 2 3
app_click $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $((VIEW_TOP + 252))
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
app_changed_shot "$start" built $(app_view_region) >/dev/null

e2e_key ctrl+s
app_answer_file_dialog "Save As" "$model"
app_wait_title "$name - Vimo"
e2e_assert_file "$model" "the saved model"
saved_names=$(cd "$E2E_DIR" && find . -maxdepth 1 -name '*.bmp' -printf '%f\n')
e2e_assert_eq "$name" "$saved_names" "names of the files saved"
app_assert_valid_model "$model" 1
wine "$VIMO_TOOL_EXE" info "$(app_windows_path "$model")" 2>&1 | tr -d '\r' >"$E2E_DIR/tool-info.txt" ||
    e2e_fail "vimo-tool.exe cannot read the file by its name: $(cat "$E2E_DIR/tool-info.txt")"
e2e_assert_eq "blocks loaded: 1" "$(grep '^blocks loaded:' "$E2E_DIR/tool-info.txt")" "blocks vimo-tool.exe loads"
saved=$(app_settled saved $(app_view_region))

# New empties the view; Open of the same name brings the model back.
app_assert_new_then_open "$model" "$name - Vimo" "$saved"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_pass
