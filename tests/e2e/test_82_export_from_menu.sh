#!/usr/bin/env bash
# File > Export in the Windows program: with the sample model opened from
# the command line, Export > Parts List writes through its own dialog
# ("Export Parts List") the same bytes as vimo-tool export, and Export > Picture, Enter
# taking the dialog's proposal sample-picture.png, a PNG file (ImageMagick
# reads it) of exactly the pixels of vimo-tool render at the view's size and
# the start angles; the dialog's second type, Bitmap Files, gives a name
# typed without an extension .bmp and a 24-bit BMP of the same pixels. Once
# the view is zoomed, panned, cut away and its blocks selected, the picture
# is what the view then shows, without the cursor and the selection's marks.
# Export > Picture over the model's own file (Enter, and Yes to the dialog's
# question) is refused with a box, the dialog opens again, and the model
# stays as it was. After New, the empty model's Shopping List is refused
# before any dialog. The document keeps its title and has no changes (Exit
# asks nothing).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

model=$E2E_DIR/sample.bmp
app_start_with_sample "$model"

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
app_answer_file_dialog "Export Parts List" "$list"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$list" || e2e_fail "Export > Parts List wrote no $list"
mkdir -p "$E2E_DIR/tool"
tool_export "$model" "$E2E_DIR/tool/parts list.csv"
cmp "$list" "$E2E_DIR/tool/parts list.csv" || e2e_fail "the program's parts list differs from vimo-tool's"
e2e_log "parts list: $(wc -l <"$list") lines, the same bytes as vimo-tool's"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the export"

# File, Export, Picture: the proposal taken with Enter, a PNG at the view's
# size, start angles, no cursor.
picture=$E2E_DIR/sample-picture.png
e2e_key alt+f e c
e2e_wait_window "Export Picture" >/dev/null
e2e_screenshot picture-dialog >/dev/null
e2e_key Return
e2e_wait_no_window "Export Picture"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$picture" || e2e_fail "Export > Picture's proposal wrote no $picture"
size="$((VIEW_RIGHT - VIEW_LEFT))x$((VIEW_BOTTOM - VIEW_TOP))"
e2e_assert_eq "PNG $size" "$(identify -format '%m %wx%h' "$picture")" "the picture as ImageMagick reads it"
app_render "$model" "$E2E_DIR/rendered.bmp" "$size"
e2e_assert_eq 0 "$(app_changed_pixels "$picture" "$E2E_DIR/rendered.bmp")" \
    "pixels of the program's picture that differ from vimo-tool render --size $size"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the picture"

# The dialog's second type: a name typed without an extension, Bitmap
# Files chosen (Alt+T, the list opened and its next entry taken), Save.
e2e_key alt+f e c
e2e_wait_window "Export Picture" >/dev/null
e2e_key Home shift+End
e2e_type "$(app_windows_path "$E2E_DIR/as-bitmap")"
e2e_key alt+t alt+Down Down Return
e2e_screenshot picture-dialog-bmp >/dev/null
e2e_key Return
e2e_wait_no_window "Export Picture"
bitmap=$E2E_DIR/as-bitmap.bmp
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$bitmap" || e2e_fail "Export > Picture as Bitmap Files wrote no $bitmap"
cmp "$bitmap" "$E2E_DIR/rendered.bmp" || e2e_fail "the program's BMP picture differs from vimo-tool render --size $size"
e2e_assert_eq 0 "$(app_changed_pixels "$bitmap" "$picture")" "pixels of the BMP picture that differ from the PNG's"
e2e_log "picture: $(identify -format '%m %wx%h' "$picture"), and the same pixels as BMP"

# Zoomed in twice, panned by a middle-button drag, the top level cut away,
# every shown block selected and the cursor over the view.
cx=$(((VIEW_LEFT + VIEW_RIGHT) / 2))
cy=$(((VIEW_TOP + VIEW_BOTTOM) / 2))
app_park
unzoomed=$(app_settled unzoomed $(app_view_region))
e2e_key ctrl+equal ctrl+equal
app_move "$cx" "$cy"
xdotool mousedown 2
app_move $((cx + 90)) $((cy - 50))
xdotool mouseup 2
e2e_key Next ctrl+a
app_move $((cx + 20)) $((cy + 30))
marked=$(app_changed_shot "$unzoomed" marked $(app_view_region))
read -r green _ <<<"$(app_view_cursor "$marked")"
[ "$green" -gt 0 ] || e2e_fail "no cursor or selection marks in the view"
view_picture=$E2E_DIR/view-picture.png
e2e_key alt+f e c
app_answer_file_dialog "Export Picture" "$view_picture"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$view_picture" || e2e_fail "Export > Picture wrote no $view_picture"
# The view without its marks and cursor, pixel for pixel.
e2e_key Escape
app_park
clean=$(app_changed_shot "$marked" clean $(app_view_region))
convert "$clean" -crop "${size}+$VIEW_LEFT+$VIEW_TOP" +repage "$E2E_DIR/clean-view.png"
e2e_assert_eq 0 "$(app_changed_pixels "$E2E_DIR/clean-view.png" "$view_picture")" \
    "pixels of the picture that differ from what the view shows"
[ "$(app_changed_pixels "$view_picture" "$E2E_DIR/rendered.bmp")" -gt 0 ] ||
    e2e_fail "the picture is still the start's framing"

# Export > Picture typed over the model itself: the dialog's own question,
# then the program's refusal, and the dialog again, cancelled.
cp "$model" "$E2E_DIR/sample-kept.bmp"
e2e_key alt+f e c
e2e_wait_window "Export Picture" >/dev/null
e2e_key Home shift+End
e2e_type "$(app_windows_path "$model")"
e2e_key Return
app_answer_dialog_box "Export Picture" y "already exists"  # the dialog's own question, under its title
app_answer_box Return "'$(app_windows_path "$model")' is a Vimo model; an export does not write over a model."
e2e_wait_window "Export Picture" >/dev/null || e2e_fail "the dialog did not open again after the refusal"
e2e_key Escape
e2e_wait_no_window "Export Picture"
cmp "$model" "$E2E_DIR/sample-kept.bmp" || e2e_fail "Export > Picture wrote over the model"
e2e_assert_eq "sample.bmp - Vimo" "$(app_frame_title)" "title after the refusal"

# An empty model has no shopping list: a box, and no dialog.
e2e_key ctrl+n
app_wait_title "Vimo by Orlek"
e2e_key alt+f e s
app_answer_box Return "The model has no blocks, and a wanted list needs at least one."
app_wait_no_box
e2e_assert_eq "" "$(e2e_find_windows "Export Shopping List")" "save dialog of an empty model's shopping list"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq "$APP_BOXES_SEEN" "$(app_box_count)" "message boxes shown"
e2e_pass
