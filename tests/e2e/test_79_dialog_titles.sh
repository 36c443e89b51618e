#!/usr/bin/env bash
# Each file dialog says what it does: every item of File > Export (and of
# File > Import) opens its dialog under its own title, "Export Parts List",
# "Export Picture" and so on, while Open and Save As keep theirs. Each is
# cancelled, and nothing is written or changed: the model keeps its title
# and has no changes (Exit asks nothing).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

model=$E2E_DIR/sample.bmp
app_start_with_sample "$model"
# The files beside the model, screenshots and logs aside.
written() { ls "$E2E_DIR" | grep -v -e '\.png$' -e '\.log$' || true; }
before=$(written)

# The items by the menus' access keys, and their dialogs' titles.
dialogs=(
    "ctrl+o|Open"
    "alt+f a|Save As"
    "alt+f i v|Import Voxel Model"
    "alt+f i l|Import LDraw Model"
    "alt+f e p|Export Parts List"
    "alt+f e r|Export Parts List for Rebrickable"
    "alt+f e s|Export Shopping List"
    "alt+f e l|Export LDraw Model"
    "alt+f e t|Export 3D Print"
    "alt+f e m|Export Coloured Mesh"
    "alt+f e g|Export glTF Model"
    "alt+f e b|Export Building Steps"
    "alt+f e c|Export Picture"
)
for dialog in "${dialogs[@]}"; do
    keys=${dialog%%|*}
    title=${dialog#*|}
    # shellcheck disable=SC2086
    e2e_key $keys
    e2e_wait_window "$title" >/dev/null || e2e_fail "$keys opened no dialog titled '$title'"
    e2e_screenshot "$title" >/dev/null
    e2e_key Escape
    e2e_wait_no_window "$title"
    e2e_log "$keys: $title"
done

e2e_assert_eq "$before" "$(written)" "files in the test's folder after the cancelled dialogs"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the dialogs"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
