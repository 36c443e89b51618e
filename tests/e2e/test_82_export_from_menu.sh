#!/usr/bin/env bash
# File > Export in the Windows program: with the sample model opened from
# the command line, Export > Parts List writes through its own Save As
# dialog the same bytes as vimo-tool export, and Export > Picture the same
# picture as vimo-tool render at the view's size and the start angles. The
# document keeps its title and has no changes (Exit asks nothing), and no
# message box is shown.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

model=$E2E_DIR/sample.bmp
app_sample_model "$model"
app_start_with "sample.bmp - Vimo" "$(app_windows_path "$model")"

# vimo-tool's export of the same model file, native or under Wine.
tool_export() {
    local tool=${VIMO_NATIVE_BUILD:-}/vimo-tool
    if [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$tool" ]; then
        "$tool" export "$1" "$2" >/dev/null
    elif [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
        wine "$VIMO_TOOL_EXE" export "$(app_windows_path "$1")" "$(app_windows_path "$2")" >/dev/null
    else
        e2e_fail "no vimo-tool to export $1: set VIMO_NATIVE_BUILD or VIMO_TOOL_EXE"
    fi
}

# File, Export, Parts List, by the menus' access keys.
list=$E2E_DIR/parts\ list.csv
e2e_key alt+f e p
app_answer_file_dialog "Save As" "$list"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$list" || e2e_fail "Export > Parts List wrote no $list"
mkdir -p "$E2E_DIR/tool"
tool_export "$model" "$E2E_DIR/tool/parts list.csv"
cmp "$list" "$E2E_DIR/tool/parts list.csv" || e2e_fail "the program's parts list differs from vimo-tool's"
e2e_log "parts list: $(wc -l <"$list") lines, the same bytes as vimo-tool's"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the export"

# File, Export, Picture: the view's size, start angles, no cursor.
picture=$E2E_DIR/picture.bmp
e2e_key alt+f e c
app_answer_file_dialog "Save As" "$picture"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$picture" || e2e_fail "Export > Picture wrote no $picture"
size="$((VIEW_RIGHT - VIEW_LEFT))x$((VIEW_BOTTOM - VIEW_TOP))"
app_render "$model" "$E2E_DIR/rendered.bmp" "$size"
cmp "$picture" "$E2E_DIR/rendered.bmp" || e2e_fail "the program's picture differs from vimo-tool render --size $size"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the picture"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_pass
